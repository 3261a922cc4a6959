/*
 * Runs the project report writer over a prepared run state and compares the HTML text it produces.
 * The fixture describes a small finished HTML run with fixed clocks, so that dates and durations
 * come out the same every time. A test changes a few fields of that state, has the whole page, the
 * graphics section or a single two-language text written, and compares the result in full or cuts
 * one passage out of it. The state lives on between the calls inside a test, so the order of its
 * statements matters.
 */
#include "writers/report_page.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "generator/run_state.h"
#include "platform/clock.h"
#include "tests/support/test_core.h"

namespace {

using std::chrono::steady_clock;

// The state `c` and the recorded reports `rep` come from TestRun. GoogleTest builds a new object
// for each TEST_F, so a changed setting lasts to the end of its own test and does not reach the
// next one.
class ReportPageTest : public ::testing::Test, public TestRun {
 protected:
  // Every switch that adds an optional part to the page starts at 0 here, so a test turns on just
  // the parts it wants to see.
  void SetUp() override {
    c.OutFile.CreateInMemory();
    c.TargetFlags.TargetHtml = 1;
    c.IniSettings.FirstLetterUpper = 1;
    c.IniSettings.OtherLettersUpper = 1;
    c.IniSettings.Language = 0;
    c.IniSettings.IsoCodepage = 0;
    c.HtmlExtension = ".HTML";
    c.HtmlPrefix.clear();
    c.MainSourceName = "docs/manual.txt";
    c.SourceStem = "docs/manual";
    c.SourceBareStem = "manual";
    c.SourceFileList = {{10, "manual.txt"}, {5, "more.txt"}};
    c.ProjectSettings.IniFileName = "manual.ini";
    // The page shows these 3000 bytes as "3 kB" and the 10240 bytes below as "10 kB", in whole
    // kilobytes without a decimal.
    c.SourceBuffer.Bytes = std::string(3000, 'x');
    c.HtmlFileCount = 5;
    c.HtmlBytesTotal = 10240;
    c.InternalLinkCount = 12;
    c.ExternalLinkCount = 0;
    c.ProjectSettings.SearchGraphicFiles = 0;
    c.IniSettings.ScriptFootnotes = 0;
    c.FramesUsed = 0;
    c.IniSettings.CreateContents = 0;
    c.IndexPageWanted = 0;
    c.BitmapDirUsed = 0;
    // The run began at 9:07:30 on 5 March 2025 and took 1.234 seconds.
    c.StartHour = 9;
    c.StartMinute = 7;
    c.StartSecond = 30;
    // One second after the start time. The last field takes no part in the time of day: the
    // duration test gets exactly 100 hundredths from this clock.
    c.ReportClock = platform::FixedClock({2025, 3, 5, 9, 7, 31, 3});
    const steady_clock::time_point start{std::chrono::hours(5)};
    // `start` is captured by value because the clock is called long after SetUp has returned. It
    // stands still at 1234 ms after the start, so repeated pages show the same compile time.
    c.MonotonicClock = [start] { return start + std::chrono::milliseconds(1234); };
    c.RunStartMonotonic = start;
  }

  // Writes from the state as it is at the moment of the call, so a test can change a field and
  // call it again to see the difference.
  std::string Page() { return WrittenBy(c, [&] { WriteProjectReport(c); }); }
  std::string Graphics() { return WrittenBy(c, [&] { WriteGraphicsReport(c); }); }
  std::string Lang(std::string_view german, std::string_view english) {
    return WrittenBy(c, [&] { WriteLangText(c, german, english); });
  }
  // The text between `from` and `to` (both excluded), "(none)" when absent.
  static std::string Between(const std::string& text, const std::string& from,
                             const std::string& to) {
    // The search for `to` begins behind `from`, so an earlier `to` does no harm and common ends
    // such as a line break can be used. In "[[ab]]" with "[[" and "]]", a is 0 and b is 4, and 4 -
    // 0 - 2 leaves the two characters "ab".
    const std::size_t a = text.find(from);
    if (a == std::string::npos) return "(none)";
    const std::size_t b = text.find(to, a + from.size());
    // Without a closing marker the rest of the text is returned, which then shows up in the
    // failure message.
    return text.substr(a + from.size(), b == std::string::npos ? std::string::npos
                                                               : b - a - from.size());
  }
};

// Two digits are a minimum and not a limit: 7 gets a leading zero, while 2025 keeps all four
// digits.
TEST(ReportPage, TwoDigits) {
  EXPECT_EQ(TwoDigits(0), "00");
  EXPECT_EQ(TwoDigits(7), "07");
  EXPECT_EQ(TwoDigits(10), "10");
  EXPECT_EQ(TwoDigits(59), "59");
  EXPECT_EQ(TwoDigits(2025), "2025");
}

// Language 0 takes the second text and 1 the first. Angle brackets become entities, but the double
// quotes in the last check stay as they are.
TEST_F(ReportPageTest, WriteLangTextInBothLanguagesAndCodePages) {
  EXPECT_EQ(Lang("L\x84nge <a>", "Length <a>"), "Length &lt;a&gt;");
  c.IniSettings.Language = 1;
  // The literal is split after \x9A because the "be" that follows would be read as further hex
  // digits. In code page 850 the bytes 84, 9A and E1 are the a umlaut, the capital U umlaut and
  // the sharp s.
  EXPECT_EQ(Lang("L\x84nge \x9A" "ber Fu\xE1", "Length"), "L&auml;nge &Uuml;ber Fu&szlig;");
  // The German texts are kept in code page 850 also for an ISO source.
  c.IniSettings.IsoCodepage = 1;
  EXPECT_EQ(Lang("L\x84nge \x9A" "ber Fu\xE1", "Length"), "L&auml;nge &Uuml;ber Fu&szlig;");
  c.IniSettings.Language = 0;
  EXPECT_EQ(Lang("L\x84nge", "Length \"x\""), "Length \"x\"");
}

// The one test that pins the complete page, line ends included; the others look at passages. A
// change to any fixed text or to the order of the sections shows up here first.
TEST_F(ReportPageTest, ThePageOfASmallPlainHtmlRun) {
  // Together these settings bring the home frame, contents and index lines into the link section,
  // ahead of the first page, which is linked without them too.
  c.FramesUsed = 1;
  c.IniSettings.CreateContents = 1;
  c.IniSettings.ContentLevel = 3;
  c.IndexPageWanted = 1;
  const std::string expected =
      "<HTML><BODY>\r\n"
      "<title>Project manual</title>\r\n"
      "<h1>HTML Project <font color=green>manual</font></h1>\r\n"
      "<br>\r\n<br>\r\n"
      "\r\n"
      "<h2>Links to generated HTML text</h2>\r\n"
      "\r\n"
      "Homeframe: <a href=\"manual/INDXF.HTML\">manual/INDXF.HTML</a><br>\r\n"
      "Contents file: <a href=\"manual/INDEX.HTML\">manual/INDEX.HTML</a><br>\r\n"
      "Index file: <a href=\"manual/IDX_W.HTML\">manual/IDX_W.HTML</a><br>\r\n"
      "First page: <a href=\"manual/N000.HTML\">manual/N000.HTML</a><br>\r\n"
      "\r\n"
      "<h2>Technical review</h2>\r\n"
      "\r\n"
      "HTML files <font color=green>manual\\*.HTML</font> created at "
      "<font color=green>03-05-2025 09:07 </font><br>\r\n"
      "Source file(s): <font color=green>manual.txt, more.txt</font><br>\r\n"
      "Ini file: <font color=green>manual.ini</font><br>\r\n"
      "Length of of source file(s): <font color=green>3 kB</font><br>\r\n"
      "Number of generated HTML files: <font color=green>5</font><br>\r\n"
      "Size of all generated HTML files: <font color=green>10 kB</font><br>\r\n"
      "Compile time: <font color=green>1.2 sec </font><br>\r\n"
      "Automatically generated links (without buttons and headings): <br>\r\n"
      "- internal: <font color=green>12</font><br>\r\n"
      "- external: <font color=green>0</font><br>\r\n"
      "\r\n"
      "<h2>Graphics</h2>\r\n"
      "\r\n"
      "Control graphics files (ini or qlp file \"graphic path\") is disabled. There is no "
      "graphic files data available.<br>\r\n"
      "</BODY></HTML>";
  EXPECT_EQ(Page(), expected);
  EXPECT_FALSE(c.OutFile.IsOpen());
  EXPECT_TRUE(rep.errors.empty());
  EXPECT_TRUE(rep.messages.empty());
}

// The date 5 March tells the two orders apart: 05.03.2025 here, 03-05-2025 on the English page.
TEST_F(ReportPageTest, GermanPageShowsTheDateTheGermanWay) {
  c.IniSettings.Language = 1;
  const std::string page = Page();
  EXPECT_EQ(Between(page, "<h2>Technische Angaben</h2>\r\n\r\n", "Quelltext"),
            "HTML-Dateien <font color=green>manual\\*.HTML</font> erstellt am "
            "<font color=green>05.03.2025 09:07 </font><br>\r\n");
  EXPECT_EQ(Between(page, "Kompilierzeit: ", "\r\n"), "<font color=green>1.2 sek </font><br>");
  EXPECT_EQ(Between(page, "<title>", "</title>"), "Projekt manual");
  // The first section heading followed by a blank line is that of the links, so this reads the
  // first link line. Frames, contents and index are off, which leaves the first page.
  EXPECT_EQ(Between(page, "</h2>\r\n\r\n", "\r\n"),
            "Erste Seite: <a href=\"manual/N000.HTML\">manual/N000.HTML</a><br>");
}

// Uses the same frame, contents and index settings as the full page test, to show that a help
// project drops those three lines and links its project file instead.
TEST_F(ReportPageTest, HtmlHelpShowsTheProjectFileAndTheFirstPageOnly) {
  // TargetHtml stays set from SetUp, so the run carries both flags.
  c.TargetFlags.TargetHtmlHelp = 1;
  c.FramesUsed = 1;
  c.IniSettings.CreateContents = 1;
  c.IniSettings.ContentLevel = 3;
  c.IndexPageWanted = 1;
  const std::string page = Page();
  EXPECT_EQ(Between(page, "<h1>", "<h2>"),
            "MS HTML-Help Project <font color=green>manual</font></h1>\r\n<br>\r\n<br>\r\n"
            "Hint: Microsoft HTML-Help offers popup footnotes which you can create with "
            "\"footnotes = activex\".<br>\r\n<br>\r\n\r\n");
  EXPECT_EQ(Between(page, "<h2>Links to generated HTML text</h2>\r\n\r\n", "<h2>"),
            "HTML-Help Project File: <a href=\"manual/MANUAL.HHP\">manual/MANUAL.HHP</a><br>\r\n"
            "First page: <a href=\"manual/N000.HTML\">manual/N000.HTML</a><br>\r\n\r\n");
  // With script footnotes the hint is not needed.
  c.IniSettings.ScriptFootnotes = 1;
  EXPECT_EQ(Page().find("Hint:"), std::string::npos);
}

TEST_F(ReportPageTest, PlainHtmlWithScriptFootnotesWarnsInRed) {
  c.IniSettings.ScriptFootnotes = 1;
  // Kept in a variable because the last check reads this English page after the language has been
  // switched to German.
  const std::string page = Page();
  EXPECT_EQ(Between(page, "</h1>\r\n<br>\r\n<br>\r\n", "\r\n<h2>"),
            "<font color=red>These HTML pages shouldn't be published in the Web, because the "
            "setting \"footnotes = activex\" can only be used together with Microsoft "
            "products.</font><br>\r\n<br>\r\n");
  c.IniSettings.Language = 1;
  EXPECT_NE(Page().find("Ver&ouml;ffentlichung im Web, weil die Einstellung"), std::string::npos);
  // Plain HTML without frames, contents or index links to the first page only.
  EXPECT_EQ(Between(page, "<h2>Links to generated HTML text</h2>\r\n\r\n", "<h2>"),
            "First page: <a href=\"manual/N000.HTML\">manual/N000.HTML</a><br>\r\n\r\n");
}

// The sign of the difference decides the wording. Expected 7 against Requested 5 is 2 files too
// many and is shown in red; Expected 30 against Requested 40 leaves room for 10 headings and stays
// uncoloured. Kind selects between the .NR and the .HD form.
TEST_F(ReportPageTest, CounterOverrides) {
  CounterOverride pages;
  pages.Expected = 7;
  pages.Requested = 5;
  pages.Line = 40;
  pages.Kind = kPageNumberOverride;
  CounterOverride headings;
  headings.Expected = 30;
  headings.Requested = 40;
  headings.Line = 88;
  headings.Kind = kHeadingNumberOverride;
  c.CounterOverrideList = {pages, headings};
  EXPECT_EQ(Between(Page(), "<br>\r\n\r\n<h2>Enumeration</h2>\r\n\r\n", "</BODY>"),
            "<font color=red>At .NR5 (line 40) exceeding by 2 files</font><br>\r\n"
            "At .HD40 (line 88) room for additional 10 headings<br>\r\n");
  c.IniSettings.Language = 1;
  EXPECT_EQ(Between(Page(), "<h2>Numerierung</h2>\r\n\r\n", "</BODY>"),
            "<font color=red>Bei .NR5 (Zeile 40) &Uuml;berschreitung um 2 Dateien</font><br>\r\n"
            "Bei .HD40 (Zeile 88) Platz f&uuml;r weitere 10 &Uuml;berschriften<br>\r\n");
  // With no overrides the section disappears, heading included. The language is still German here,
  // hence the German heading in the search.
  c.CounterOverrideList.clear();
  EXPECT_EQ(Page().find("Numerierung"), std::string::npos);
}

TEST_F(ReportPageTest, ExternalLinksOnlyWhenTheTextHadSome) {
  // The count is still 0 from SetUp: it decides whether the section appears, even when the list
  // has entries.
  c.ExternalLinkList = {"http://example.org/pic.gif"};
  EXPECT_EQ(Page().find("Used external links"), std::string::npos);
  c.ExternalLinkCount = 1;
  EXPECT_EQ(Between(Page(), "data available.<br>\r\n", "</BODY>"),
            "\r\n<h2>Used external links</h2>\r\n\r\n"
            "Here you can test the exteral links.<br>\r\n<br>\r\n"
            "<a href=\"http://example.org/pic.gif\">http://example.org/pic.gif</a><br>\r\n");
}

TEST_F(ReportPageTest, GraphicsListedByDescendingSize) {
  c.ProjectSettings.SearchGraphicFiles = 1;
  c.GraphicDirList = {"pics", "more"};
  c.GraphicsFileList = {{1, 14336, 0, "big.gif"},
                        {1, 2048, 0, "small.gif"},
                        {0, -1, 0, "gone.gif"},
                        {1, 7168, 0, "mid.gif"},
                        {1, 2048, 0, "also.gif"}};
  // The printed number comes from this counter and not from the length of the list; the missing
  // file case of the next test lists one file and prints 0.
  c.GraphicsUsedCount = 5;
  EXPECT_EQ(Graphics(),
            "The graphic files were searched in the following directories:<br>\r\n"
            "<font color=green>pics</font><br>\r\n"
            "<font color=green>more</font><br>\r\n"
            "<br>\r\n"
            "<font color=red>Warning:<br>\r\n"
            "graphics file gone.gif missing.<br>\r\n"
            "</font><br>\r\n"
            "Number of used graphic files: <font color=green>5</font><br>\r\n<br>\r\n"
            "List of used graphic files (download time at 7 kB/sec)<br>\r\n"
            "<a href=\"manual/big.gif\">big.gif</a> 14.0 kB (2.0 sec)<br>\r\n"
            "<a href=\"manual/mid.gif\">mid.gif</a> 7.0 kB (1.0 sec)<br>\r\n"
            "<a href=\"manual/small.gif\">small.gif</a> 2.0 kB (0.3 sec)<br>\r\n"
            "<a href=\"manual/also.gif\">also.gif</a> 2.0 kB (0.3 sec)<br>\r\n"
            "gone.gif<br>\r\n"
            "<br>\r\n");
  for (const GraphicsFile& file : c.GraphicsFileList) EXPECT_EQ(file.Listed, 1) << file.Name;

  // This second run starts from the marks the first one left, and only the warning and the list
  // heading are checked.
  c.IniSettings.Language = 1;
  const std::string german = Graphics();
  EXPECT_NE(german.find("Grafik-Datei gone.gif ist noch nicht vorhanden.<br>\r\n"),
            std::string::npos);
  EXPECT_NE(german.find("Liste verwendeter Grafik-Dateien (Download-Zeit bei 7 kB/sec)"),
            std::string::npos);
}

// The cases show which state wins. With the search off, the plain notice appears even if a bitmap
// directory is used. The missing directory entries are mentioned only together with a missing
// file: the third case has no directories either and reports all graphics as available.
TEST_F(ReportPageTest, GraphicsSectionStates) {
  struct Case {
    Byte search;
    Byte bitmapDir;
    std::vector<GraphicsFile> files;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {1, 1, {{0, -1, 0, "gone.gif"}},
       "<font color=red>Control graphics files (ini or qlp file \"graphic path\") was disabled, "
       "because the usage of .BD Bitmap Directory is not possible with this setting. There is no "
       "graphic files data available.</font><br>\r\n"},
      {0, 1, {},
       "Control graphics files (ini or qlp file \"graphic path\") is disabled. There is no "
       "graphic files data available.<br>\r\n"},
      {1, 0, {},
       "All necessary graphics files are available in the target directory.<br>\r\n"
       "Number of used graphic files: <font color=green>0</font><br>\r\n<br>\r\n"},
      // No graphic directories: the files could not be looked for.
      {1, 0, {{0, -1, 0, "gone.gif"}},
       "<font color=red>There are no \"graphic path\" entries, so graphics files coudln't be "
       "found.</font><br>\r\n<br>\r\n"
       "<font color=red>Warning:<br>\r\n"
       "graphics file gone.gif missing.<br>\r\n"
       "</font><br>\r\n"
       "Number of used graphic files: <font color=green>0</font><br>\r\n<br>\r\n"
       "List of used graphic files (download time at 7 kB/sec)<br>\r\n"
       "gone.gif<br>\r\n<br>\r\n"},
  };
  // The cases share one state, so each round sets every field they differ in. The file list is
  // copied, which keeps marks set by the writer out of the table.
  for (const Case& k : cases) {
    c.ProjectSettings.SearchGraphicFiles = k.search;
    c.BitmapDirUsed = k.bitmapDir;
    c.GraphicsFileList = k.files;
    c.GraphicDirList.clear();
    EXPECT_EQ(Graphics(), k.expected) << int(k.search) << int(k.bitmapDir) << k.files.size();
  }
}

TEST_F(ReportPageTest, DurationFromTheMonotonicClockOrTheTimesOfDay) {
  // 1234 ms give 123 hundredths: the remainder is cut off, not rounded.
  EXPECT_EQ(RunDurationHundredths(c), 123);
  // Captured by reference, so the test moves the time on by changing `now`. MarkRunStart has to
  // follow the change of clock, as it must take its start from the new one.
  steady_clock::time_point now{std::chrono::hours(1)};
  c.MonotonicClock = [&now] { return now; };
  MarkRunStart(c);
  now += std::chrono::milliseconds(61255);
  // 61255 ms are cut to 6125 hundredths, and the page then rounds 61.25 to 61.3 seconds.
  EXPECT_EQ(RunDurationHundredths(c), 6125);
  EXPECT_NE(Page().find("Compile time: <font color=green>61.3 sec </font>"), std::string::npos);

  // Without a monotonic start: the time of day now minus the start, also
  // over midnight.
  c.RunStartMonotonic.reset();
  EXPECT_EQ(RunDurationHundredths(c), 100);  // 9:07:30.00 to 9:07:31
  c.StartHour = 23;
  c.StartMinute = 59;
  c.StartSecond = 50;
  c.StartHundredth = 25;
  c.ReportClock = platform::FixedClock({2025, 3, 6, 0, 0, 5, 4});
  // The start is 8639025 hundredths into the day and the end 500. The difference is negative, so a
  // day of 8640000 is added, which gives 1475.
  EXPECT_EQ(RunDurationHundredths(c), 1475);
}

}  // namespace
