/*
 * Checks that a project survives the trip from settings to text and back through the reader. A
 * typical test loads a small text into the fixture's core, changes fields directly, then examines
 * the written lines or reads them into a second core and compares the lists and settings. The
 * fixture works inside a temporary directory, so plain file names resolve there. Loading also sets
 * the compare copy and clears the dirty mark, and the tests on modification and failed writes
 * start from that state. The final table needs no fixture and asks whether single list entries
 * would read back.
 */
#include "core/project_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/project_reader.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/files.h"
#include "tests/support/sources.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

std::vector<std::string> SourceNames(const Core& c) {
  std::vector<std::string> names;
  for (const SourceFileNode& node : c.SourceFileList) names.push_back(node.FileName);
  return names;
}

// Slot 0 of DefineList is skipped, as the project's conditions start at index 1. A
// ProjectDefineCount of 19 gives slots 1 to 19; conditions stored behind these do not belong to
// the project and are left out.
std::vector<std::string> Conditions(const Core& c) {
  return std::vector<std::string>(c.DefineList.begin() + 1, c.DefineList.begin() + 1 + c.ProjectDefineCount);
}

class ProjectWriterTest : public ::testing::Test, public TestCore {
 protected:
  void SetUp() override { ResetRunOptions(c); }

  // Reads `text` as the project file "p.qlp", as job 2 does up to the
  // snapshot of the program paths.
  void Load(const std::string& text) {
    // The name has no directory, so the reader finds this file through the current directory that
    // cwd_ has set.
    dir_.WriteFile("p.qlp", text);
    ResetRunOptions(c);
    c.ProjectFileName = "p.qlp";
    ASSERT_EQ(RunAsJob(c, [&] { ReadProjectFile(c); }), kJobNormalEnd) << rep.AllErrors();
    // With the copy equal to the settings and the dirty mark at 0, ProjectSettingsModified answers
    // false. A test that changes a field after Load therefore sees the effect of that change
    // alone.
    c.SavedProjectSettings = c.ProjectSettings;
    c.ProjectDirty = 0;
    c.ProgramPathSnapshot = *c.ProgramPaths;
  }
  // Writes the project and reads it back into a fresh state.
  std::string WrittenAndRead(TestCore& again) {
    // Takes the text straight from ProjectFileText and stores it under another name, so p.qlp and
    // the compare copy are not touched as they would be by WriteProjectFile. Errors during the
    // second read fail the test, even when the job itself ends normally.
    const std::string text = ProjectFileText(c);
    dir_.WriteFile("back.qlp", text);
    ResetRunOptions(again.c);
    again.c.ProjectFileName = "back.qlp";
    EXPECT_EQ(RunAsJob(again.c, [&] { ReadProjectFile(again.c); }), kJobNormalEnd);
    EXPECT_TRUE(again.rep.errors.empty()) << again.rep.AllErrors();
    return text;
  }
  // A loaded project with one source and nothing else.
  void Minimal() { Load("source files = a.txt\r\n"); }

  TempDir dir_;
  // Must stay below dir_: members are built in the order of declaration, and this one needs the
  // path. They are destroyed in reverse, so this object ends before the directory does.
  ScopedCurrentDir cwd_{dir_.Path()};
};

// The comparison covers raw bytes, so the fixture file has to keep the writer's own order of
// lines, spacing and CR LF ends. A change to any of these in the writer needs the same change in
// the fixture.
TEST_F(ProjectWriterTest, AHandWrittenFileReadsAndWritesBackByteForByte) {
  const std::string file = ReadFixture("project_written.qlp");
  Load(file);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  EXPECT_EQ(ProjectFileText(c), file);
}

TEST_F(ProjectWriterTest, ThePasswordOfAnOldProjectStaysInMemoryAndLeavesTheFile) {
  Load("source files = a.txt\r\nftp server name = host\r\nftp password = s3cr3T\r\n");
  EXPECT_EQ(c.ProjectSettings.Password, "s3cr3T");
  const std::string text = ProjectFileText(c);
  EXPECT_FALSE(Contains(text, "s3cr3T")) << text;
  // Looks for the key as well as the value, so a password line with nothing behind the equals sign
  // would fail too.
  EXPECT_FALSE(Contains(text, "password")) << text;
  EXPECT_TRUE(Contains(text, "ftp server name = host\r\n"));
  EXPECT_FALSE(ProjectSettingsModified(c));  // loading it is no change
}

// Entries in `present` must equal a whole line, while those in `absent` may not occur anywhere in
// the text, not even as part of a line. The order of the switches in the expected parameter line
// therefore counts.
TEST_F(ProjectWriterTest, WhatTheLinesSayForEachSetting) {
  struct Case {
    const char* what;
    std::function<void(Core&)> change;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"no settings file, no target", [](Core&) {}, {"source files = a.txt"}, {"ini file", "target"}},
      {"rtf text", [](Core& c) { c.ProjectSettings.RtfText = 1; }, {"target = rtftext"}, {}},
      {"html before html help", [](Core& c) { c.ProjectSettings.Html = c.ProjectSettings.HtmlHelp = 1; },
       {"target = HTML"}, {"HTMLHELP"}},
      {"big font", [](Core& c) { c.ProjectSettings.FontFactor = 1.33; }, {"parameter = bigfont"}, {"smallfont"}},
      {"small font", [](Core& c) { c.ProjectSettings.FontFactor = 0.8; }, {"parameter = smallfont"}, {"bigfont"}},
      {"all switches",
       [](Core& c) {
         ProjectSettingsRecord& p = c.ProjectSettings;
         p.NoFrames = p.NoId = p.PrefixFileNames = p.AltGraphics = p.NewIpfc = p.FatNames = 1;
       },
       {"parameter = noframes noid pre _ newipfc fat"}, {}},
      {"a viewer of the default name", [](Core& c) {
         // The given mark alone does not bring a line: the path must also differ from the default
         // name. The comparison respects letter case, so VIEW.EXE is left out here and view.exe is
         // written in a later case.
         c.ProjectPathGiven[kIpfViewer] = 1;
         c.ProgramPathSnapshot.Paths[kIpfViewer] = "VIEW.EXE";
       }, {}, {"IPF viewer"}},
      {"the html help viewer of this system", [](Core& c) {
         c.ProjectPathGiven[kHtmlHelpViewer] = 1;
         c.ProgramPathSnapshot.Paths[kHtmlHelpViewer] = "xchm";
       }, {}, {"HtmlHelp viewer"}},
      {"the same name in lower case", [](Core& c) {
         c.ProjectPathGiven[kIpfViewer] = 1;
         c.ProgramPathSnapshot.Paths[kIpfViewer] = "view.exe";
       }, {"IPF viewer = view.exe"}, {}},
      {"a program the project did not give", [](Core& c) {
         // The path is changed but ProjectPathGiven stays unset, which is enough to keep the line
         // out.
         c.ProgramPathSnapshot.Paths[kIpfCompiler] = "ipfc";
       }, {}, {"IPF compiler"}},
      {"the usual ftp commands", [](Core& c) { c.ProjectSettings.FtpCommands = "binary;trace"; }, {},
       {"additional ftp commands"}},
      {"other ftp commands", [](Core& c) { c.ProjectSettings.FtpCommands = "ascii"; },
       {"additional ftp commands = ascii"}, {}},
      {"the processor of this system", [](Core& c) { c.CommandProcessor = "/bin/sh"; }, {}, {"processor"}},
      {"no graphics directories", [](Core&) {}, {}, {"graphic path", "search graphic files"}},
  };
  // Without graphics directories an empty line stands in place of the path.
  Minimal();
  EXPECT_EQ(SplitCrLf(ProjectFileText(c)), (std::vector<std::string>{kProjectFileTitle.data(), "",
                                                                    "source files = a.txt", "", ""}));
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Loads the small project again for each case, because the expected lines assume that no
    // change from an earlier case is left.
    Minimal();
    k.change(c);
    const std::vector<std::string> lines = SplitCrLf(ProjectFileText(c));
    for (const std::string& line : k.present)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    const std::string text = ProjectFileText(c);
    for (const std::string& part : k.absent) EXPECT_FALSE(Contains(text, part)) << part;
    TestCore again;
    WrittenAndRead(again);
    // Both values are compared exactly: the file holds just the word bigfont or smallfont, and the
    // reader has to turn it back into 1.33 or 0.8.
    EXPECT_EQ(again.c.ProjectSettings.RtfText, c.ProjectSettings.RtfText);
    EXPECT_EQ(again.c.ProjectSettings.FontFactor, c.ProjectSettings.FontFactor);
  }
}

// Of the eight words loaded, NoFrames moves to the front in lower case because it is written from
// its setting. The words q, /count and /fu{} follow in their old order, while ipf, #draft and
// extra.txt are dropped.
TEST_F(ProjectWriterTest, OfTheParameterValueOnlyTheRunSwitchesThatNoOtherLineGivesStay) {
  Load("source files = a.txt\r\nparameter = q NoFrames /count ipf #draft extra.txt /fu{} fat\r\n");
  // The loaded text still contains fat, so its absence from the result shows that the setting
  // decides and not the remembered words.
  c.ProjectSettings.FatNames = 0;  // switched off in the notebook
  EXPECT_TRUE(Contains(ProjectFileText(c), "\r\nparameter = noframes q /count /fu{}\r\n")) << ProjectFileText(c);
}

TEST_F(ProjectWriterTest, LongListsTakeAsManyLinesAsTheReaderNeeds) {
  Minimal();
  c.SourceFileList.clear();
  std::vector<std::string> sources;
  for (int i = 0; i < 30; ++i) {
    // Each name has at least 164 characters, such as 9 + 150 + 1 + 4 for number 1, so two of them
    // cannot share a value of 199. Every third name contains blanks, which the reader must not
    // take for separators.
    const std::string name = "Chapters/" + std::string(150, static_cast<char>('a' + i % 26)) + std::to_string(i) +
                             (i % 3 == 0 ? " with blanks.txt" : ".TXT");
    sources.push_back(name);
    AddSourceFile(c, name);
  }
  c.ProjectDefineCount = 0;
  // Fills slots 1 to 19 with 29 or 30 characters each, 561 in all, so the conditions need at least
  // three lines. DefineCount is then set to the same number, leaving no conditions beyond the
  // project's.
  for (int i = 1; i <= 19; ++i) {
    c.DefineList[i] = std::string(28, 'w') + std::to_string(i);
    ++c.ProjectDefineCount;
  }
  c.DefineCount = c.ProjectDefineCount;
  c.GraphicDirList.clear();
  c.GraphicDirNames.clear();
  std::vector<std::string> dirs;
  for (int i = 0; i < 12; ++i) {
    // Twelve paths of 63 or 64 characters come to 758, which forces the directory list over
    // several lines as well.
    dirs.push_back("/home/author/pictures/" + std::string(40, 'p') + std::to_string(i));
    AddGraphicDir(c, dirs.back());
  }
  c.ProjectSettings.SearchGraphicFiles = 1;

  TestCore again;
  const std::string text = WrittenAndRead(again);
  for (const std::string& line : SplitCrLf(text)) {
    // Two limits hold together: 255 characters for the whole line and 199 for the value. The 3
    // taken off below is the length of the " = " between key and value.
    EXPECT_LE(line.size(), 255u) << line;
    const std::size_t equals = line.find(" = ");
    if (equals != std::string::npos) {
      EXPECT_LE(line.size() - equals - 3, 199u) << line;
    }
  }
  EXPECT_EQ(SourceNames(again.c), sources);
  EXPECT_EQ(Conditions(again.c), Conditions(c));
  EXPECT_EQ(again.c.GraphicDirList, dirs);
  EXPECT_EQ(again.c.ProjectSettings.SearchGraphicFiles, 1);
}

// Compares the lists in order and by count. A split at the semicolon in part;two.txt, for
// instance, would give six names instead of five.
TEST_F(ProjectWriterTest, NamesKeepTheirCaseBlanksSemicolonsAndSlashes) {
  Minimal();
  c.SourceFileList.clear();
  const std::vector<std::string> names = {"My Manual.TXT", "part;two.txt", "//server/share/Three.txt",
                                          "http://host/four.txt", "Five.txt"};
  for (const std::string& name : names) AddSourceFile(c, name);
  TestCore again;
  WrittenAndRead(again);
  EXPECT_EQ(SourceNames(again.c), names);
}

TEST_F(ProjectWriterTest, GraphicsDirectoriesKeepTheirPlaceholdersAndSurviveASearchSwitchedOff) {
  Load("source files = a.txt\r\ngraphic path = [PROJECTDIR]/pics;[QMARKDIR]/Buttons\r\n");
  c.ProjectSettings.SearchGraphicFiles = 0;
  const std::string text = ProjectFileText(c);
  EXPECT_TRUE(Contains(text, "\r\ngraphic path = [PROJECTDIR]/pics;[QMARKDIR]/Buttons\r\n"
                             "search graphic files = NO\r\n"))
      << text;
  TestCore again;
  WrittenAndRead(again);
  // GraphicDirNames holds the directories with their placeholders, and this is the form that is
  // written. GraphicDirList is checked by its size alone, which shows that both entries were taken
  // although the search is off.
  EXPECT_EQ(again.c.GraphicDirNames, c.GraphicDirNames);
  EXPECT_EQ(again.c.GraphicDirList.size(), 2u);
  EXPECT_EQ(again.c.ProjectSettings.SearchGraphicFiles, 0);
}

TEST_F(ProjectWriterTest, AWriteTakesTheCompareCopyAndAFailureKeepsTheOldFileAndTheChange) {
  EXPECT_FALSE(ProjectSettingsModified(c));  // nothing loaded
  // Without a loaded project the writer reports that there is nothing to write, which differs from
  // a failure.
  EXPECT_EQ(WriteProjectFile(c).Outcome, FileWriteOutcome::NothingToWrite);

  Load("source files = a.txt\r\n");
  const std::string old = ReadFile(dir_ / "p.qlp");
  EXPECT_FALSE(ProjectSettingsModified(c));
  // Two things count as a change, and each is tried alone: the dirty mark, and then a setting that
  // differs from the copy taken by Load.
  c.ProjectDirty = 1;
  EXPECT_TRUE(ProjectSettingsModified(c));
  c.ProjectDirty = 0;
  c.ProjectSettings.Compile = 1;
  EXPECT_TRUE(ProjectSettingsModified(c));

  {
    // The sources line alone is longer than 10 bytes, so this write must fail. The braces end the
    // limit before the later write, which has to succeed.
    FileSizeLimit full(10);
    const FileWriteResult result = WriteProjectFile(c);
    EXPECT_EQ(result.Outcome, FileWriteOutcome::Failed);
    EXPECT_FALSE(result.Status.ok());
  }
  EXPECT_EQ(ReadFile(dir_ / "p.qlp"), old);
  EXPECT_TRUE(ProjectSettingsModified(c));
  EXPECT_EQ(ProjectWriteErrorText(c, platform::IoStatus{EFBIG}), "QLP file p.qlp write error (File too large)");
  EXPECT_EQ(rep.messages.back(), "Writing QLP file p.qlp");

  // Now the mark and the changed setting are both present, so the false answer after the write
  // proves that a success clears the one and renews the copy for the other.
  c.ProjectDirty = 1;
  EXPECT_EQ(WriteProjectFile(c).Outcome, FileWriteOutcome::Written);
  EXPECT_FALSE(ProjectSettingsModified(c));
  EXPECT_EQ(ReadFile(dir_ / "p.qlp"), ProjectFileText(c));
}

TEST_F(ProjectWriterTest, AnExistingFileInAnotherLetterCaseIsTheOneReplaced) {
  dir_.WriteFile("Manual.QLP", "source files = a.txt\r\n");
  ResetRunOptions(c);
  c.ProjectFileName = "manual.qlp";
  RunAsJob(c, [&] { ReadProjectFile(c); });
  c.ProjectSettings.View = 1;
  ASSERT_EQ(WriteProjectFile(c).Outcome, FileWriteOutcome::Written);
  // Tells something only where the file system distinguishes letter case: there a second file
  // beside Manual.QLP would show up under this name.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "manual.qlp"));
  EXPECT_TRUE(Contains(ReadFile(dir_ / "Manual.QLP"), "view = YES"));
}

// The rules depend on the list: a semicolon is fine in a source name but not in a directory or a
// condition. For sources the longest accepted length is 197, and one character more is refused. An
// empty condition passes.
TEST(ProjectEntryReadsBack, WhatTheNotebookMayTakeIntoTheLists) {
  struct Case {
    ProjectList list;
    std::string entry;
    bool fine;
  };
  const Case cases[] = {
      {ProjectList::SourceFiles, "My Manual; part 2.txt", true},
      {ProjectList::SourceFiles, "//server/x.txt", true},
      {ProjectList::SourceFiles, "say \"hi\".txt", false},
      {ProjectList::SourceFiles, std::string(197, 'x'), true},
      {ProjectList::SourceFiles, std::string(198, 'x'), false},
      {ProjectList::GraphicDirs, "[PROJECTDIR]/pics", true},
      {ProjectList::GraphicDirs, "http://host/pics", true},
      {ProjectList::GraphicDirs, "a;b", false},
      {ProjectList::GraphicDirs, "pics//old", false},
      {ProjectList::GraphicDirs, " pics", false},
      {ProjectList::GraphicDirs, std::string(200, 'd'), false},
      {ProjectList::Conditions, "draft", true},
      {ProjectList::Conditions, "two words", false},
      {ProjectList::Conditions, "a;b", false},
      {ProjectList::Conditions, "", true},
      {ProjectList::Conditions, std::string("line\nend"), false},
  };
  for (const Case& k : cases) EXPECT_EQ(ProjectEntryReadsBack(k.list, k.entry), k.fine) << k.entry;
}

}  // namespace
