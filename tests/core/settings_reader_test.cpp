/*
 * Tests the settings reader by writing a settings file into a temporary directory, running
 * ReadIniFile on it and checking the job's end code, the reported messages and the values stored
 * in c. Most tests start from one complete fixture file and alter a few of its lines, so a message
 * that appears can be traced to the alteration. The fixture class supplies the state c and the
 * recorder rep, and both live as long as one test: readings within a test build on each other
 * unless the test clears them. The remaining tests call the comment cutter, the font table
 * compiler and the value parsers directly, without reading a file.
 */
#include "core/settings_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/fonts.h"
#include "tests/support/files.h"
#include "tests/support/sources.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// The complete settings file with the line of `key` replaced (or, with
// `replace` false, kept) and `extra` lines added at the end.
std::string CompleteWith(const std::string& key, const std::string& line,
                         const std::vector<std::string>& extra = {}) {
  std::vector<std::string> lines = SplitCrLf(ReadFixture("settings_complete.ini"));
  // An empty key skips the replacement, so a caller that just adds lines passes two empty strings.
  if (!key.empty()) {
    bool found = false;
    // The match needs the key at the start of the line followed by " =", so a longer key that
    // merely begins with the same words is not hit. The first match is replaced and the search
    // ends there.
    for (auto& l : lines)
      if (l.rfind(key + " =", 0) == 0) {
        l = line;
        found = true;
        break;
      }
    // A key that the fixture lacks would leave the text unaltered and make the caller test the
    // wrong thing. The check is an EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(found) << key;
  }
  for (const auto& e : extra) lines.push_back(e);
  return CrLfLines(lines);
}

// A faulty line yields four separate entries in rep.errors: heading, the line in quotes, the
// reason with "!" added, and an empty one. Comparing the whole vector therefore also proves that
// nothing else was reported.
std::vector<std::string> LineError(const std::string& line, const std::string& reason) {
  return {"Error in ini file line:", "\"" + line + "\"", reason + "!", ""};
}

// TestCore brings in c and rep, which the tests use unqualified.
class SettingsReaderTest : public ::testing::Test, public TestCore {
 protected:

  // Writes `text` as the project's settings file and reads it.
  std::int32_t Read(const std::string& text, Byte abortOnError = 1) {
    // The bare name is found because cwd_ has made the temporary directory the current one. The
    // name is set again for each reading, since the reader overwrites it when it falls back to
    // qmark.ini. Neither c.IniSettings nor rep is cleared here; a test that reads repeatedly has
    // to do that itself.
    dir_.WriteFile("project.ini", text);
    c.ProjectSettings.IniFileName = "project.ini";
    return RunAsJob(c, [&] { ReadIniFile(c, abortOnError); });
  }

  // Order matters: members are constructed in declaration order, and cwd_ needs the path of dir_.
  // Destruction runs the other way, so cwd_ is gone before the directory object is.
  TempDir dir_;
  ScopedCurrentDir cwd_{dir_.Path()};
};

// The baseline for the tests that alter the fixture: if this one fails, their expected messages
// mean little.
TEST_F(SettingsReaderTest, CompleteFileIsReadWithoutAMessage) {
  EXPECT_EQ(Read(ReadFixture("settings_complete.ini")), kJobNormalEnd);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  EXPECT_EQ(rep.messages, std::vector<std::string>{"Reading ini file project.ini"});

  const IniSettingsRecord& s = c.IniSettings;
  EXPECT_EQ(s.Language, 0);
  EXPECT_EQ(s.PascalSyntax, 0);
  EXPECT_EQ(s.Beep, 0);
  EXPECT_EQ(s.CreateContents, 1);
  EXPECT_EQ(s.CreateIndex, 1);
  EXPECT_EQ(s.WordStarFormat, 0);
  EXPECT_EQ(s.SoftReturns, 0);
  EXPECT_EQ(s.IsoCodepage, 0);
  EXPECT_EQ(s.ListChars, "-*");
  EXPECT_EQ(s.IndexChar, '^');
  EXPECT_EQ(s.Toggles, "~|!$%&+{}<>?");
  // These bytes are the German umlauts and the sharp s in the IBM code page, not in ISO 8859-1.
  EXPECT_EQ(s.ExtendedLetters, "\x84\x94\x81\x8e\x99\x9a\xe1");
  EXPECT_EQ(s.IndexFilter, ".,;");
  EXPECT_EQ(s.FontDefinitions[FontLetterIndex('A')], "Helv 10");
  EXPECT_EQ(s.FontDefinitions[FontLetterIndex('B')], "Courier 12");
  EXPECT_EQ(s.NoLinksInParagraph, 0);
  EXPECT_EQ(s.LinkAlways, 0);
  EXPECT_EQ(s.EndingOfWords, "s es en");
  EXPECT_EQ(s.SubchapterLinkText, "Subchapters");
  EXPECT_EQ(s.SubchapterLinkFont, 'A');
  EXPECT_EQ(s.NextChapterLinkText, "Next chapter");
  // '@' is what ParseTextWithFont gives for a text that has no "(Font X)" with a letter at its
  // end.
  EXPECT_EQ(s.NextChapterLinkFont, '@');
  EXPECT_EQ(s.MainChapterLinkText, "Main chapter");
  EXPECT_EQ(s.UrlGraphicsFile, "NO");
  EXPECT_EQ(s.WinhelpFontsForHtmlHeading, 0);
  EXPECT_EQ(s.NewFileLevel, 2);
  EXPECT_EQ(s.FirstLineFunction, "back forward content index");
  EXPECT_EQ(s.LastLineFunction, "back forward");
  EXPECT_EQ(s.FirstLineText, "Back Forward Contents Index");
  EXPECT_EQ(s.LastLineText, "Back Forward");
  EXPECT_EQ(s.TitleInEveryFile, 1);
  EXPECT_EQ(s.TitleFont, 'B');
  EXPECT_EQ(s.HorizontalRuleLevel, 1);
  EXPECT_EQ(s.GifButtons, 0);
  EXPECT_EQ(s.JavaScriptButtons, 0);
  EXPECT_EQ(s.ButtonFont, '@');
  EXPECT_EQ(s.BodyTags, "BGCOLOR=\"#FFFFFF\"");
  EXPECT_EQ(s.ExtendedIndexEntries, 100);
  EXPECT_EQ(s.ContentLevel, 6);
  // One line, "contents tree = NO/Tree;open;close", fills this switch, the three texts and the
  // font below.
  EXPECT_EQ(s.ContentsTree, 0);
  EXPECT_EQ(s.ContentsTreeLinkText, "Tree");
  EXPECT_EQ(s.ContentsTreeOpenText, "open");
  EXPECT_EQ(s.ContentsTreeCloseText, "close");
  EXPECT_EQ(s.ContentsTreeFont, '@');
  // Derived from the sample name "Sample.html": a capital first letter, small letters after it,
  // and an extension of 5 characters with the dot counted.
  EXPECT_EQ(s.FirstLetterUpper, 1);
  EXPECT_EQ(s.OtherLettersUpper, 0);
  EXPECT_EQ(s.ExtensionLength, 5);
  EXPECT_EQ(s.DefaultFrame, "_self");
  EXPECT_EQ(s.FileTitle.Text, "DOCTITLE - HEADING");
  // Positions count from 1, and 0 means that the word is absent. In "DOCTITLE - HEADING" the first
  // word takes 1 to 8 and " - " takes 9 to 11, so HEADING starts at 12.
  EXPECT_EQ(s.FileTitle.DocTitlePos, 1);
  EXPECT_EQ(s.FileTitle.HeadingPos, 12);
  EXPECT_EQ(s.FileTitle.FileNamePos, 0);
  EXPECT_EQ(s.MetaContent.Text, "");
  EXPECT_EQ(s.NotesText, "Footnotes");
  EXPECT_EQ(s.NoFramesFootnotes, 0);
  EXPECT_EQ(s.ScriptFootnotes, 0);
  EXPECT_EQ(s.DosFileNames, 0);
  EXPECT_EQ(s.StatusbarMouseover.HeadingPos, 7);
  EXPECT_EQ(s.StatusbarDefault.DocTitlePos, 1);
  EXPECT_EQ(s.ContentsFrame, "contents");
  EXPECT_EQ(s.ListIndention, 4);
  EXPECT_EQ(s.DefaultFontSize, 10);
  // One font letter for each of the six heading levels: A for the first, B for the rest.
  EXPECT_EQ(s.HeadingFonts, "ABBBBB");
  EXPECT_EQ(s.InternalContents, 1);
  EXPECT_EQ(s.CntFile, 1);
  EXPECT_EQ(s.ContentsGeneralText, "Contents");
  EXPECT_EQ(s.KeepHeading, 1);
  EXPECT_EQ(s.PrintedListChars, "-*");
  EXPECT_EQ(s.ColorCorrection, 0);
  EXPECT_EQ(s.AutomaticHeadingEnumeration, 1);
  EXPECT_EQ(s.HelpSubtableStartId, 1000);
  EXPECT_EQ(s.HelptableFileName, "*.HTB");
  EXPECT_EQ(s.PanelIdFileName, "*.h");
  EXPECT_EQ(c.IniTarget, "HTML");
  EXPECT_EQ(c.TargetFlags.TargetHtml, 1);
  EXPECT_EQ(c.TargetFlags.TargetHtmlHelp, 0);
  EXPECT_EQ(c.IniPreFileName, "");
  EXPECT_EQ(c.WordCharTable[0xE1], 1);  // rebuilt from the extended letters
  EXPECT_TRUE(c.GraphicDirList.empty());
}

TEST_F(SettingsReaderTest, BareLineFeedsAndBareReturnsReadLikeCrLf) {
  const std::string crlf = ReadFixture("settings_complete.ini");
  ASSERT_EQ(Read(crlf), kJobNormalEnd);
  const IniSettingsRecord withCrLf = c.IniSettings;
  for (const std::string ending : {"\n", "\r"}) {
    std::string other;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
      // Both characters of a CR LF pair are consumed and one ending is written in their place; the
      // extra ++i steps over the line feed. Without it the "\n" would be copied as well and double
      // the line ends.
      if (crlf.compare(i, 2, "\r\n") == 0) {
        other += ending;
        ++i;
      } else {
        other += crlf[i];
      }
    }
    // Clearing the record makes the comparison below depend on this reading; otherwise values left
    // from the CR LF reading could hide a setting that was not read.
    c.IniSettings = IniSettingsRecord{};
    EXPECT_EQ(Read(other), kJobNormalEnd);
    EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
    EXPECT_EQ(c.IniSettings, withCrLf);
  }
}

struct LineFault {
  std::string key;  // the complete file's line of this key is replaced; empty: line added
  std::string line;
  std::string reason;
  std::string shown = {};  // the line as the message quotes it, when not `line`
};

TEST_F(SettingsReaderTest, OneLineFaultsGiveTheirMessages) {
  // Rows with a key replace that line, so the fault is the sole mention of the setting; rows
  // without one add a line to a complete file. The range rows sit just outside the limits, 7 and
  // -1 for 0...6. "default font size = " and "beep =" differ on purpose: with a blank after the
  // "=" the value counts as empty and its own check complains, without it the line itself is
  // rejected.
  const LineFault faults[] = {
      {"language", "language = Klingon", "unknown language"},
      {"source format", "source format = RTF", "unknown source format"},
      {"index char", "index char = a", "do not use letters for special functions"},
      // The blank before the comment belongs to the value.
      {"toggles", "toggles = ~|!$%&+{}<>? // twelve", "wrong number of chars", "toggles = ~|!$%&+{}<>? "},
      {"help subtable start id", "help subtable start id = x1", "wrong Help Subtable Start ID"},
      {"help subtable start id", "help subtable start id = 70000", "wrong Help Subtable Start ID"},
      {"target", "target = pdf", "unknown target format"},
      {"new file level", "new file level = 7", "wrong new file level (enter 0...6)"},
      {"horizontal rule level", "horizontal rule level = -1",
       "wrong horizontal rule level (enter 0...6)"},
      {"entries for extended index", "entries for extended index = -5",
       "wrong \"entries for extended index\" (positive numbers allowed)"},
      {"source codepage", "source codepage = EBCDIC", "only IBM or ISO codepages allowed"},
      {"content level", "content level = six", "wrong content level (enter 0...6)"},
      {"filename appearance", "filename appearance = a.htm",
       "place e.g. \"Sample.html\" behind \"filename appearance =\""},
      {"filename appearance", "filename appearance = Sample",
       "place e.g. \"Sample.html\" behind \"filename appearance =\""},
      {"list indention", "list indention = many", "number missing"},
      {"default font size", "default font size = ", "number missing"},
      {"heading fonts", "heading fonts = ABCDE", "You have to enter 6 font chars, one for each heading level"},
      {"contents creation", "contents creation = maybe", "unknown contents Parameter"},
      {"contents tree", "contents tree = Tree", "correct input: AlternateLinkText;OpenText;CloseText"},
      {"contents tree", "contents tree = Tree;open", "correct input: AlternateLinkText;OpenText;CloseText"},
      {"", "Font 1 = Helv", "only use chars to sign the font"},
      {"", "Font A = Times", "Font A defined twice."},
      {"", "no equals sign here", "correct input: function = value"},
      {"", "beep =", "correct input: function = value"},
      {"", "colour = red", "unknown setting"},
  };
  // The readings run with abortOnError at 1 and still end normally: a bad value or an unknown line
  // is reported, but does not stop the job. A replaced line also still counts as present, since no
  // "missing" message follows.
  for (const LineFault& f : faults) {
    SCOPED_TRACE(f.line);
    // rep collects across readings, so messages of the previous row would spoil the exact
    // comparison.
    rep.errors.clear();
    rep.messages.clear();
    const std::string text = f.key.empty() ? CompleteWith("", "", {f.line}) : CompleteWith(f.key, f.line);
    EXPECT_EQ(Read(text), kJobNormalEnd);
    EXPECT_EQ(rep.errors, LineError(f.shown.empty() ? f.line : f.shown, f.reason));
  }
}

TEST_F(SettingsReaderTest, LineErrorsInGerman) {
  const std::pair<std::string, std::string> cases[] = {
      {"source format = RTF", "unbekanntes Eingabeformat"},
      {"new file level = 9", "inkorrektes \"new file level\" (erlaubt ist 0 bis 6)"},
      {"heading fonts = AB",
       "Es m\x81ssen 6 Schrift-Buchstaben f\x81r jeder der 6 Gliederungsebenen eingegeben werden"},
      {"filename appearance = x.ht", "hinter \"filename appearance =\" mu\xE1 z. B. \"Sample.html\" stehen"},
      // The word characters of the reading are those of the extended letters
      // in force, here from the readings before.
      {"index char = \x84", "keine Buchstaben f\x81r Sonderzeichen"},
  };
  // The rows share one c, and the last row relies on the extended letters that earlier readings
  // put in force, so it has to stay behind them.
  for (const auto& [line, reason] : cases) {
    SCOPED_TRACE(line);
    rep.errors.clear();
    // The key is the part before " =", so "new file level = 9" replaces the fixture's "new file
    // level" line.
    const std::string key = line.substr(0, line.find(" ="));
    std::string text = CompleteWith(key, line);
    // "language = English C" is exactly 20 characters long, and whatever follows it on the line is
    // kept. If the fixture lost that text, find would return npos and replace would throw
    // std::out_of_range.
    const std::size_t english = text.find("language = English C");
    text.replace(english, 20, "language = German C");
    EXPECT_EQ(Read(text), kJobNormalEnd);
    const std::vector<std::string> expected = {"Fehler in Ini-Datei Zeile:", "\"" + line + "\"",
                                               reason + "!", ""};
    EXPECT_EQ(rep.errors, expected);
  }
  // The "Funktion = Wert" text has its opening quote only.
  rep.errors.clear();
  std::string text = CompleteWith("", "", {"kein Gleichheitszeichen"});
  text.replace(text.find("language = English C"), 20, "language = German C");
  Read(text);
  // Fatal on purpose, because the next check indexes into the vector.
  ASSERT_EQ(rep.errors.size(), 4u);
  EXPECT_EQ(rep.errors[2], "richtig w\x84re: \"Funktion = Wert!");
  // rep.messages was not cleared in this test and holds the notes of all the readings above, so
  // just the last one is compared.
  EXPECT_EQ(rep.messages.back(), "Lesen der Ini-Datei project.ini");
}

TEST_F(SettingsReaderTest, MisspeltKeyIsUnknownAndTheRealKeyMissing) {
  // One misspelling has two effects: the line is unknown when it is read, and the real key is
  // found missing after the last line. The expected vector relies on this order.
  const std::string text = CompleteWith("keep heading", "keep headng = YES");
  EXPECT_EQ(Read(text, 1), kJobMissingInput);
  std::vector<std::string> expected = LineError("keep headng = YES", "unknown setting");
  expected.push_back("ini file setting \"keep heading\" missing");
  EXPECT_EQ(rep.errors, expected);
  EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{kJobMissingInput});

  rep.errors.clear();
  rep.jobEnds.clear();
  // With abortOnError at 0 the same messages appear, but the missing setting no longer ends the
  // job.
  EXPECT_EQ(Read(text, 0), kJobNormalEnd);  // only reported
  EXPECT_EQ(rep.errors, expected);
}

TEST_F(SettingsReaderTest, FirstLineIsAlwaysSkipped) {
  std::vector<std::string> lines = SplitCrLf(ReadFixture("settings_complete.ini"));
  // With the title gone, the language line moves into the first position, which the reader does
  // not interpret.
  lines.erase(lines.begin());  // the title line
  // The "language" line first: it is taken for the title and lost.
  std::vector<std::string> moved = {"language = English C"};
  // The language line is left out at its old place; a second copy there would be read normally and
  // hide the loss of the first.
  for (const auto& l : lines)
    if (l != "language = English C") moved.push_back(l);
  // abortOnError is 0 because a missing setting would otherwise end the job with kJobMissingInput.
  EXPECT_EQ(Read(CrLfLines(moved), 0), kJobNormalEnd);
  EXPECT_EQ(rep.errors, std::vector<std::string>{"ini file setting \"language\" missing"});
}

TEST_F(SettingsReaderTest, DoubledKeysAreReportedExceptFontLines) {
  // The fixture already has "beep" and the fonts A and B. Font lines share a key word but differ
  // in their letter, so C and D are new definitions; repeating a letter is a line error of its
  // own, as the "Font A = Times" row above shows.
  const std::string text = CompleteWith("", "", {"beep = YES", "Font C = Times", "Font D = Arial"});
  EXPECT_EQ(Read(text), kJobNormalEnd);
  // A doubled key is reported without ending the job, even with abortOnError at 1.
  EXPECT_EQ(rep.errors, std::vector<std::string>{"ini file setting \"beep\" exists twice"});
  EXPECT_EQ(c.IniSettings.Beep, 1);  // the later line holds
}

TEST_F(SettingsReaderTest, CharacterConflictsStopWithCode11) {
  // ~ is a toggle and an extended letter; - a toggle and a list character.
  std::vector<std::string> lines = SplitCrLf(CompleteWith("extended letters", "extended letters = \x84~"));
  // The "?" is exchanged for "-" instead of adding a character, which keeps the toggles at twelve;
  // another count would raise "wrong number of chars" first. The index char becomes "|", the
  // second toggle, for the third conflict.
  for (auto& l : lines)
    if (l == "toggles = ~|!$%&+{}<>?") l = "toggles = ~|!$%&+{}<>-";
    else if (l == "index char = ^") l = "index char = |";
  const std::string text = CrLfLines(lines);

  // With abortOnError at 1 the job ends at the first conflict, so one message is expected although
  // the file holds three.
  EXPECT_EQ(Read(text, 1), kJobMissingInput);
  EXPECT_EQ(rep.errors, std::vector<std::string>{
                            "It's not allowed that Char \"~\" is placed both in ini setting "
                            "\"toggles\"\r\nand \"extended letters\"."});
  EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{kJobMissingInput});

  rep.errors.clear();
  rep.jobEnds.clear();
  // With 0 the checks run to their end and report in a fixed order: extended letters, list chars,
  // index char.
  EXPECT_EQ(Read(text, 0), kJobNormalEnd);
  const std::vector<std::string> all = {
      "It's not allowed that Char \"~\" is placed both in ini setting \"toggles\"\r\nand \"extended letters\".",
      "It's not allowed that Char \"-\" is placed both in ini setting \"toggles\"\r\nand \"list chars\".",
      "It's not allowed that Char \"|\" is placed both in ini setting \"toggles\"\r\nand \"index char\".",
  };
  EXPECT_EQ(rep.errors, all);
}

TEST_F(SettingsReaderTest, GermanConflictMessageNamesTheSharpS) {
  std::vector<std::string> lines = SplitCrLf(ReadFixture("settings_complete.ini"));
  // Byte E1 replaces the last toggle, so the count stays at twelve, and it is also an extended
  // letter. The message has to show the byte as it is in the file, without conversion.
  for (auto& l : lines) {
    if (l == "language = English C") l = "language = German C";
    if (l == "toggles = ~|!$%&+{}<>?") l = "toggles = ~|!$%&+{}<>\xE1";
    if (l.rfind("extended letters", 0) == 0) l = "extended letters = \x84\xE1";
  }
  EXPECT_EQ(Read(CrLfLines(lines), 1), kJobMissingInput);
  EXPECT_EQ(rep.errors, std::vector<std::string>{
                            "Das Zeichen \"\xE1\" kommt in der Ini-Datei unerlaubterweise sowohl "
                            "unter \"toggles\"\r\nals auch unter \"extended letters\" vor."});
}

TEST_F(SettingsReaderTest, MissingFileFallsBackToQmarkIniThenStops) {
  c.MainSourceName = "manual.txt";
  // Neither the name derived from the main source nor qmark.ini exists yet. The fallback name
  // stays in IniFileName even though that file was not found either.
  EXPECT_EQ(RunAsJob(c, [&] { ReadIniFile(c, 1); }), kJobMissingInput);
  EXPECT_EQ(rep.errors, std::vector<std::string>{"ini file not found."});
  EXPECT_EQ(c.ProjectSettings.IniFileName, "qmark.ini");

  rep.errors.clear();
  // The failed reading left "qmark.ini" here; emptying the name makes the reader derive it from
  // MainSourceName again.
  c.ProjectSettings.IniFileName.clear();
  EXPECT_EQ(RunAsJob(c, [&] { ReadIniFile(c, 0); }), kJobNormalEnd);
  EXPECT_EQ(rep.errors, std::vector<std::string>{"ini file not found."});

  // The default name is the main source's with "INI"; its letter case and
  // the separators may differ from the file's.
  rep.errors.clear();
  dir_.WriteFile("docs/manual.ini", ReadFixture("settings_complete.ini"));
  c.MainSourceName = "Docs\\Manual.txt";
  c.ProjectSettings.IniFileName.clear();
  EXPECT_EQ(RunAsJob(c, [&] { ReadIniFile(c, 1); }), kJobNormalEnd);
  // The name is stored as derived from the source, with its backslash and capitals, and not as the
  // file is spelled on disk.
  EXPECT_EQ(c.ProjectSettings.IniFileName, "Docs\\Manual.INI");
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();

  // qmark.ini in the current directory stands in for a missing file.
  dir_.WriteFile("qmark.ini", ReadFixture("settings_complete.ini"));
  // A name that is set but not found also leads to qmark.ini, and the stored name changes to the
  // file that was really read.
  c.ProjectSettings.IniFileName = "gone.ini";
  EXPECT_EQ(RunAsJob(c, [&] { ReadIniFile(c, 1); }), kJobNormalEnd);
  EXPECT_EQ(c.ProjectSettings.IniFileName, "qmark.ini");
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
}

TEST_F(SettingsReaderTest, AddressesInValuesAreNoComments) {
  const std::string text =
      CompleteWith("url graphics file", "url graphics file = http://example.org/link.gif // the icon",
                   {});
  std::vector<std::string> lines = SplitCrLf(text);
  // CompleteWith replaces one line per call, so the second altered line is put in here. Its value
  // has slashes inside quotes, which stay, and "//x" after the closing quote, which is cut.
  for (auto& l : lines)
    if (l.rfind("body tags", 0) == 0) l = "body tags = BACKGROUND=\"file:///srv/bg.gif\"//x";
  EXPECT_EQ(Read(CrLfLines(lines)), kJobNormalEnd);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  // The blank before the comment stays part of the value.
  EXPECT_EQ(c.IniSettings.UrlGraphicsFile, "http://example.org/link.gif ");
  EXPECT_EQ(c.IniSettings.BodyTags, "BACKGROUND=\"file:///srv/bg.gif\"");
}

TEST(CutSettingsComment, RemovesTheSlashesAndAtMost197After) {
  const std::pair<std::string, std::string> cases[] = {
      {"a = b // c", "a = b "},
      {"a = b//", "a = b"},
      {"a = ftp://host/dir // note", "a = ftp://host/dir "},
      {"a = file:///x//y", "a = file:///x"},
      {"a = b:c", "a = b:c"},
      {"a = <BODY BACKGROUND=\"//host/bg.gif\"> // note", "a = <BODY BACKGROUND=\"//host/bg.gif\"> "},
      {"a = \"x\"//y", "a = \"x\""},
      {"a = \"open // to the end", "a = \"open // to the end"},
      {"a = " + std::string(1, '/') + "/" + std::string(197, 'x') + "TAIL", "a = TAIL"},
  };
  for (const auto& [line, cut] : cases) {
    // The cutter changes its argument in place, so it works on a copy and the original line
    // remains for the failure text.
    std::string l = line;
    CutSettingsComment(l);
    EXPECT_EQ(l, cut) << line;
  }
}

TEST_F(SettingsReaderTest, KeyAndValueRules) {
  std::vector<std::string> lines = SplitCrLf(ReadFixture("settings_complete.ini"));
  // Lines are compared whole, so a fixture line spelled differently would stay unaltered without
  // notice here; the value checks below would then fail. The replacements vary what the reader
  // tolerates: words before the key, missing blanks around "=", the letter case of values, and
  // several blanks before a value.
  for (auto& l : lines) {
    if (l == "default font size = 10") l = "my default font size = 12";
    if (l == "target = HTML") l = "target = HTMLHelp";
    if (l == "Font A = Helv 10") l = "Font A=Helv";
    if (l == "Font B = Courier 12") l = "Font B =Courier";
    if (l == "contents tree = NO/Tree;open;close") l = "contents tree = no/Contents;open;close (Font T)";
    if (l == "filename appearance = Sample.html") l = "filename appearance = SAMPLE.HTM";
    if (l == "no more links in = WINDOW") l = "no more links in = always";
    if (l == "text for first line = Back Forward Contents Index") l = "text for first line =      Back";
  }
  lines.push_back("Font C= Times");
  lines.push_back("Font D = Arial");
  lines.push_back("Font E =  Wide");  // two blanks: the letter is taken as "="
  EXPECT_EQ(Read(CrLfLines(lines)), kJobNormalEnd);
  // The single error also proves that "my default font size" was accepted as the real key, since
  // no "missing" message for it appears.
  EXPECT_EQ(rep.errors, LineError("Font E =  Wide", "only use chars to sign the font"));
  const IniSettingsRecord& s = c.IniSettings;
  EXPECT_EQ(s.DefaultFontSize, 12);
  EXPECT_EQ(c.TargetFlags.TargetHtml, 1);
  // HTMLHelp sets both target flags, so TargetHtml alone does not tell the two targets apart.
  EXPECT_EQ(c.TargetFlags.TargetHtmlHelp, 1);
  EXPECT_EQ(c.IniTarget, "HTMLHelp");
  for (const auto& [letter, definition] :
       std::vector<std::pair<char, std::string>>{{'A', "Helv"}, {'B', "Courier"}, {'C', "Times"}, {'D', "Arial"}})
    EXPECT_EQ(s.FontDefinitions[FontLetterIndex(letter)], definition) << letter;
  // A rejected font line stores nothing under its letter.
  EXPECT_EQ(s.FontDefinitions[FontLetterIndex('E')], "");
  EXPECT_EQ(s.ContentsTree, 0);
  // The "(Font T)" at the end applies to the whole line and is removed from the close text, the
  // last of the three parts.
  EXPECT_EQ(s.ContentsTreeFont, 'T');
  EXPECT_EQ(s.ContentsTreeLinkText, "Contents");
  EXPECT_EQ(s.ContentsTreeOpenText, "open");
  EXPECT_EQ(s.ContentsTreeCloseText, "close");
  EXPECT_EQ(s.FirstLetterUpper, 1);
  EXPECT_EQ(s.OtherLettersUpper, 1);
  EXPECT_EQ(s.ExtensionLength, 4);
  EXPECT_EQ(s.LinkAlways, 1);
  EXPECT_EQ(s.FirstLineText, "Back");  // every blank after the "=" skipped
}

TEST_F(SettingsReaderTest, RangeFaultsStoreWhatWasRead) {
  std::vector<std::string> lines = SplitCrLf(ReadFixture("settings_complete.ini"));
  for (auto& l : lines) {
    if (l == "new file level = 2") l = "new file level = 7";
    if (l == "content level = 6") l = "content level = x";
    if (l == "filename appearance = Sample.html") l = "filename appearance = my.sample.htm";
    if (l == "source codepage = IBM") l = "source codepage = ISO";
  }
  // The end code and the messages are covered by the fault table; here the stored values matter. A
  // number out of range is kept as read, and one that cannot be read becomes 0, so later code
  // cannot count on 0...6.
  Read(CrLfLines(lines));
  EXPECT_EQ(c.IniSettings.NewFileLevel, 7);
  EXPECT_EQ(c.IniSettings.ContentLevel, 0);
  EXPECT_EQ(c.IniSettings.ExtensionLength, 5);  // the first "." of the line decides
  EXPECT_EQ(c.IniSettings.IsoCodepage, 1);
  // 215 + 32 = 247, the step from capital to small letters in ISO 8859-1.
  EXPECT_EQ(c.LowerCaseTable[215], 247);  // the ISO table is in force at once
}

TEST_F(SettingsReaderTest, GraphicPathPlaceholdersAndThePathOfTheProject) {
  // [QMARKDIR] stands for the directory of this program file, with its last part removed, and
  // [PROJECTDIR] for SourceDir. The backslashes that follow the placeholders are kept, and ";"
  // separates the entries.
  c.ProgramFileName = "/opt/quillo/bin/quillo";
  c.SourceDir = "/home/author/manual";
  const std::string text =
      CompleteWith("", "", {"graphic path = [QMARKDIR]\\pics;[PROJECTDIR]\\img", "search graphic files = no"});
  EXPECT_EQ(Read(text), kJobNormalEnd);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  EXPECT_EQ(c.GraphicDirList,
            (std::vector<std::string>{"/opt/quillo/bin\\pics", "/home/author/manual\\img"}));
  EXPECT_EQ(c.ProjectSettings.SearchGraphicFiles, 1);

  // A graphic path of the project stays.
  c.GraphicPath = "proj";
  c.GraphicDirList = {"proj"};
  Read(text);
  EXPECT_EQ(c.GraphicPath, "proj");
  EXPECT_EQ(c.GraphicDirList, std::vector<std::string>{"proj"});
}

TEST_F(SettingsReaderTest, ABadFontWordIsReportedAtItsOwnLine) {
  // The definitions are compiled when a run starts, long after the last line
  // of the file was read.
  ASSERT_EQ(Read(CompleteWith("Font B", "Font B = Courier 12x")), kJobNormalEnd) << rep.AllErrors();
  rep.errors.clear();
  CompileFontTable(c);
  EXPECT_EQ(rep.errors, LineError("Font B = Courier 12x", "number expected"));
  // A definition changed since (by the font dialog) is shown as its line.
  rep.errors.clear();
  // The definition no longer matches the line that was read, so the message must build a line from
  // the letter and the current text instead of quoting the old one.
  c.IniSettings.FontDefinitions[FontLetterIndex('B')] = "Courier 1.5";
  CompileFontTable(c);
  EXPECT_EQ(rep.errors, LineError("Font B = Courier 1.5", "number expected"));
}

TEST_F(SettingsReaderTest, SilentModeOnlyNotesTheError) {
  c.SilentIniErrors = 1;
  // IniLineError quotes the current c.IniLine, so the line is set by hand as no file is read here.
  // In silent mode IniErrorSeen is the trace that the error leaves.
  c.IniLine = "font x = garbage";
  IniLineError(c, "de", "en");
  EXPECT_TRUE(rep.errors.empty());
  EXPECT_EQ(c.IniErrorSeen, 1);
}

TEST(SettingsValueParsers, TextWithFontAndTitleFlags) {
  // One blank before the bracket is removed with it, so two blanks leave one. A font sign that is
  // no letter, or a bracket cut short, makes the whole value plain text with '@' as the font.
  struct Case { std::string value, text; char font; } cases[] = {
      {"Next (Font B)", "Next", 'B'},
      {"Next(Font z)", "Next", 'z'},
      {"Next  (Font B)", "Next ", 'B'},
      {"Next (Font 1)", "Next (Font 1)", '@'},
      {"Next (Font ", "Next (Font ", '@'},
      {"plain", "plain", '@'},
  };
  for (const auto& k : cases) {
    std::string text;
    // Starts at 0 so that an expected '@' must come from the parser.
    char font = 0;
    ParseTextWithFont(k.value, text, font);
    EXPECT_EQ(text, k.text) << k.value;
    EXPECT_EQ(font, k.font) << k.value;
  }
  EXPECT_EQ(FormatTextWithFont({"Next", '@'}), "Next");
  EXPECT_EQ(FormatTextWithFont({"Next", 'B'}), "Next (Font B)");

  // The same object goes through three calls whose order matters: the second must find the
  // positions of the first, and the third must reset one of them. "FILENAME: " has 10 characters,
  // so DOCTITLE starts at 11.
  TextTemplate t;
  ParseTitleFlags("FILENAME: DOCTITLE", t);
  EXPECT_EQ(t.Text, "FILENAME: DOCTITLE");
  EXPECT_EQ(t.FileNamePos, 1);
  EXPECT_EQ(t.DocTitlePos, 11);
  EXPECT_EQ(t.HeadingPos, 0);
  ParseTitleFlags("NO", t);  // empties the text, keeps the positions
  EXPECT_EQ(t.Text, "");
  EXPECT_EQ(t.FileNamePos, 1);
  ParseTitleFlags("doctitle", t);  // the words count in upper case only
  EXPECT_EQ(t.DocTitlePos, 0);
}

// Every reading ends cleanly on random and cut-off files.
TEST_F(SettingsReaderTest, SurvivesRandomAndTruncatedFiles) {
  const std::string complete = ReadFixture("settings_complete.ini");
  // The fixed seed repeats the same texts on each run with the same standard library; the
  // distributions may give other values under another one.
  std::mt19937 random(20240611);
  auto check = [&](const std::string& text) {
    rep.errors.clear();
    rep.messages.clear();
    // A graphic path that is already set is kept by the reader, so without this the paths in later
    // texts would not be taken over.
    c.GraphicPath.clear();
    // Both modes are tried because aborting leaves the reader early, while 0 lets it go on to the
    // later checks. The limits must hold after either way out.
    for (Byte abort : {Byte{0}, Byte{1}}) {
      const std::int32_t code = Read(text, abort);
      EXPECT_TRUE(code == kJobNormalEnd || code == kJobMissingInput) << code;
      const IniSettingsRecord& s = c.IniSettings;
      EXPECT_LE(s.ListChars.size(), 20u);
      EXPECT_LE(s.Toggles.size(), 20u);
      EXPECT_LE(s.BodyTags.size(), 254u);
      EXPECT_LE(s.ContentsTreeLinkText.size(), 200u);
      EXPECT_LE(c.IniLine.size(), 255u);
      EXPECT_LE(c.GraphicPath.size(), 255u);
    }
  };
  // Cuts at 0, 7, 14 and so on, beginning with an empty file, so the text ends inside keys, values
  // and line ends alike.
  for (std::size_t cut = 0; cut < complete.size(); cut += 7) check(complete.substr(0, cut));
  const std::string alphabet = "=;/: \r\n[(Font )]no/yes";
  for (int round = 0; round < 200; ++round) {
    std::string text;
    // Counts picks, not characters: a key word adds several at once, so a text can grow well
    // beyond 3000.
    const int length = std::uniform_int_distribution<int>(0, 3000)(random);
    for (int i = 0; i < length; ++i) {
      // Of ten picks, 0 to 3 give an arbitrary byte, 4 to 6 a character from the alphabet above
      // and 7 to 9 a whole key word. Pure noise would rarely form a key and would not get as far
      // as the value parsers. Key numbers run from 1 to kIniKeyCount.
      const int pick = std::uniform_int_distribution<int>(0, 9)(random);
      if (pick < 4) text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
      else if (pick < 7) text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
      else text += std::string(IniKeyWord(std::uniform_int_distribution<int>(1, kIniKeyCount)(random)));
    }
    check(text);
  }
  // A line far beyond 255 characters is cut, the rest of it skipped.
  check(CompleteWith("", "", {"list chars = " + std::string(5000, '#')}));
  // Two limits apply in turn: "list chars = " takes 13 of the 255 characters, which leaves 242
  // signs, and the value is then cut to 20. The fixture has this key already, and the added line
  // wins because it comes later.
  EXPECT_EQ(c.IniSettings.ListChars, std::string(20, '#'));
}

}  // namespace
