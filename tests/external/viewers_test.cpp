// Views: which file and which program each target and setting start, with
// the argument vector that a fake viewer records; "#hd" anchors; a missing
// result; the closing of the viewers that earlier views started, and of
// nothing else; a viewer that a project named.
#include "external/viewers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "platform/process.h"
#include "tests/support/environment_variable.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace fs = std::filesystem;

namespace {

// Views results that lie in a temporary folder with shell scripts standing in for the viewers.
// Each test sets the target flags and the viewer settings in `c`, creates the files and scripts it
// needs and calls View(). It then compares what a script recorded, read through Arguments(), what
// `rep` collected, and the number of viewers that `programs` holds. The main result's name comes
// from the source name "manual.txt", the target and the extension settings, so these must be set
// before the view.
class ViewersTest : public ::testing::Test, public TestCore {
 protected:
  ViewersTest() {
    c.MainSourceName = "manual.txt";
    c.IniSettings.ExtensionLength = 5;
    // A folder of fake programs first on the search path: the desktop's
    // opener among them.
    const char* path = std::getenv("PATH");
    // The old value stays behind the fake folder because the tests also start the real "sleep". An
    // unset PATH gives a null pointer, which must not reach the string.
    searchPath.Set((dir.Path() + "/bin:" + (path != nullptr ? path : "")).c_str());
  }

  // A fake viewer that writes its arguments, one in brackets a line, to
  // "<name>.args" and then runs `then`.
  std::string Viewer(const std::string& name, const std::string& then = "") {
    // The quoted "$@" keeps an argument with a blank in it on one line, and the redirection
    // replaces the record of an earlier start.
    const std::string file =
        dir.WriteFile("bin/" + name, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > " +
                                         (dir / (name + ".args")) + "\n" + then + "\n");
    ::chmod(file.c_str(), 0755);
    return file;
  }
  // The script writes this file in its own process. Before a second view the old file has to be
  // removed, or its text could pass for the new record.
  std::string Arguments(const std::string& name) { return ReadFileOnceWritten(dir / (name + ".args")); }

  // Without a name the main result is viewed; a name asks for one page, with or without a "#hd"
  // anchor.
  void View(std::string_view name = {}) { ViewOutput(c, programs, calls, name); }

  TempDir dir;
  // Must stay below `dir`, whose path it takes when it is built; being destroyed in reverse order,
  // it is gone before the folder object is.
  ScopedCurrentDir cwd{dir.Path()};
  ExternalPrograms programs;
  ExternalCalls calls;
  std::vector<std::string> boxes;
  EnvironmentVariable searchPath{"PATH"};
};

TEST_F(ViewersTest, EachTargetOpensItsResultInItsViewer) {
  auto& paths = c.ProgramPaths->Paths;
  const std::string browser = Viewer("browser");
  // The setting is a command with an option: "--new-window" must arrive as an argument of its own,
  // ahead of the file.
  c.ProgramSettings.HtmlBrowser = browser + " --new-window";
  paths[kHtmlHelpViewer] = Viewer("chmviewer");
  paths[kIpfViewer] = Viewer("ipfviewer");
  paths[kWinHelp3Viewer] = Viewer("wh3viewer");
  paths[kWinHelp4Viewer] = Viewer("wh4viewer");
  // The path is not kept, since no setting names this program; the RTF case has to find it on the
  // search path.
  Viewer("xdg-open");
  // The mixed case is deliberate: the expected arguments carry the spelling on disk, whatever case
  // the settings or the caller use.
  for (const char* file : {"Manual.html", "manual.htm", "manual.CHM", "manual.INF", "manual.HLP",
                           "manual.RTF", "manual/Chapter 1.html"})
    dir.WriteFile(file, "x");
  const std::string d = dir.Path();
  struct Case {
    const char* what;
    // The flags go by position: the second marks HTML Help on top of HTML, and the three cases
    // with the fourth flag differ in the fifth to seventh.
    TargetFlagsRecord targets;
    // The length counts the dot: 5 looks for ".html", 4 for ".htm".
    Byte upper, extensionLength;
    // "/Inf" in this command makes the result an .INF file, otherwise it is an .HLP file.
    std::string ipfCompiler;
    std::string name;  // what the caller asks to view
    std::string viewer;
    std::string arguments;
    // Shows the name as it was asked for, even where the viewer gets a file address; empty means
    // that the messages are not compared.
    std::string message;
  } cases[] = {
      {"plain HTML", {1, 0, 0, 0, 0, 0, 0}, 0, 5, "", "", "browser", "[--new-window]\n[" + d + "/Manual.html]\n",
       "Starting " + browser + " --new-window " + d + "/Manual.html"},
      {"three-letter extensions", {1, 0, 0, 0, 0, 0, 0}, 0, 4, "", "", "browser",
       "[--new-window]\n[" + d + "/manual.htm]\n", ""},
      {"upper-case names, found in any case", {1, 0, 0, 0, 0, 0, 0}, 1, 5, "", "", "browser",
       "[--new-window]\n[" + d + "/Manual.html]\n", "Starting " + browser + " --new-window " + d + "/Manual.html"},
      {"a page with its heading", {1, 1, 0, 0, 0, 0, 0}, 0, 5, "", d + "/MANUAL/chapter 1.HTML#hd7", "browser",
       "[--new-window]\n[file://" + d + "/manual/Chapter%201.html#hd7]\n",
       "Starting " + browser + " --new-window " + d + "/MANUAL/chapter 1.HTML#hd7"},
      {"HTML Help", {1, 1, 0, 0, 0, 0, 0}, 0, 5, "", "", "chmviewer", "[" + d + "/manual.CHM]\n", ""},
      {"IPF with /Inf", {0, 0, 1, 0, 0, 0, 0}, 0, 5, "ipfc /Inf", "", "ipfviewer", "[" + d + "/manual.INF]\n", ""},
      {"IPF without it", {0, 0, 1, 0, 0, 0, 0}, 0, 5, "ipfc", "", "ipfviewer", "[" + d + "/manual.HLP]\n", ""},
      {"Windows help 3", {0, 0, 0, 1, 1, 0, 0}, 0, 5, "", "", "wh3viewer", "[" + d + "/manual.HLP]\n", ""},
      {"Windows help 4", {0, 0, 0, 1, 0, 1, 0}, 0, 5, "", "", "wh4viewer", "[" + d + "/manual.HLP]\n", ""},
      {"RTF text", {0, 0, 0, 1, 0, 0, 1}, 0, 5, "", "", "xdg-open", "[" + d + "/manual.RTF]\n", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Several cases share the browser, so a record left from the case before could be read as this
    // one's.
    fs::remove(dir / (k.viewer + ".args"));
    rep.messages.clear();
    c.TargetFlags = k.targets;
    c.IniSettings.OtherLettersUpper = k.upper;
    c.IniSettings.ExtensionLength = k.extensionLength;
    paths[kIpfCompiler] = k.ipfCompiler;
    View(k.name);
    EXPECT_EQ(Arguments(k.viewer), k.arguments);
    // The errors are not cleared between cases, so one error also fails the cases after it.
    EXPECT_TRUE(rep.errors.empty()) << rep.AllErrors();
    if (!k.message.empty()) {
      EXPECT_EQ(rep.messages, std::vector<std::string>{k.message});
    }
  }
}

TEST_F(ViewersTest, AMissingResultIsReportedAndNothingStarts) {
  // A browser that would start, so that its missing record shows that the page's absence stopped
  // the view.
  c.ProgramSettings.HtmlBrowser = Viewer("browser");
  calls.ShowError = [this](const std::string& text) { boxes.push_back(text); };
  c.TargetFlags = {0, 0, 0, 1, 0, 0, 1};  // RTF text: the document, not a help file
  View();
  View(dir / "manual/page12.html#hd3");
  EXPECT_EQ(rep.errors, (std::vector<std::string>{dir / "manual.RTF not found.",
                                                  dir / "manual/page12.html#hd3 not found."}));
  EXPECT_EQ(boxes, (std::vector<std::string>{"Hypertext not created yet!", "Hypertext not created yet!"}));
  EXPECT_FALSE(fs::exists(dir / "browser.args"));
  EXPECT_EQ(programs.Viewers.Count(), 0u);
}

TEST_F(ViewersTest, AViewerThatCannotStartOrIsNotSetIsReported) {
  dir.WriteFile("manual.CHM", "x");
  c.TargetFlags = {1, 1, 0, 0, 0, 0, 0};
  // Set to success first, to show that the failed start takes it back.
  c.JobSucceeded = 1;
  c.ProgramPaths->Paths[kHtmlHelpViewer] = "no-such-chm-viewer";
  View();
  EXPECT_EQ(rep.errors, std::vector<std::string>{"Program no-such-chm-viewer not found. Please check the correct "
                                                 "filename (View - Program settings - \"View\" or \"2nd Cmp\")"});
  EXPECT_EQ(c.JobSucceeded, 0);
  rep.errors.clear();
  // An empty setting is reported by the file that has no viewer, not by a program name.
  c.ProgramPaths->Paths[kHtmlHelpViewer].clear();
  View();
  EXPECT_EQ(rep.errors, std::vector<std::string>{"There is no viewer for " + (dir / "manual.CHM") +
                                                 " (View - Program settings - \"View\")"});
}

TEST_F(ViewersTest, AViewClosesTheViewersOfEarlierViewsAndNothingElse) {
  dir.WriteFile("Manual.html", "x");
  c.TargetFlags = {1, 0, 0, 0, 0, 0, 0};
  // "exec" turns the script's own process into the sleeping one, so the process that was started
  // is the one that must be closed.
  c.ProgramSettings.HtmlBrowser = Viewer("browser", "exec sleep 30");
  // A program of the user's, not started by a view.
  platform::ProgramHandle own = platform::StartProgram({"sleep", "30"});
  ASSERT_TRUE(own.Started());

  View();
  ASSERT_FALSE(Arguments("browser").empty());
  EXPECT_EQ(programs.Viewers.Count(), 1u);
  // Makes the next Arguments() prove that the second browser ran.
  fs::remove(dir / "browser.args");
  View();
  ASSERT_FALSE(Arguments("browser").empty());
  // The first browser has ended and is forgotten; the second one runs.
  EXPECT_EQ(programs.Viewers.Count(), 1u);
  EXPECT_FALSE(platform::ProgramHasEnded(own));
  EXPECT_TRUE(programs.Viewers.CloseAll(500));
  EXPECT_EQ(programs.Viewers.Count(), 0u);
  EXPECT_FALSE(platform::ProgramHasEnded(own));
  // The handle never entered `programs`, so the test has to end this program itself.
  platform::StopProgramGroup(own, 100);
}

TEST_F(ViewersTest, AViewerThatAProjectNamedStartsOnlyAfterTheUserAgreed) {
  dir.WriteFile("manual.CHM", "x");
  c.TargetFlags = {1, 1, 0, 0, 0, 0, 0};
  const std::string viewer = Viewer("chmviewer");
  c.ProgramPaths->Paths[kHtmlHelpViewer] = viewer;
  // Marks the viewer under the same index as coming from a project, which is what brings up the
  // question.
  c.ProgramsFromProject[kHtmlHelpViewer] = {viewer, dir / "other.qlp", "xchm"};
  std::vector<std::string> questions;
  calls.AskYesNo = [&](const std::string& question) {
    questions.push_back(question);
    return false;
  };
  View();
  EXPECT_EQ(rep.errors, std::vector<std::string>{"Program " + viewer + " was not started."});
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_EQ(programs.Viewers.Count(), 0u);
  calls.AskYesNo = [&](const std::string& question) {
    questions.push_back(question);
    return true;
  };
  View();
  View();
  // Three views, two questions: the refusal was not remembered, so the second view asked again,
  // while the consent held for the third.
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(Arguments("chmviewer"), "[" + (dir / "manual.CHM") + "]\n");
}

TEST(ViewerArgument, AFileGoesAsItLiesAndAnAnchorAsAFileAddress) {
  TempDir dir;
  dir.WriteFile("Page 12.html", "");
  // Only the case is corrected; without an anchor the blank stays as it is.
  EXPECT_EQ(ViewerArgument(dir / "page 12.HTML"), dir / "Page 12.html");
  EXPECT_EQ(ViewerArgument(dir / "page 12.HTML#hd12"), "file://" + dir.Path() + "/Page%2012.html#hd12");
  // A file that does not exist keeps the spelling given, and is still encoded: "&" becomes "%26".
  EXPECT_EQ(ViewerArgument("/no/such/x&y.html#hd1"), "file:///no/such/x%26y.html#hd1");
}

}  // namespace
