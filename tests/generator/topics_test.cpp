// Topic start and end: heading openings and closings of every target, the
// subtopic list and chapter links, the HTML heading page, the RTF topic
// header and the footnote popup topics.
#include "generator/topics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "generator/heading_tree.h"
#include "generator/html_pages.h"
#include "generator/run_state.h"
#include "parser/scanner.h"
#include "tests/support/files.h"
#include "tests/support/sources.h"
#include "tests/support/targets.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// Starts with the three kinds of chapter links switched off by "NO", so a test sees only the links
// it turns on. The core and run state come from `TestRun`; files go to `dir`, which is ready
// before the constructor body uses it.
struct TopicFixture : ::testing::Test, TestRun {
  TempDir dir;

  TopicFixture() {
    BuildWordCharTable(c);
    // Level 1 headings start a new HTML page and deeper ones stay on the current page. Tests that
    // look at the output in memory set this to 0.
    c.IniSettings.NewFileLevel = 1;
    c.IniSettings.SubchapterLinkText = "NO";
    c.IniSettings.NextChapterLinkText = "NO";
    c.IniSettings.MainChapterLinkText = "NO";
    c.IniSettings.SubchapterLinkFont = '@';
    c.IniSettings.NextChapterLinkFont = '@';
    c.IniSettings.MainChapterLinkFont = '@';
    c.IniSettings.DefaultFrame = "main";
    c.IniSettings.FirstLetterUpper = 1;
    c.IniSettings.OtherLettersUpper = 0;
    c.HtmlExtension = ".html";
    c.HeadExtension = ".head";
    c.MainSourceName = dir / "manual.txt";
    // HTML pages are written to a folder with this name, such as manual/N000.html.
    c.SourceStem = dir / "manual";
    c.IniSettings.FileTitle.Text = "T";
    // The standard font in RTF: face 0, 12 points, no colour.
    FontRecord& standard = FontRecordOf(c, '@');
    // RTF counts font sizes in half points, so the 12 points appear as `\fs24` in the expected
    // outputs.
    standard.RtfFontNumber = 0;
    standard.RtfSize = 12;
    standard.ForeColor = kNoColor;
  }

  // A heading as the output pass writes it: the command, its text as
  // running text, the end of the heading line, and `chars` characters of
  // running text after it.
  void Heading(int level, const std::string& text, const std::string& body = "") {
    // Everything that belongs behind the previous topic, such as its subtopic list, is written by
    // this call, since only then is the text of that topic complete.
    StartHeading(c, level);
    c.OutFile.Write(text);
    // The text is stored as well as written, because the end of the heading line works on the
    // stored copy.
    c.HeadingText = text;
    c.HeadingTextCount = static_cast<std::int32_t>(text.size());
    c.InHeading = 0;
    EndHeadingLine(c, 0);
    c.OutFile.Write(body);
    // The next `StartHeading` judges by this count whether the topic was empty; an empty `body`
    // gives 0.
    g.TextCharsSinceHeading = static_cast<std::int32_t>(body.size());
  }

};

// Headings are numbered in source order: Alpha is hd1, Beta hd2, Gamma hd3 and Delta hd4. Link
// texts and targets come from this source, so the `Heading` calls of a test must follow the same
// order.
const std::vector<std::string> kManual = {
    ".1", "Alpha", "", "one", ".2", "Beta", "", ".2", "Gamma", "", ".1", "Delta", "", "two",
};

// Alpha's links are written when Beta starts. Beta and Gamma lie on the same page and get a bare
// anchor, while Delta opens the second page, so its link names the file N001.html and the frame.
TEST_F(TopicFixture, HtmlHeadingPageWithSubtopicListAndNextChapterLink) {
  UseTarget(c, OutTarget::Html);
  c.IniSettings.SubchapterLinkText = "Subtopics:";
  c.IniSettings.NextChapterLinkText = "Next:";
  LoadForOutputPass(c, kManual);
  const int code = RunAsJob(c, [this] {
    WriteHtmlRun(c);
    Heading(1, "Alpha", "one");
    Heading(2, "Beta");
    Heading(2, "Gamma");
    Heading(1, "Delta", "two");
    // No further heading follows to finish Delta's page, so it is ended by hand.
    EndHtmlPage(c, 1);
  });
  ASSERT_EQ(code, kJobNormalEnd) << rep.AllErrors();
  const std::string expected =
      "<HTML><HEAD>\r\n"
      "<META NAME=\"generator\" CONTENT=\"Quillmark 4.20\">\r\n"
      "<title>T</title>\r\n"
      "</HEAD>\r\n"
      "<BODY>\r\n"
      "\r\n"        // the first-line bar without buttons
      "<hr>\r\n"
      "<h1><a name=\"hd1\">Alpha</a></h1>\r\n"
      "one"
      "\r\n"        // the line end before the next heading
      "<p>\r\n"     // the subtopic list after text: a paragraph break
      "Subtopics:\r\n<br>\r\n"
      "<a href=\"#hd2\">Beta</a>\r\n<br>\r\n"
      "<a href=\"#hd3\">Gamma</a>\r\n<br>\r\n"
      "<br>\r\nNext:\r\n<br>\r\n"
      "<a href=\"N001.html#hd4\" target=\"main\">Delta</a>\r\n<br>\r\n"
      "\r\n"
      "\r\n<br>\r\n\r\n"  // the break after the previous topic
      "<h2><a name=\"hd2\">Beta</a></h2>\r\n"
      "\r\n"
      "\r\n<br>\r\n\r\n"
      "<h2><a name=\"hd3\">Gamma</a></h2>\r\n"
      "\r\n"
      "\r\n<br>\r\n\r\n"
      "<hr>\r\n"    // the last-line bar
      "\r\n"
      "</BODY></HTML>";
  // This page is complete because the start of Delta closed it.
  EXPECT_EQ(ReadFile(dir / "manual/N000.html"), expected);
  // The case rule of the settings: first letter upper case, the others lower.
  EXPECT_EQ(ReadFile(dir / "manual/Empty.html"), "<html>\r\n\r\n</html>\r\n");
  EXPECT_EQ(g.CreatedFileList, (std::vector<std::string>{"N000.html", "N001.html"}));
  EXPECT_EQ(c.HtmlFileCount, 2);  // the lead-in page is not counted
  // Beta was followed directly by the next heading; the last heading never
  // counts as empty.
  EXPECT_EQ(c.HeadingNodes[1]->EmptyTopic, 1);
  // Nodes count from 0 and headings from 1, so node 0 is Alpha, which has text after it, and node
  // 1 is Beta.
  EXPECT_EQ(c.HeadingNodes[0]->EmptyTopic, 0);
}

TEST_F(TopicFixture, EmptyParentGetsALineBreakBeforeItsSubtopicList) {
  UseTarget(c, OutTarget::Html);
  c.IniSettings.SubchapterLinkText = "Sub";
  LoadForOutputPass(c, {".1", "Alpha", ".2", "Beta", "", "x"});
  c.CurrentPage = 0;
  c.OutFile.CreateInMemory();
  ASSERT_EQ(RunAsJob(c, [this] {
              c.IniSettings.NewFileLevel = 0;  // no page files here
              Heading(1, "Alpha");
              // Drops the heading's own output, so that the file holds only what the start of the
              // next heading writes for the parent.
              c.OutFile.CreateInMemory();
              StartHeading(c, 2);
            }),
            kJobNormalEnd);
  // The 17 characters cover the leading break, the list's title and the break behind it. A parent
  // with text would have a paragraph break in the first place.
  EXPECT_EQ(c.OutFile.Contents().substr(0, 17), "\r\n<br>\r\nSub\r\n<br>");
  EXPECT_EQ(c.HeadingNodes[0]->EmptyTopic, 1);
}

// The key words are matched in upper case only; two RETURNs mean the same as PARAGRAPH. Anything
// else goes between the links as it stands, without a line end of its own.
TEST_F(TopicFixture, SubtopicSeparatorsFollowTheOption) {
  struct Case {
    std::string option;
    Byte rtf;
    std::string between;  // what stands between the two links
  };
  const std::vector<Case> cases = {
      {"RETURN", 0, "<br>\r\n"},
      {"BREAK", 0, "<br>\r\n"},
      {"RETURN RETURN", 0, "<p>\r\n"},
      {"PARAGRAPH", 0, "<p>\r\n"},
      {"return return", 0, "return return"},  // not recognised: written as text
      {" | ", 0, " | "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.option);
    UseTarget(c, OutTarget::Html);
    c.IniSettings.SubchapterLinkText = "S";
    c.IniSettings.NewFileLevel = 0;
    LoadForOutputPass(c, {".1", "Alpha", "", "text", ".2", "Beta", "", ".2", "Gamma"});
    c.CurrentPage = -1;  // no heading starts a page
    c.OutFile.CreateInMemory();
    g.SubtopicListOption = test.option;
    ASSERT_EQ(RunAsJob(c, [this] {
                Heading(1, "Alpha", "text");
                c.OutFile.CreateInMemory();
                StartHeading(c, 2);
              }),
              kJobNormalEnd);
    const std::string out = c.OutFile.Contents();
    const std::string first = "<a href=\"#hd2\">Beta</a>\r\n";
    const std::size_t at = out.find(first);
    ASSERT_NE(at, std::string::npos) << out;
    // The 9 is the length of the link opening that follows. Comparing it too proves that nothing
    // stands between the separator and the next link.
    EXPECT_EQ(out.substr(at + first.size(), test.between.size() + 9),
              test.between + "<a href=\"");
  }
}

// In HTML the list tags are added around the links, and the break after each link stays. RTF
// output has no such list.
TEST_F(TopicFixture, ListOptionGivesListTagsAndFallsBackInRtf) {
  UseTarget(c, OutTarget::Html);
  c.IniSettings.SubchapterLinkText = "S";
  c.IniSettings.NewFileLevel = 0;
  LoadForOutputPass(c, {".1", "Alpha", "", "text", ".2", "Beta", "", ".2", "Gamma"});
  c.CurrentPage = -1;  // no heading starts a page
  c.OutFile.CreateInMemory();
  g.SubtopicListOption = "LIST";
  ASSERT_EQ(RunAsJob(c, [this] {
              Heading(1, "Alpha", "text");
              c.OutFile.CreateInMemory();
              StartHeading(c, 2);
            }),
            kJobNormalEnd);
  EXPECT_NE(c.OutFile.Contents().find("<UL><LI><a href=\"#hd2\">Beta</a>\r\n<br>\r\n<LI><a href=\"#hd3\">"
                                      "Gamma</a>\r\n<br>\r\n</UL>\r\n"),
            std::string::npos)
      << c.OutFile.Contents();

  UseTarget(c, OutTarget::WinHelp4);
  LoadForOutputPass(c, {".1", "Alpha", "", "text", ".2", "Beta"});
  c.OutFile.CreateInMemory();
  g.SubtopicListOption = "LIST";
  ASSERT_EQ(RunAsJob(c, [this] {
              Heading(1, "Alpha", "text");
              StartHeading(c, 2);
            }),
            kJobNormalEnd);
  // The fallback is stored in the run state, so it also holds for later lists.
  EXPECT_EQ(g.SubtopicListOption, "RETURN");
}

TEST_F(TopicFixture, IpfHeadingsOpenWithTheirNumber) {
  UseTarget(c, OutTarget::Ipf);
  LoadForOutputPass(c, {".1", "Alpha", "", "one", ".2", "Beta"});
  c.OutFile.CreateInMemory();
  // Adds the global id to each heading tag; without it the tag has the resource number alone, as
  // in the next test.
  c.PanelIdsUsed = 1;
  ASSERT_EQ(RunAsJob(c, [this] {
              Heading(1, "Alpha", "one");
              Heading(2, "Beta");
            }),
            kJobNormalEnd);
  EXPECT_EQ(c.OutFile.Contents(),
            "\r\n:h1 res=1 global id=h1.Alpha"
            "one"
            "\r\n"            // line end of the heading start
            ":p.\r\n"         // no subtopic list: a paragraph break after text
            "\r\n"            // the end of the parent's topic
            "\r\n.br\r\n\r\n"  // the break after the previous topic
            ":h2 res=2 global id=h2.Beta");
}

// Both topics are empty and only the .br between them is missing, compared with the older form in
// the test before.
TEST_F(TopicFixture, IpfWithNewCompilerLeavesOutTheLineBreaks) {
  UseTarget(c, OutTarget::Ipf);
  c.ProjectSettings.NewIpfc = 1;
  LoadForOutputPass(c, {".1", "Alpha", "", ".1", "Beta"});
  c.OutFile.CreateInMemory();
  ASSERT_EQ(RunAsJob(c, [this] {
              Heading(1, "Alpha");
              Heading(1, "Beta");
            }),
            kJobNormalEnd);
  EXPECT_EQ(c.OutFile.Contents(), ":h1 res=1.Alpha\r\n\r\n:h1 res=2.Beta");
}

TEST_F(TopicFixture, HeadingSizesFollowTheHsLevels) {
  UseTarget(c, OutTarget::Html);
  c.IniSettings.NewFileLevel = 0;
  LoadForOutputPass(c, {".1", "Alpha"});
  c.CurrentPage = 0;
  c.OutFile.CreateInMemory();
  // The digit at the position of the level gives the size: level 1 takes the first digit, 2, and
  // becomes an h2. The anchor keeps the heading's number.
  g.HsLevels = "234567";
  ASSERT_EQ(RunAsJob(c, [this] { Heading(1, "Alpha"); }), kJobNormalEnd);
  EXPECT_EQ(c.OutFile.Contents(), "\r\n<h2><a name=\"hd1\">Alpha</a></h2>\r\n");
}

// Both omissions are reported and the job still ends normally. The drawing is closed before the
// table, which fixes the order of the messages.
TEST_F(TopicFixture, OpenDrawingsTablesAndListsAreClosedAtAHeading) {
  UseTarget(c, OutTarget::Html);
  c.IniSettings.NewFileLevel = 0;
  LoadForOutputPass(c, {".1", "Alpha", "", ".1", "Beta"});
  c.CurrentPage = 0;
  c.OutFile.CreateInMemory();
  ASSERT_EQ(RunAsJob(c, [this] {
              Heading(1, "Alpha");
              c.LineDrawing = 1;
              g.TableOpen = 1;
              StartHeading(c, 1);
            }),
            kJobNormalEnd);
  ASSERT_EQ(rep.errorList.size(), 2u);
  EXPECT_EQ(rep.errorList[0].Text, "line drawing end command missing");
  EXPECT_EQ(rep.errorList[1].Text, "Tables end command missing");
  EXPECT_EQ(c.LineDrawing, 0);
  EXPECT_EQ(g.TableOpen, 0);
}

// Covers the heading line's end alone: the expected text begins with the closing tags of what
// `StartHeading` opened, because the output is started afresh in between.
TEST_F(TopicFixture, HeadingParagraphOptions) {
  UseTarget(c, OutTarget::Html);
  c.IniSettings.NewFileLevel = 0;
  LoadForOutputPass(c, {".1", "Smith, John"});
  c.CurrentPage = 0;
  c.OutFile.CreateInMemory();
  DuplicateHeadingOption& options = c.DuplicateHeadingOptions[1];
  options.WriteAgain = 1;
  options.FontLetter = '@';
  options.CommaTurn = 1;
  ASSERT_EQ(RunAsJob(c, [this] {
              StartHeading(c, 1);
              c.OutFile.Write("Smith, John");
              c.HeadingText = "Smith, John x";  // the main loop's last character follows
              // Eleven characters of heading, a blank and the "x" make 13. Neither the blank nor
              // the "x" may appear in the repeated paragraph.
              c.HeadingTextCount = 13;
              c.InHeading = 0;
              c.OutFile.CreateInMemory();
              EndHeadingLine(c, 1);
            }),
            kJobNormalEnd);
  // The heading again as a paragraph, the parts around the comma turned.
  EXPECT_EQ(c.OutFile.Contents(), "</a></h1>\r\n<br>\r\n\r\nJohn Smith\r\n\r\n<p>\r\n");
  EXPECT_TRUE(c.HeadingText.empty());
}

// C is the first level 2 heading under the second level 1 heading, hence "2.1". The counters are
// indexed by level, so entry 0 plays no part here.
TEST_F(TopicFixture, PlainRtfHeadingsAreNumbered) {
  UseTarget(c, OutTarget::RtfText);
  LoadForOutputPass(c, {".1", "A", "", ".1", "B", "", ".2", "C"});
  c.OutFile.CreateInMemory();
  c.IniSettings.AutomaticHeadingEnumeration = 0;
  ASSERT_EQ(RunAsJob(c, [this] {
              Heading(1, "A");
              Heading(1, "B");
              c.OutFile.CreateInMemory();
              Heading(2, "C");
            }),
            kJobNormalEnd);
  EXPECT_EQ(c.OutFile.Contents(),
            "\r\n"                                  // line end of the heading start
            "\\par\r\n\\li0{\r\n\\f0\\fs24 \r\n"  // a first subheading: a line break
            "\r\n}\\par\r\n\\li0{\r\n\\f0\\fs24 \r\n"  // the break after the previous topic
            "}"                                      // its indent group closed
            "\\plain\\par\\par\\pard\r\n\r\n"
            "\r\n\\f0\\fs24 2.1  C"                 // heading font, number, text
            "\\par\r\n\\f0\\fs24 \\par\\pard");     // the end of the heading line
  EXPECT_EQ(g.LevelCounters[1], 2);
  EXPECT_EQ(g.LevelCounters[2], 1);

  // With the numbered heading styles the level selects the style.
  LoadForOutputPass(c, {".1", "A", "", ".2", "B"});
  c.OutFile.CreateInMemory();
  // Now the style brings the number, and no number is written as text.
  c.IniSettings.AutomaticHeadingEnumeration = 1;
  ASSERT_EQ(RunAsJob(c, [this] {
              Heading(1, "A");
              c.OutFile.CreateInMemory();
              StartHeading(c, 2);
            }),
            kJobNormalEnd);
  const std::string out = c.OutFile.Contents();
  // The last 16 characters are the style selection and two blanks. RTF list levels count from 0,
  // so a level 2 heading has `\ilvl1`.
  EXPECT_EQ(out.substr(out.size() - 16), "\\s11\\ilvl1\\ls0  ");
}

TEST_F(TopicFixture, CancelAtAHeadingWithoutPageClosesTheOutput) {
  UseTarget(c, OutTarget::Ipf);
  LoadForOutputPass(c, {".1", "A", "", ".1", "B"});
  tOutputFile& out = c.OutFile;
  // A real file is needed here, to show that stopping the run closes it.
  ASSERT_TRUE(out.Create(dir / "manual.ipf"));
  EXPECT_EQ(RunAsJob(c, [this] {
              Heading(1, "A");
              // The flag is looked at when the next heading starts. That call does not return;
              // `RunAsJob` turns the stop into the job code.
              c.UserCancel = 1;
              StartHeading(c, 1);
            }),
            kJobUserBreak);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_TRUE(rep.MessagesContain("User Break"));
}

// The swap works in place. One blank behind the comma is dropped and a second one stays, so two
// blanks give a leading blank. Later commas are left where they are, and text without a comma is
// unchanged.
TEST(SwapCommaParts, TurnsTheWordsAroundTheFirstComma) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Smith, John", "John Smith"},
      {"Smith,John", "John Smith"},
      {"Smith,  John", " John Smith"},
      {"Smith", "Smith"},
      {"a, b, c", "b, c a"},
  };
  for (const auto& [given, turned] : cases) {
    std::string text = given;
    SwapCommaParts(text);
    EXPECT_EQ(text, turned) << given;
  }
}

// Browse numbers are filled up to four digits, 7 becoming 0007, but 12345 is not cut. The prefix
// "fn" selects the FOOT sequence and "h" the NORM one. An intro text replaces the topic's id but
// not its browse number, and the topic counter rises with each call.
TEST_F(TopicFixture, RtfTopicHeaders) {
  UseTarget(c, OutTarget::WinHelp4);
  c.OutFile.CreateInMemory();
  g.BrowseSequence = 1;
  const std::string intro = "intro";
  WriteRtfTopicHeader(c, "h", 7, nullptr);
  WriteRtfTopicHeader(c, "fn", 12345, nullptr);
  WriteRtfTopicHeader(c, "h", 3, &intro);
  g.BrowseSequence = 0;
  WriteRtfTopicHeader(c, "INDEX", 0, nullptr);
  EXPECT_EQ(c.OutFile.Contents(),
            "{\\ThisIsTopic1}\r\n#{\\footnote h7}\r\n+{\\footnote NORM:0007}\r\n"
            "{\\ThisIsTopic2}\r\n#{\\footnote fn12345}\r\n+{\\footnote FOOT:12345}\r\n"
            "{\\ThisIsTopic3}\r\n#{\\footnote # intro}\r\n+{\\footnote NORM:0003}\r\n"
            "{\\ThisIsTopic4}\r\n#{\\footnote INDEX}\r\n");
  EXPECT_EQ(g.RtfTopicCounter, 4);
}

TEST_F(TopicFixture, WindowsHelpTopicWithItsFootnotePopup) {
  UseTarget(c, OutTarget::WinHelp4);
  c.IniSettings.DefaultFontSize = 10;
  LoadForOutputPass(c, {".1", "Alpha", "", "see{the note}here", ".1", "Beta"});
  g.NoteBeginChar = '{';
  g.NoteEndChar = '}';
  c.OutFile.CreateInMemory();
  const std::string& bytes = c.SourceBuffer.Bytes;
  ASSERT_EQ(RunAsJob(c, [&] {
              Heading(1, "Alpha");
              c.OutFile.Write("see");
              // Stands in for the begin marker met in running text: the position just behind it
              // and the footnote's number. The popup's text is read again from the source at this
              // position, up to the end marker.
              g.FootnoteList.push_back({bytes.find('{') + 1, 1});
              c.OutFile.CreateInMemory();
              // Popup topics come out between the old topic and the new one, so the footnote takes
              // topic number 2 and Beta gets 3.
              StartHeading(c, 1);
            }),
            kJobNormalEnd);
  EXPECT_EQ(c.OutFile.Contents(),
            "\r\n"                                   // line end of the heading start
            "\r\n}\\par\r\n\\li0{\r\n\\f0\\fs24 \r\n"  // the break after the previous topic
            "}"                                       // its indent group closed
            "\\plain\\pard\\page\r\n"                // the footnote's popup topic
            "{\\ThisIsTopic2}\r\n#{\\footnote fn1}\r\n"
            "\r\n\\f0\\fs24 the note"
            "\\plain\\pard\\page\r\n\r\n"            // the next heading's topic
            "{\\ThisIsTopic3}\r\n#{\\footnote h2}\r\n"
            "${\\footnote ");
  // Emptied once written, so that the next heading does not write the same popups again.
  EXPECT_TRUE(g.FootnoteList.empty());
  EXPECT_EQ(c.SourceBuffer.ReadPos, 0u) << "the reader is back where it was";
}

TEST_F(TopicFixture, FootnoteBeginMarkerInsideAPopupIsReported) {
  UseTarget(c, OutTarget::WinHelp4);
  LoadForOutputPass(c, {".1", "Alpha", "", "x{a{b}"});
  g.NoteBeginChar = '{';
  g.NoteEndChar = '}';
  c.OutFile.CreateInMemory();
  // The search finds the first begin marker, so the popup's text is "a{b" and the second marker
  // lies inside it.
  g.FootnoteList.push_back({c.SourceBuffer.Bytes.find('{') + 1, 1});
  ASSERT_EQ(RunAsJob(c, [this] { WriteRtfFootnoteTopics(c); }), kJobNormalEnd);
  ASSERT_EQ(rep.errorList.size(), 1u);
  EXPECT_EQ(rep.errorList[0].Text, "Footnote end marker missing");
  const std::string out = c.OutFile.Contents();
  // A brace would open a group in RTF, so it is written as its hex code 7b; the last "b" is the
  // note's own letter.
  EXPECT_EQ(out.substr(out.size() - 6), "a\\'7bb");  // the marker is written as text
}

}  // namespace
