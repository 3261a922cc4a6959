// The window-less services as the program and the headless driver install
// them: the compile job running the real HTML Help compiler on the example,
// the viewer after a compile, the pages of Quillo's own documentation in
// both copies and languages, and a project's programs without a window to
// ask.
#include "gui/job_services.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/core_state.h"
#include "gui/jobs.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "tests/support/environment_variable.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace fs = std::filesystem;

namespace {

// A state as the program has it, the services installed, in a folder of
// its own that is also the program's directory and the user's data home.
class ServicesTest : public ::testing::Test {
 protected:
  // InstallServiceHooks runs before the three assignments below it, so the test's own program
  // directory, posted commands and yes/no answer hold even where it sets the same hooks.
  ServicesTest() {
    c.GuiPresent = 1;
    InitCoreUnit(c);
    InitUnit7(c);
    InitExternalDefaults(c);
    InstallServiceHooks(hooks);
    hooks.ProgramDirectory = [this](const Core&) { return dir / "program"; };
    hooks.PostCommand = [this](int code, int argument) { posted.emplace_back(code, argument); };
    hooks.AskYesNo = [this](const std::string& question) {
      questions.push_back(question);
      return answer;
    };
    dataHome.Set((dir / "data").c_str());
    // The script stands in for a browser and writes each argument in brackets on a line of its
    // own. A path with a space that was split in two would give two lines, so the tests can
    // compare the whole record.
    browser = dir.WriteFile("bin/browser", "#!/bin/sh\nprintf '[%s]\\n' \"$@\" > " + (dir / "browser.args") + "\n");
    ::chmod(browser.c_str(), 0755);
    c.ProgramSettings.HtmlBrowser = browser;
  }
  std::string BrowserGot() { return ReadFileOnceWritten(dir / "browser.args"); }

  // The order of these members matters: cwd, the constructor and the reporter use dir and c, which
  // must exist before them. Destruction runs the other way round, so cwd ends before the folder is
  // removed.
  TempDir dir;
  EnvironmentVariable dataHome{"XDG_DATA_HOME"};
  ScopedCurrentDir cwd{dir.Path()};
  Core c;
  RecordingReporter rep{c};
  JobHooks hooks;
  std::string browser;
  std::vector<std::pair<int, int>> posted;
  std::vector<std::string> questions;
  // The question is answered with no unless a test changes this.
  bool answer = false;
};

TEST_F(ServicesTest, AHelpButtonOpensThePageOfTheUsersCopyInTheMessageLanguage) {
  // HelpKind 1 selects the user's copy below the data folder, and language 1 selects its German
  // folder, so the page is expected under data/quillo/German/Doku.
  c.ProgramSettings.HelpKind = 1;
  c.IniSettings.Language = 1;
  const std::string page = dir.WriteFile("data/quillo/German/Doku/P_upload.html", "<html></html>");
  ShowOwnDocumentation(c, hooks, TopicOf(HelpTopic::Upload));
  EXPECT_EQ(BrowserGot(), "[" + page + "]\n");
  EXPECT_TRUE(questions.empty());
  EXPECT_EQ(rep.messages, std::vector<std::string>{"Starte " + browser + " " + page});
}

TEST_F(ServicesTest, AMissingPageOfTheUsersCopyOffersToBuildTheDocumentation) {
  c.ProgramSettings.HelpKind = 1;
  ShowOwnDocumentation(c, hooks, TopicOf(HelpTopic::ProgramSettingsViewers));
  // The answer is still no here, so the question has been asked but no job may be posted.
  EXPECT_EQ(questions, std::vector<std::string>{"Help was not created yet. Do you want to create the Help now?"});
  EXPECT_TRUE(posted.empty());
  answer = true;
  ShowOwnDocumentation(c, hooks, TopicOf(HelpTopic::ProgramSettingsViewers));
  // After a yes the build is posted as a command with argument 0 and does not run inside the call.
  // The browser record checked next must be absent after both calls.
  EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{kJobBuildHelp, 0}}));
  EXPECT_FALSE(fs::exists(dir / "browser.args"));
}

TEST_F(ServicesTest, TheProgramsCopyOpensThePanelsPageOrItsContentsInTheStartLanguage) {
  // HelpKind 0 selects the copy in the program's folder, and ProgramSettings.Language 0 its
  // English pages. The two language settings differ on purpose, so a mix-up would look for a
  // German folder.
  c.ProgramSettings.HelpKind = 0;
  c.ProgramSettings.Language = 0;
  c.IniSettings.Language = 1;  // the messages' language does not choose this copy
  const std::string comp = dir.WriteFile("program/help/English/P_prog_comp.html", "");
  const std::string contents = dir.WriteFile("program/help/English/Index.html", "");
  ShowOwnDocumentation(c, hooks, TopicOf(HelpTopic::ProgramSettingsCompilers));
  EXPECT_EQ(BrowserGot(), "[" + comp + "]\n");
  // Without this the next read could find the record of the first call and pass on old text.
  fs::remove(dir / "browser.args");
  ShowOwnDocumentation(c, hooks, {"P_font", 0});
  EXPECT_EQ(BrowserGot(), "[" + contents + "]\n");
  // A page the build did not make is reported by the view.
  ShowOwnDocumentation(c, hooks, TopicOf(HelpTopic::About));
  // The path is English because of the start language, while the words around it are German
  // because IniSettings.Language is 1.
  EXPECT_EQ(rep.errors, (std::vector<std::string>{dir / "program/help/English/P_about.html nicht gefunden.",
                                                  "Der Hypertext wurde bislang noch nicht erzeugt!"}));
}

// The example compiled to HTML Help by the compile job with the project's
// compile switch on: chmcmd writes the CHM beside the pages' folder, and it
// holds every page of the project.
TEST(SecondCompilerRun, TheExampleCompilesToACompiledHtmlHelpFile) {
  const auto chmcmd = platform::FindProgramOnPath("chmcmd");
  const auto chmls = platform::FindProgramOnPath("chmls");
  if (!chmcmd || !chmls) GTEST_SKIP() << "chmcmd or chmls (Debian package fp-utils) is not installed";
  TempDir dir;
  fs::copy(fs::path(QUILLO_TEST_DIR) / ".." / ".." / "examples", dir.Path(), fs::copy_options::recursive);
  // Written after the copy, so this project is the one in force whatever the examples folder
  // holds.
  dir.WriteFile("manual.qlp",
                "source files = manual.txt\r\nini file = manual.ini\r\ntarget = htmlhelp\r\n"
                "graphic path = images\r\ncompile = yes\r\n");
  ScopedCurrentDir cwd(dir.Path());
  Core c;
  RecordingReporter rep(c);
  c.GuiPresent = 1;
  InitCoreUnit(c);
  InitUnit7(c);
  InitExternalDefaults(c);
  c.ProgramSettings.Programs.Paths[kHtmlHelpCompiler] = "chmcmd";
  JobHooks hooks;
  InstallServiceHooks(hooks);
  c.ProjectFileName = "manual.qlp";
  // The load has to come first, since a compile job without a loaded project ends without doing
  // anything.
  ASSERT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobNormalEnd) << rep.AllErrors();
  ASSERT_EQ(ExecuteJob(c, kJobCompile, hooks), kJobNormalEnd) << rep.AllErrors();
  // ExecuteJob also ends normally when the external compiler did not run, so the start and its
  // exit status are checked separately.
  EXPECT_EQ(c.ExternalStarted, 1) << rep.AllMessages() << rep.AllErrors();
  EXPECT_EQ(c.ExternalResult, 0);
  const std::string chm = dir / "Manual.chm";
  ASSERT_TRUE(platform::FileExists(chm)) << rep.AllMessages();

  std::set<std::string> listed;
  const platform::ProgramStatus list =
      platform::RunAndCapture({*chmls, "-n", "list", chm}, "", [&](std::string_view line) {
        // Trailing spaces are cut and the part after the last slash is kept, so a line ending in
        // "/p_start.html  " is stored as "p_start.html". Lines without a slash are not stored.
        std::string name(line);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) listed.insert(name.substr(slash + 1));
      });
  ASSERT_TRUE(list.Succeeded());
  const std::string hhp = ReadFile(dir / "manual/Manual.hhp");
  std::size_t at = hhp.find("[FILES]\r\n");
  ASSERT_NE(at, std::string::npos);
  int pages = 0;
  // The heading "[FILES]" has 7 characters and its line end 2, hence the 9. From there to the end
  // of the text, each line that is not empty counts as a page.
  for (at += 9; at < hhp.size();) {
    const std::size_t end = hhp.find("\r\n", at);
    const std::string page = hhp.substr(at, end - at);
    at = end + 2;
    if (page.empty()) continue;
    ++pages;
    EXPECT_TRUE(listed.count(page)) << page;
  }
  // An empty or nearly empty list would satisfy the loop above, so a minimum number of pages is
  // required too.
  EXPECT_GT(pages, 20);
}


TEST_F(ServicesTest, WithoutAWindowToAskAProjectsCompilerDoesNotRun) {
  fs::copy(fs::path(QUILLO_TEST_DIR) / "project", dir.Path(), fs::copy_options::recursive);
  const std::string compiler = dir.WriteFile("bin/hhc", "#!/bin/sh\necho ran > " + (dir / "ran") + "\n");
  ::chmod(compiler.c_str(), 0755);
  dir.WriteFile("manual.qlp", "source files = manual.txt\r\nini file = manual.ini\r\ntarget = htmlhelp\r\n"
                              "compile = yes\r\nhtmlhelp comp = " + compiler + "\r\n");
  // With the program's own setting empty, the path checked after the load can only be the one
  // named in the project file.
  c.ProgramSettings.Programs.Paths[kHtmlHelpCompiler].clear();
  hooks.AskYesNo = nullptr;  // the headless driver
  c.ProjectFileName = "manual.qlp";
  ASSERT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobNormalEnd) << rep.AllErrors();
  EXPECT_EQ(c.ProgramPaths->Paths[kHtmlHelpCompiler], compiler);
  // The refused start is reported as an error, yet the job itself still ends normally.
  EXPECT_EQ(ExecuteJob(c, kJobCompile, hooks), kJobNormalEnd);
  EXPECT_FALSE(fs::exists(dir / "ran"));
  EXPECT_TRUE(rep.ErrorsContain("Program " + compiler + " was not started.")) << rep.AllErrors();
}

TEST_F(ServicesTest, TheViewerStartsAfterTheCompilerEndedAndOnlyWhenItSucceeded) {
  fs::copy(fs::path(QUILLO_TEST_DIR) / "project", dir.Path(), fs::copy_options::recursive);
  dir.WriteFile("manual.qlp", "source files = manual.txt\r\nini file = manual.ini\r\ntarget = htmlhelp\r\n"
                              "compile = yes\r\nview = yes\r\n");
  // The viewer notes an argument only if it is a file with content. A viewer started before the
  // compiler had written the help file would leave an empty record.
  const std::string viewer = dir.WriteFile(
      "bin/chmview", "#!/bin/sh\nfor a in \"$@\"; do test -s \"$a\" && echo \"[$a] written\"; done > " +
                         (dir / "viewer.args") + "\n");
  ::chmod(viewer.c_str(), 0755);
  c.ProgramSettings.Programs.Paths[kHtmlHelpViewer] = viewer;
  c.ProjectFileName = "manual.qlp";
  ASSERT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobNormalEnd) << rep.AllErrors();
  // The failing status comes first because the viewer's record must not exist in that round; a
  // successful round before it would have left one.
  for (const int status : {3, 0}) {
    SCOPED_TRACE(status);
    // The compiler takes its time and writes the help file last.
    const std::string compiler = dir.WriteFile(
        "bin/hhc", "#!/bin/sh\nsleep 0.3\necho compiled > ../Manual.chm\nexit " + std::to_string(status) + "\n");
    ::chmod(compiler.c_str(), 0755);
    c.ProgramSettings.Programs.Paths[kHtmlHelpCompiler] = compiler;
    // Removes the help file of the round before. The failing compiler writes one as well, so it is
    // the exit status that must keep the viewer from starting.
    fs::remove(dir / "Manual.chm");
    EXPECT_EQ(ExecuteJob(c, kJobCompile, hooks), kJobNormalEnd) << rep.AllErrors();
    if (status != 0) {
      EXPECT_TRUE(rep.ErrorsContain("Program " + compiler + " ended with status 3.")) << rep.AllErrors();
      // Gives a viewer started by mistake time to leave its record before the check.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      EXPECT_FALSE(fs::exists(dir / "viewer.args"));
    } else {
      EXPECT_EQ(ReadFileOnceWritten(dir / "viewer.args"), "[" + (dir / "Manual.chm") + "] written\n");
    }
  }
}

}  // namespace
