/*
 * Feeds small project texts to ReadProjectFile and checks the state it fills, the errors and
 * messages it reports and the code the job ends with. Read() writes the text to manual.qlp in a
 * temporary folder that is also the current one, then runs the reader as a job. ResetRunOptions
 * sets the starting values before each test, and some tests call it again before a second project.
 * Faulty lines are reported and skipped, while a missing project file or too many condition words
 * end the job with kJobMissingInput.
 */
#include "core/project_reader.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// One faulty line makes four entries, the last one empty. The tests compare whole lists, so order
// and number count too; the "!" is added here and left out of the reasons.
std::vector<std::string> LineError(const std::string& line, const std::string& reason) {
  return {"Error in QLP file line:", "\"" + line + "\"", reason + "!", ""};
}

class ProjectReaderTest : public ::testing::Test, public TestCore {
 protected:
  void SetUp() override { ResetRunOptions(c); }

  // Each call overwrites the same file, and the relative name works because cwd_ has made the
  // folder current. An early end of the job comes back as the return value.
  std::int32_t Read(const std::string& text) {
    dir_.WriteFile("manual.qlp", text);
    c.ProjectFileName = "manual.qlp";
    return RunAsJob(c, [&] { ReadProjectFile(c); });
  }

  // The order matters: cwd_ is initialised from dir_, and as the later member it is destroyed
  // first, while dir_ still exists.
  TempDir dir_;
  ScopedCurrentDir cwd_{dir_.Path()};
};

TEST_F(ProjectReaderTest, CompleteProjectFillsTheState) {
  // These values are set beforehand to prove that the read clears or replaces them; the emptied
  // viewer path has to come back as its default.
  c.FootnoteBeginChar = '{';
  c.FootnoteEndChar = '}';
  c.MessageLogName = "messages.log";
  c.ErrorLogName = "errors.log";
  c.ProjectSettings.FtpCommands = "stale";
  c.ProgramPaths->Paths[kIpfViewer].clear();

  EXPECT_EQ(Read(ReadFixture("project_complete.qlp")), kJobNormalEnd);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  EXPECT_EQ(rep.messages, std::vector<std::string>{"Reading QLP file"});
  EXPECT_EQ(c.ProjectLoaded, 1);

  ASSERT_EQ(c.SourceFileList.size(), 2u);
  EXPECT_EQ(c.SourceFileList[0].FileName, "Intro.txt");  // in the project's own letter case
  EXPECT_EQ(c.SourceFileList[1].FileName, "Chapter1.txt");
  EXPECT_EQ(c.MainSourceName, "Intro.txt");
  const ProjectSettingsRecord& p = c.ProjectSettings;
  EXPECT_EQ(p.IniFileName, "Manual.ini");
  EXPECT_EQ(p.Html, 1);
  EXPECT_EQ(c.TargetGiven, 1);
  EXPECT_EQ(c.TargetCode, kCodeHtml);
  EXPECT_EQ(c.GraphicPath, "[PROJECTDIR]\\pics;gfx");
  // The two lists run in parallel: GraphicDirList holds the folders with [PROJECTDIR] replaced by
  // SourceDir, GraphicDirNames the same entries as written.
  EXPECT_EQ(c.GraphicDirList, (std::vector<std::string>{c.SourceDir + "\\pics", "gfx"}));
  EXPECT_EQ(c.GraphicDirNames, (std::vector<std::string>{"[PROJECTDIR]\\pics", "gfx"}));
  EXPECT_EQ(p.SearchGraphicFiles, 1);  // a graphic path without a search entry
  EXPECT_EQ(c.DefineCount, 2);
  EXPECT_EQ(c.ProjectDefineCount, 2);
  // DefineList is used from index 1, so the last word stands at DefineCount.
  EXPECT_EQ(c.DefineList[1], "beta");
  EXPECT_EQ(c.DefineList[2], "net");
  EXPECT_EQ(p.NoFrames, 1);
  EXPECT_EQ(p.FatNames, 1);
  EXPECT_EQ(c.ParameterValue, "noframes fat");
  EXPECT_EQ(p.Compile, 1);
  EXPECT_EQ(p.View, 1);
  const auto& paths = c.ProgramPaths->Paths;
  EXPECT_EQ(paths[kWinHelp3Compiler], "hcw.sh");  // no ".EXE" appended
  EXPECT_EQ(paths[kIpfCompiler], "ipfc.sh");
  EXPECT_EQ(paths[kHtmlHelpViewer], "hh-view.sh");
  EXPECT_EQ(paths[kIpfViewer], "VIEW.EXE");  // defaults put back first
  const std::array<Byte, 8> given = {1, 0, 0, 1, 0, 0, 1, 0};
  EXPECT_EQ(c.ProjectPathGiven, given);
  EXPECT_EQ(c.CommandLines, "40");
  EXPECT_EQ(c.CommandProcessor, "/bin/bash");
  EXPECT_EQ(p.ServerName, "ftp.example.org");
  EXPECT_EQ(p.UserName, "Author");
  EXPECT_EQ(p.Password, "s3cr3T");
  EXPECT_EQ(p.ServerDir, "/pub/manual");
  EXPECT_EQ(p.FtpCommands, "binary;hash");
  EXPECT_EQ(c.ProjectPreFileName, "MAN");
  // Switches of the command line that a project read clears.
  EXPECT_EQ(c.FootnoteBeginChar, 0);
  EXPECT_EQ(c.FootnoteEndChar, 0);
  EXPECT_EQ(c.MessageLogName, "");
  EXPECT_EQ(c.ErrorLogName, "");
}

TEST_F(ProjectReaderTest, LineFeedsAndBackslashNamesReadAlike) {
  std::string lf = ReadFixture("project_complete.qlp");
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.replace(at, 2, "\n");
  dir_.WriteFile("sub/manual.qlp", lf);
  // The file lies at sub/manual.qlp, so the name differs in its separator and in the letter case
  // of both folder and file. Read() is not used, as it would set its own name.
  c.ProjectFileName = "Sub\\MANUAL.QLP";
  EXPECT_EQ(RunAsJob(c, [&] { ReadProjectFile(c); }), kJobNormalEnd);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  EXPECT_EQ(c.SourceFileList.size(), 2u);
  EXPECT_EQ(c.ProjectSettings.Password, "s3cr3T");
  EXPECT_EQ(c.ProjectPreFileName, "MAN");
}

TEST_F(ProjectReaderTest, BadLinesAreReportedAndReadingGoesOn) {
  // "compile" is a setting, but the longer "Compiler" is not accepted for it. The reason names the
  // setting in lower case, while the quoted line keeps its own letters.
  struct Case { std::string line, reason; } cases[] = {
      {"sorce files = a.txt", "unknown setting \"sorce files\""},
      {"Compiler = yes", "unknown setting \"compiler\""},
      {"target = pdf", "that's not a correct target format"},
      {"target = html // the web", "that's not a correct target format"},
      {"no equals sign", "correct input: function = value"},
      {"ini file =", "correct input: function = value"},
      {"ini file =   ", "correct input: function = value"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    rep.errors.clear();
    ResetRunOptions(c);
    // The source line in front keeps the error about a missing source file out of the list, so
    // only the faulty line is reported.
    EXPECT_EQ(Read("source files = a.txt\r\n" + k.line + "\r\nview = yes\r\n"), kJobNormalEnd);
    // A comment is cut off before the line is quoted, and the blank in front of it stays. Without
    // "//", find gives npos and substr returns the whole line.
    const std::string shown = k.line.substr(0, k.line.find("//"));
    EXPECT_EQ(rep.errors, LineError(shown, k.reason));
    EXPECT_EQ(c.ProjectSettings.View, 1);  // the line after the bad one is read
  }
}

TEST_F(ProjectReaderTest, KeyWordsAndSwitchValues) {
  c.ProgramPaths->Paths[kWinHelp4Viewer] = "old";
  const std::string text =
      "source files = A.txt;B.txt\r\n"
      "compile = maybe\r\n"
      "winhelp4 viewer = new-viewer\r\n"
      "view = JA\r\n"
      "ini file =    spaced.ini\r\n"
      "search graphic files = no\r\n"
      "graphic path = pics\r\n";
  EXPECT_EQ(Read(text), kJobNormalEnd);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  EXPECT_EQ(c.SourceFileList.size(), 2u);
  EXPECT_EQ(c.SourceFileList[1].FileName, "B.txt");
  EXPECT_EQ(c.ProjectSettings.Compile, 0);
  EXPECT_EQ(c.ProjectSettings.View, 1);
  // No such file exists here. The entry is taken all the same, because GuiPresent is not set; the
  // test with the environment shows the other rule.
  EXPECT_EQ(c.ProgramPaths->Paths[kWinHelp4Viewer], "new-viewer");
  EXPECT_EQ(c.ProjectPathGiven[kWinHelp4Viewer], 1);
  EXPECT_EQ(c.ProjectSettings.IniFileName, " spaced.ini");  // a fourth blank stays
  // Without this entry the graphic path would have switched the search on, as in
  // GraphicPathLinesAddUp.
  EXPECT_EQ(c.ProjectSettings.SearchGraphicFiles, 0);  // the entry was given
  EXPECT_EQ(c.ProjectPreFileName, "*");
}

// A project may name its log files in its parameters, but only inside its
// own folder: it must not make the program empty a file elsewhere.
TEST_F(ProjectReaderTest, LogFilesOfAProjectStayInItsFolder) {
  const TempDir outside;
  const std::string victim = outside.WriteFile("keep.txt", "the user's file");
  // An absolute path and one that climbs out with ".." are both refused, each with its own
  // message. The switch /q behind them still takes effect.
  EXPECT_EQ(Read("source files = a.txt\r\nparameter = /messages:" + victim + " /errors:../x.log /q\r\n"),
            kJobNormalEnd);
  EXPECT_TRUE(c.MessageLogName.empty());
  EXPECT_TRUE(c.ErrorLogName.empty());
  EXPECT_EQ(c.Quiet, 1);
  // (Parameters are read in lower case.)
  std::string shown = victim;
  for (char& ch : shown) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_TRUE(rep.ErrorsContain("Log file " + shown + " outside the project's folder is not created."))
      << rep.AllErrors();
  EXPECT_TRUE(rep.ErrorsContain("Log file ../x.log outside the project's folder is not created."));
  EXPECT_EQ(ReadFile(victim), "the user's file");
  // A relative name below the project's folder is accepted and kept as written, backslash
  // included.
  EXPECT_EQ(Read("source files = a.txt\r\nparameter = /messages:logs\\run.log\r\n"), kJobNormalEnd);
  EXPECT_EQ(c.MessageLogName, "logs\\run.log");
}

TEST_F(ProjectReaderTest, SourceNamesKeepTheirCaseQuotesAndLength) {
  const std::string longName = "Chapters/" + std::string(120, 'x') + "/Part One.txt";
  // Outside quotes both a blank and ";" separate names. Inside them blanks, ";" and "//" belong to
  // the name, so the last line is not cut as a comment. The long name has 142 characters and must
  // arrive whole.
  const std::string text =
      "source files = \"My Manual.txt\"\r\n"
      "source files = \"" + longName + "\"\r\n"
      "source files = a.txt b.txt;\"c;d.txt\"\r\n"
      "source files = \"//server/share/x.txt\"\r\n";
  EXPECT_EQ(Read(text), kJobNormalEnd);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  std::vector<std::string> names;
  for (const SourceFileNode& node : c.SourceFileList) names.push_back(node.FileName);
  EXPECT_EQ(names, (std::vector<std::string>{"My Manual.txt", longName, "a.txt", "b.txt", "c;d.txt",
                                             "//server/share/x.txt"}));
  EXPECT_EQ(c.MainSourceName, "My Manual.txt");
}

TEST_F(ProjectReaderTest, GraphicPathLinesAddUp) {
  EXPECT_EQ(Read("source files = a.txt\r\ngraphic path = one;[PROJECTDIR]/two\r\ngraphic path = three\r\n"),
            kJobNormalEnd);
  EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
  EXPECT_EQ(c.GraphicDirList, (std::vector<std::string>{"one", c.SourceDir + "/two", "three"}));
  EXPECT_EQ(c.GraphicDirNames, (std::vector<std::string>{"one", "[PROJECTDIR]/two", "three"}));
  EXPECT_EQ(c.ProjectSettings.SearchGraphicFiles, 1);
}

TEST_F(ProjectReaderTest, NothingOfTheProjectReadBeforeStays) {
  c.GuiPresent = 1;
  Read("source files = a.txt\r\ngraphic path = pics\r\nftp server name = host\r\nftp user name = me\r\n"
       "ftp password = pw\r\nftp server dir = /pub\r\nparameter = q\r\nipf compiler = gone\r\n");
  ResetRunOptions(c);
  Read("source files = b.txt\r\n");
  EXPECT_TRUE(c.GraphicDirList.empty());
  EXPECT_TRUE(c.GraphicDirNames.empty());
  const ProjectSettingsRecord& p = c.ProjectSettings;
  // The joined string is empty only if all four settings are.
  EXPECT_EQ(p.ServerName + p.UserName + p.Password + p.ServerDir, "");
  EXPECT_EQ(c.ParameterValue, "");
  EXPECT_EQ(c.ProjectPathGiven, (std::array<Byte, 8>{}));
}

TEST_F(ProjectReaderTest, ProgramEntriesWithTheEnvironmentNeedExistingFiles) {
  c.GuiPresent = 1;
  dir_.WriteFile("ipfc", "");
  dir_.WriteFile("viewer", "");
  auto& paths = c.ProgramPaths->Paths;
  paths[kIpfCompiler] = "old-ipfc";  // does not exist
  paths[kIpfViewer] = "viewer";      // exists
  paths[kWinHelp3Compiler] = "old-hc";
  // With GuiPresent set, an entry replaces the old path only if its file exists. "missing" does
  // not, so "old-hc" stays, although that file does not exist either.
  Read("source files = a.txt\r\n"
       "ipf comp = ipfc /s\r\n"
       "ipf view = other\r\n"
       "winhelp3 compiler = missing\r\n");
  EXPECT_EQ(paths[kIpfCompiler], "ipfc /s");  // switches behind " /" are not tested
  EXPECT_EQ(paths[kIpfViewer], "viewer");
  EXPECT_EQ(paths[kWinHelp3Compiler], "old-hc");
  // The flags tell what the project named, taken or not.
  EXPECT_EQ(c.ProjectPathGiven[kIpfCompiler], 1);
  EXPECT_EQ(c.ProjectPathGiven[kIpfViewer], 1);
  EXPECT_EQ(c.ProjectPathGiven[kWinHelp3Compiler], 1);
}

TEST_F(ProjectReaderTest, PasswordIsNeverShown) {
  // A project without sources is reported with its last line.
  EXPECT_EQ(Read("ftp password = s3cr3T\r\n"), kJobNormalEnd);
  EXPECT_EQ(rep.errors, LineError("ftp password = ***", "It's necessary to enter a \"source file=\""));

  rep.errors.clear();
  // The password must also be masked where the line is faulty: once the equals sign is missing,
  // once the key word is misspelt.
  Read("source files = a.txt\r\nftp password s3cr3T\r\nftp pasword = s3cr3T\r\n");
  std::vector<std::string> expected = LineError("ftp password ***", "correct input: function = value");
  for (const auto& line : LineError("ftp pasword = ***", "unknown setting \"ftp pasword\""))
    expected.push_back(line);
  EXPECT_EQ(rep.errors, expected);
  // Compared in lower case, so that a copy with changed letters would be found too.
  EXPECT_EQ(LowerCaseStr(c, rep.AllErrors() + rep.AllMessages()).find("s3cr3t"), std::string::npos);

  // The other lines are quoted as they stand.
  EXPECT_EQ(MaskProjectLine(c, "ftp server name = host"), "ftp server name = host");
  // Everything behind the first equals sign is masked, even a second one, and the key word is
  // recognised in any letter case.
  EXPECT_EQ(MaskProjectLine(c, "FTP Password = a=b"), "FTP Password = ***");
}

TEST_F(ProjectReaderTest, MissingAndEmptyProjectNames) {
  c.ProjectFileName = "gone.qlp";
  EXPECT_EQ(RunAsJob(c, [&] { ReadProjectFile(c); }), kJobMissingInput);
  EXPECT_EQ(rep.messages, std::vector<std::string>{"QLP file gone.qlp not found."});
  EXPECT_EQ(c.ProjectLoaded, 0);

  // An empty project name is no error: the job ends normally, without a message and with nothing
  // loaded. A name whose file is missing ends it, as above.
  rep.messages.clear();
  rep.jobEnds.clear();
  c.ProjectFileName.clear();
  c.GraphicDirList.clear();
  EXPECT_EQ(RunAsJob(c, [&] { ReadProjectFile(c); }), kJobNormalEnd);
  EXPECT_EQ(c.ProjectLoaded, 0);
  EXPECT_TRUE(rep.messages.empty());
  EXPECT_TRUE(rep.errors.empty());

  c.IniSettings.Language = 1;
  c.ProjectFileName = "weg.qlp";
  RunAsJob(c, [&] { ReadProjectFile(c); });
  EXPECT_EQ(rep.messages.back(), "QLP-Datei weg.qlp nicht gefunden.");
}

TEST_F(ProjectReaderTest, GermanLineErrors) {
  c.IniSettings.Language = 1;
  Read("zielformat = html\r\n");
  // One line causes two reports: first the unknown setting, then, at the end, the missing source
  // file, which quotes the last line read. \xE1 is the German sharp s in code page 850.
  const std::vector<std::string> expected = {
      "Fehler in QLP-Datei Zeile:", "\"zielformat = html\"", "unbekannter Schalter \"zielformat\"!", "",
      "Fehler in QLP-Datei Zeile:", "\"zielformat = html\"",
      "Es mu\xE1 mit \"source file=\" eine Quelldatei angegeben werden!!", ""};
  EXPECT_EQ(rep.errors, expected);
  EXPECT_EQ(rep.messages, std::vector<std::string>{"Lese QLP-Datei..."});
}

TEST_F(ProjectReaderTest, TwentiethConditionWordStopsTheJob) {
  std::string words;
  // Builds " w1" to " w20". Nineteen words are stored, and the twentieth ends the job instead of
  // being dropped quietly.
  for (int i = 1; i <= 20; ++i) words += " w" + std::to_string(i);
  EXPECT_EQ(Read("source files = a.txt\r\nconditions =" + words + "\r\n"), kJobMissingInput);
  EXPECT_EQ(c.DefineCount, 19);
  EXPECT_TRUE(rep.ErrorsContain("Too much define parameters"));
}

TEST_F(ProjectReaderTest, SurvivesRandomAndTruncatedFiles) {
  const std::string complete = ReadFixture("project_complete.qlp");
  std::mt19937 random(77);
  // Whatever the text, the job may end only with one of two codes, the password may not appear in
  // the errors, and the stored values keep their limits of 50, 30 and 19.
  auto check = [&](const std::string& text) {
    ResetRunOptions(c);
    c.GraphicDirList.clear();
    rep.errors.clear();
    const std::int32_t code = Read(text);
    EXPECT_TRUE(code == kJobNormalEnd || code == kJobMissingInput) << code;
    EXPECT_EQ(rep.AllErrors().find("s3cr3T"), std::string::npos);
    EXPECT_LE(c.ProjectSettings.Password.size(), 50u);
    EXPECT_LE(c.CommandLines.size(), 30u);
    EXPECT_LE(c.DefineCount, 19);
  };
  // Cuts after every third byte, from the empty text on, so that files also end inside a key word
  // or a value.
  for (std::size_t cut = 0; cut <= complete.size(); cut += 3) check(complete.substr(0, cut));
  // About one pick in three is a key word or separator, so that some texts get past the key word
  // check. The other picks are bytes from 0 to 255, drawn as int because the distribution is not
  // defined for char.
  const std::string pieces[] = {"=", ";", " ", "\r\n", "\n", "//", "source file", "condition",
                                "parameter", "target", "ipf comp", "graphic path", "password",
                                "#", "/", "\"", "[PROJECTDIR]"};
  for (int round = 0; round < 300; ++round) {
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, 400)(random);
    for (int i = 0; i < length; ++i) {
      if (std::uniform_int_distribution<int>(0, 2)(random) == 0)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
      else
        text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    }
    check(text);
  }
}

}  // namespace
