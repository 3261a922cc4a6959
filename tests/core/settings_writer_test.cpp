/*
 * Checks that the settings writer and the settings reader agree. Most tests fill a core, turn it
 * into text with SettingsFileText, feed that text to a second core through the reader and compare
 * the two; others start from a stored file and expect the same bytes back. The rest look at single
 * lines, at what a failed or successful write does to the file and to the state that tells whether
 * settings changed, and at the limits on a value that must survive a round trip. File names are
 * relative, so the fixture makes a temporary directory the current one.
 */
#include "core/settings_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/settings_reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/sources.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// Compares whole lines, so a longer line that merely contains the wanted text doesn't count. Use
// Contains for a part of a line.
bool HasLine(const std::string& text, const std::string& line) {
  const std::vector<std::string> lines = SplitCrLf(text);
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class SettingsWriterTest : public ::testing::Test {
 protected:
  // Reads `text` as the settings file "s.ini" of `t` without a stop; the
  // errors are `t.rep.errors`.
  void Read(TestCore& t, const std::string& text) {
    dir_.WriteFile("s.ini", text);
    t.c.ProjectSettings.IniFileName = "s.ini";
    // The job's end code is dropped here, so a test that needs a clean read has to look at the
    // errors itself.
    RunAsJob(t.c, [&] { ReadIniFile(t.c, 0); });
  }

  // A record in which every key of the file holds a value other than its
  // start value, in the code page asked for.
  static void FillEverything(Core& c, bool iso, int language) {
    // A key added to the settings needs a line here with a value unlike its start value. Otherwise
    // the round trip would still pass if the writer or the reader forgot that key.
    IniSettingsRecord& s = c.IniSettings;
    // Both strings spell the same letters in the same order. They must match IsoCodepage below,
    // since the bytes are stored in the record as the file has them.
    const std::string umlauts = iso ? "\xE4\xF6\xFC\xC4\xD6\xDC\xDF" : "\x84\x94\x81\x8E\x99\x9A\xE1";
    s.Language = language;
    s.PascalSyntax = 1;
    s.Beep = 1;
    s.CreateContents = 0;
    s.CreateIndex = 0;
    s.WordStarFormat = 0;
    s.SoftReturns = 0;
    s.IsoCodepage = iso;
    s.ListChars = "o-+";
    s.IndexChar = '#';
    // Twelve characters, one for each toggle; the doubled backslash is a single one.
    s.Toggles = "`~^_{}|$%[]\\";
    s.ExtendedLetters = umlauts;
    s.IndexFilter = ".,!";
    s.FontDefinitions[FontLetterIndex('A')] = "10 Helv Arial,Helvetica center";
    s.FontDefinitions[FontLetterIndex('_')] = "8 Times";
    s.FontDefinitions[FontLetterIndex('z')] = "14 red Red";
    s.NoLinksInParagraph = 0;
    s.LinkAlways = 1;
    s.EndingOfWords = "s es en " + std::string(iso ? "\xE4" : "\x84") + "r";
    s.SubchapterLinkText = "Sub " + umlauts;
    s.SubchapterLinkFont = 'A';
    s.NextChapterLinkText = "Next";
    s.NextChapterLinkFont = '@';
    s.MainChapterLinkText = "Up";
    s.MainChapterLinkFont = 'z';
    s.UrlGraphicsFile = "http://example.org/x.gif";
    s.WinhelpFontsForHtmlHeading = 1;
    s.NewFileLevel = 4;
    s.FirstLineFunction = "homef back forward";
    s.LastLineFunction = "back";
    s.FirstLineText = "Frames Back Forward";
    s.LastLineText = "Back";
    s.TitleInEveryFile = 1;
    s.TitleFont = 'A';
    s.HorizontalRuleLevel = 5;
    s.GifButtons = 1;
    s.JavaScriptButtons = 0;
    s.ButtonFont = 'z';
    // The value contains "//", which also starts the comment lines of the file. Reading must not
    // cut the tag there.
    s.BodyTags = "<BODY BACKGROUND=\"//host/bg.gif\">";
    s.ExtendedIndexEntries = 40;
    s.ContentLevel = 2;
    s.ContentsTree = 0;
    s.ContentsTreeLinkText = "Tree";
    s.ContentsTreeOpenText = "open";
    s.ContentsTreeCloseText = "close";
    s.ContentsTreeFont = 'A';
    s.ContentsTags = "<BODY BGCOLOR=\"#FFFFFF\">";
    s.FirstLetterUpper = 1;
    s.OtherLettersUpper = 0;
    s.ExtensionLength = 4;
    s.DefaultFrame = "main";
    // The templates are filled by the parser instead of by hand, so that their fields agree with
    // the text they came from.
    ParseTitleFlags("DOCTITLE - HEADING", s.FileTitle);
    ParseTitleFlags("FILENAME", s.MetaContent);
    s.NotesText = "Notes " + umlauts;
    s.ScriptFootnotes = 1;
    s.NoFramesFootnotes = 0;
    s.DosFileNames = 1;
    ParseTitleFlags("HEADING", s.StatusbarMouseover);
    ParseTitleFlags("DOCTITLE", s.StatusbarDefault);
    s.ContentsFrame = "toc";
    s.ListIndention = 3;
    s.DefaultFontSize = 12;
    s.HeadingFonts = "AA@@zz";
    s.InternalContents = 1;
    s.CntFile = 0;
    s.ContentsGeneralText = "Contents";
    s.KeepHeading = 1;
    s.PrintedListChars = "o-";
    s.ColorCorrection = 1;
    s.AutomaticHeadingEnumeration = 0;
    s.HelpSubtableStartId = 4000;
    s.HelptableFileName = "*.HTB";
    s.PanelIdFileName = "ids.h";
    // These two strings lie outside IniSettings, so comparing the records doesn't cover them and
    // the round trip test checks them one by one.
    c.IniTarget = "HTMLHelp";
    c.IniPreFileName = "MAN";
  }

  TempDir dir_;
  // Must stay declared after dir_: its initialiser uses the path, and members are destroyed in
  // reverse order, so this one goes before the directory does.
  ScopedCurrentDir cwd_{dir_.Path()};
};

TEST_F(SettingsWriterTest, AHandWrittenGermanIsoFileReadsAndWritesBackByteForByte) {
  const std::string file = ReadFixture("settings_written_de.ini");
  TestCore t;
  Read(t, file);
  EXPECT_TRUE(t.rep.errors.empty()) << t.rep.AllErrors();
  // The second argument picks the language of the hints, here German.
  EXPECT_EQ(SettingsFileText(t.c, 1), file);
}

TEST_F(SettingsWriterTest, TheExampleSettingsFileIsWrittenAsItStands) {
  const std::string file = ReadFile(QUILLO_TEST_DIR "/../../examples/manual.ini");
  // Stops at once when nothing was read, so that a missing example is reported as such and not as
  // a difference in the text.
  ASSERT_FALSE(file.empty());
  TestCore t;
  Read(t, file);
  EXPECT_TRUE(t.rep.errors.empty()) << t.rep.AllErrors();
  EXPECT_EQ(SettingsFileText(t.c, 0), file);
}

// Runs both languages with both code pages. Comparing the records shows that no value was lost or
// changed, and writing again from the core that was read shows that the text itself is stable.
TEST_F(SettingsWriterTest, EveryKeyGoesThroughWritingAndReadingUnchanged) {
  for (int language : {0, 1}) {
    for (bool iso : {false, true}) {
      SCOPED_TRACE(testing::Message() << "language " << language << (iso ? " ISO" : " IBM"));
      TestCore written;
      FillEverything(written.c, iso, language);
      const std::string text = SettingsFileText(written.c, language);
      TestCore back;
      Read(back, text);
      EXPECT_TRUE(back.rep.errors.empty()) << back.rep.AllErrors() << text;
      EXPECT_TRUE(back.c.IniSettings == written.c.IniSettings) << text;
      EXPECT_EQ(back.c.IniTarget, "HTMLHelp");
      EXPECT_EQ(back.c.IniPreFileName, "MAN");
      EXPECT_EQ(SettingsFileText(back.c, language), text);
    }
  }
}

// An empty value has three forms in the file. An optional key such as contents tags loses its
// line, index filter keeps its line with nothing after the equals sign, and body tags, the
// graphics file and meta content are written as NO. The reader must turn these back into empty
// strings and not into the word NO.
TEST_F(SettingsWriterTest, EmptyValuesAndTheirLines) {
  TestCore t;
  FillEverything(t.c, false, 0);
  IniSettingsRecord& s = t.c.IniSettings;
  s.ContentsTags.clear();
  s.IndexFilter.clear();
  s.BodyTags.clear();
  s.UrlGraphicsFile.clear();
  s.MetaContent = TextTemplate{};
  t.c.IniTarget.clear();
  t.c.ProjectSettings.Ipf = 1;
  const std::string text = SettingsFileText(t.c, 0);
  EXPECT_FALSE(Contains(text, "contents tags")) << text;  // an optional key left out
  EXPECT_TRUE(Contains(text, "\r\nindex filter = \r\n"));
  EXPECT_TRUE(HasLine(text, "body tags = NO"));
  EXPECT_TRUE(HasLine(text, "url graphics file = NO"));
  EXPECT_TRUE(HasLine(text, "meta content = NO"));
  EXPECT_TRUE(HasLine(text, "target = IPF"));  // a target never read: the project's
  EXPECT_FALSE(Contains(text, "graphic path"));
  EXPECT_FALSE(Contains(text, "search graphic files"));
  TestCore back;
  Read(back, text);
  EXPECT_TRUE(back.rep.errors.empty()) << back.rep.AllErrors();
  EXPECT_EQ(back.c.IniSettings.ContentsTags, "");
  EXPECT_EQ(back.c.IniSettings.IndexFilter, "");
  EXPECT_EQ(back.c.IniSettings.BodyTags, "");
  EXPECT_EQ(back.c.IniSettings.MetaContent.Text, "");

  // With no target read and Ipf not set, the line falls back to HTML; the first core had Ipf set
  // and got IPF.
  TestCore none;
  FillEverything(none.c, false, 0);
  none.c.IniTarget.clear();
  EXPECT_TRUE(HasLine(SettingsFileText(none.c, 0), "target = HTML"));
}

// One sample name carries three settings. The case of the s gives the first letter, the remaining
// letters and the extension share the other setting, and the extension length includes the dot, so
// ".htm" is 4 and ".html" is 5.
TEST_F(SettingsWriterTest, TheSampleFileNameShowsTheLetterCaseAndTheExtension) {
  struct Case {
    Byte first, other, length;
    const char* written;
  } cases[] = {
      {0, 0, 5, "sample.html"}, {1, 1, 5, "SAMPLE.HTML"}, {1, 0, 5, "Sample.html"}, {0, 0, 4, "sample.htm"},
      {1, 1, 4, "SAMPLE.HTM"},  {1, 0, 4, "Sample.htm"},  {0, 1, 5, "sAMPLE.HTML"},
  };
  for (const Case& k : cases) {
    TestCore t;
    FillEverything(t.c, false, 0);
    t.c.IniSettings.FirstLetterUpper = k.first;
    t.c.IniSettings.OtherLettersUpper = k.other;
    t.c.IniSettings.ExtensionLength = k.length;
    const std::string text = SettingsFileText(t.c, 0);
    EXPECT_TRUE(HasLine(text, std::string("filename appearance = ") + k.written)) << k.written;
    TestCore back;
    Read(back, text);
    EXPECT_EQ(back.c.IniSettings.FirstLetterUpper, k.first) << k.written;
    EXPECT_EQ(back.c.IniSettings.OtherLettersUpper, k.other) << k.written;
    EXPECT_EQ(back.c.IniSettings.ExtensionLength, k.length) << k.written;
  }
}

// Two languages meet in these lines. The argument chooses the hint after the colon, while the
// Language setting chooses the word Page or Seite and the general remarks, so English settings
// with argument 1 give "Page Format: Einstellungen ...".
TEST_F(SettingsWriterTest, PageLinesCarryTheNotebooksHintsAndTheMessageLanguage) {
  TestCore t;
  FillEverything(t.c, false, 0);
  std::string text = SettingsFileText(t.c, 1);
  EXPECT_TRUE(HasLine(text, "//  Page Format: Einstellungen bzgl. Quelltext-Format"));
  EXPECT_TRUE(HasLine(text, "// This file was created automatically and contains the current notebook settings"));
  EXPECT_TRUE(HasLine(text, "//  Page RTF text : Rich-text-format-spezifische Einstellungen"));
  t.c.IniSettings.Language = 1;
  text = SettingsFileText(t.c, 0);
  EXPECT_TRUE(HasLine(text, "//  Seite Format: Source Format Settings"));
  EXPECT_TRUE(HasLine(text, "// In die QLP-Datei ausgelagerte Einstellungen"));
  // The hints' own letters in the file's code page.
  EXPECT_TRUE(Contains(SettingsFileText(t.c, 1), "\x9A" "berschrifts-Ebenen"));
  t.c.IniSettings.IsoCodepage = 1;
  EXPECT_TRUE(Contains(SettingsFileText(t.c, 1), "\xDC" "berschrifts-Ebenen"));
}

// The compare copy is what IniSettingsModified measures the settings against. It may be renewed
// after a successful write only, or a failed save would look like a finished one.
TEST_F(SettingsWriterTest, AWriteTakesTheCompareCopyAndAFailureKeepsTheOldFile) {
  TestCore t;
  FillEverything(t.c, false, 0);
  t.c.ProjectLoaded = 1;
  t.c.ProjectSettings.IniFileName = "s.ini";
  const std::string old = "Settings of Quillmark 4.20 (Quillmark Ini file)\r\nlanguage = English C\r\n";
  dir_.WriteFile("s.ini", old);
  EXPECT_TRUE(IniSettingsModified(t.c));
  {
    // The settings text is longer than 100 bytes, so the write breaks off partway. The block keeps
    // the limit away from the later writes.
    FileSizeLimit full(100);
    const FileWriteResult result = WriteSettingsFile(t.c, 0);
    EXPECT_EQ(result.Outcome, FileWriteOutcome::Failed);
    EXPECT_EQ(SettingsWriteErrorText(t.c, result.Status), "Ini file s.ini write error (File too large)");
  }
  EXPECT_EQ(ReadFile(dir_ / "s.ini"), old);
  EXPECT_TRUE(IniSettingsModified(t.c));
  EXPECT_EQ(t.rep.messages.back(), "Writing ini file s.ini");

  // The directory doesn't exist, so this write fails for a different reason than the size limit.
  t.c.ProjectSettings.IniFileName = "gone/s.ini";
  EXPECT_EQ(WriteSettingsFile(t.c, 0).Outcome, FileWriteOutcome::Failed);
  t.c.ProjectSettings.IniFileName = "S.INI";  // the existing file, in another letter case
  EXPECT_EQ(WriteSettingsFile(t.c, 0).Outcome, FileWriteOutcome::Written);
  // Reading the old name proves that the write went to the existing file and didn't create a
  // second one beside it.
  EXPECT_EQ(ReadFile(dir_ / "s.ini"), SettingsFileText(t.c, 0));
  EXPECT_FALSE(IniSettingsModified(t.c));
  t.c.ProjectLoaded = 0;
  t.c.IniSettings.Beep = 0;
  EXPECT_FALSE(IniSettingsModified(t.c));  // no project, no change to tell
}

// The first argument is the number of a key. For body tags a line holds 255 characters and "body
// tags = " takes 12 of them, leaving 243. A value fails to read back when it has "//" under a key
// that doesn't allow it, a leading space, a line end or too many characters.
TEST(IniValueLimits, WhatANotebookFieldMayHold) {
  EXPECT_EQ(IniValueCapacity(15), 60u);                       // index filter
  EXPECT_EQ(IniValueCapacity(9), 190u);                       // a link text keeps room for its font
  EXPECT_EQ(IniValueCapacity(28), 255u - 12u);                // body tags: the rest of the line
  EXPECT_EQ(IniValueCapacity(34), 199u);                      // file title: the reader's value
  EXPECT_TRUE(IniValueReadsBack(28, "<BODY BACKGROUND=\"//host/a.gif\">"));
  EXPECT_TRUE(IniValueReadsBack(45, "http://host/a.gif"));
  EXPECT_FALSE(IniValueReadsBack(20, "Back // Forward"));
  EXPECT_FALSE(IniValueReadsBack(20, " Back"));
  EXPECT_FALSE(IniValueReadsBack(33, std::string("a\rb")));
  EXPECT_FALSE(IniValueReadsBack(33, std::string(41, 'x')));
  for (char ch : {'\r', '\n', '\x1A', '\0'}) EXPECT_FALSE(ToggleCharAllowed(ch)) << int(ch);
  EXPECT_TRUE(ToggleCharAllowed('~'));
}

}  // namespace
