// The job dispatcher without windows: which steps each job runs and in what
// order, the one end of a job, the start-up job's change into the project's
// directory, the project load and its refresh, the documentation build, the
// log files and the hand-over of a finished run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "external/ftp_passwords.h"
#include "external/own_documentation.h"
#include "gui/job_documentation.h"
#include "gui/jobs.h"
#include "platform/paths.h"
#include "tests/support/environment_variable.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace fs = std::filesystem;

namespace {

// The message expected from a job whose hook is not set.
constexpr const char* kPartMissing = "This run of Quillo lacks the part that does this.";

// A fresh state in a copy of a small project's directory, with hooks
// that write down every step they are asked for.
class JobsTest : public ::testing::Test, public TestCore {
 protected:
  // The member initialisers have already made the temporary folder current when this body runs, so
  // relative names in the tests mean the copied project and not the source tree.
  JobsTest() {
    InitExternalDefaults(c);
    fs::copy(QUILLO_TEST_DIR "/project", dir.Path(), fs::copy_options::recursive);
    RecordSteps();
  }

  void Step(const std::string& step) { steps.push_back(step); }

  // The hooks for the second compiler, the viewer, both converters, the upload and the
  // documentation wizard are left unset here. Tests that need one set it themselves, and
  // JobsWhosePartIsMissingSayAndEndNormally relies on their absence.
  void RecordSteps() {
    hooks.SaveModifiedEditors = [this](Core&) { Step("save editors"); };
    hooks.ReadNotebook = [this](Core&) { Step("read notebook"); };
    hooks.ProgramSettingsFromControls = [this](Core&) { Step("program settings"); };
    hooks.ShowTicker = [this](bool on) { Step(on ? "ticker" : "memo"); };
    hooks.AddMessageLine = [this](const std::string& line) { Step("line " + line); };
    hooks.SetProgressPosition = [this](int position) { Step("progress " + std::to_string(position)); };
    hooks.ShowProjectTitle = [this](const std::string& name) { Step("title " + name); };
    hooks.SetCaptions = [this](int language) { Step("captions " + std::to_string(language)); };
    // The names are joined into one step, so a load of the example gives "sources manual.txt".
    hooks.RebuildSourceList = [this](const std::vector<std::string>& names) {
      std::string all = "sources";
      for (const std::string& name : names) all += " " + name;
      Step(all);
    };
    hooks.ShowNotebookSettings = [this](Core&) { Step("notebook"); };
    hooks.EnableProjectMenus = [this](bool sources) { Step(sources ? "menus with sources" : "menus"); };
    hooks.PostCommand = [this](int code, int argument) {
      Step("post " + std::to_string(code) + " " + std::to_string(argument));
    };
    hooks.SnapshotProgramPaths = [this](Core&) { Step("snapshot"); };
  }

  // The steps of a job run with `Run` without the recorded load steps.
  std::vector<std::string> TakeSteps() {
    // The swap leaves the list empty, so within a loop each round compares just its own steps.
    std::vector<std::string> taken;
    taken.swap(steps);
    return taken;
  }

  // Loads the example project (job 2) and forgets the steps it took.
  void LoadExample() {
    c.ProjectFileName = "manual.qlp";
    // A failed ASSERT leaves this helper but not the calling test, which would go on with a
    // project that is not loaded. The recorded errors are kept, unlike the steps, messages and job
    // ends.
    ASSERT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobNormalEnd) << rep.AllErrors();
    ASSERT_EQ(c.ProjectLoaded, 1);
    steps.clear();
    rep.messages.clear();
    rep.jobEnds.clear();
  }

  TempDir dir;
  ScopedCurrentDir cwd{dir.Path()};
  JobHooks hooks;
  std::vector<std::string> steps;
};

TEST_F(JobsTest, JobsWithoutTheirProjectOrCodeDoNothingButEnd) {
  // The last three are real jobs that need a loaded project, and none is loaded here. The braces
  // turn them into int, since the elements of the list must share one type.
  for (const int code : {-1, 0, 1, 12, 255, int{kJobCompile}, int{kJobSecondCompiler}, int{kJobViewResult}}) {
    SCOPED_TRACE(code);
    rep.jobEnds.clear();
    EXPECT_EQ(ExecuteJob(c, code, hooks), kJobNormalEnd);
    // Even a job that does nothing reports its end, and does so once.
    EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{kJobNormalEnd});
    EXPECT_TRUE(TakeSteps().empty());
    EXPECT_TRUE(rep.messages.empty());
  }
}

TEST_F(JobsTest, JobsWhosePartIsMissingSayAndEndNormally) {
  // Without a loaded project the second compiler and view jobs would end silently, as the test
  // above shows, and the message would not appear.
  LoadExample();
  struct Case {
    int code;
    std::vector<std::string> steps;
  };
  // A job may take steps before it finds that its hook is not set. The second compiler and the
  // upload switch to the ticker and must still switch back to the memo.
  const Case cases[] = {
      {kJobSecondCompiler, {"ticker", "program settings", "memo"}},
      {kJobViewResult, {"read notebook", "program settings"}},
      {kJobReverseConvert, {}},
      {kJobBuildHelp, {}},
      {kJobUpload, {"ticker", "memo"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.code);
    rep.messages.clear();
    EXPECT_EQ(ExecuteJob(c, test.code, hooks), kJobNormalEnd);
    EXPECT_EQ(TakeSteps(), test.steps);
    EXPECT_EQ(rep.messages, std::vector<std::string>{kPartMissing});
  }
}

TEST_F(JobsTest, CompileRunsItsStepsInOrderAndTheCompilerAndViewerAsTheProjectSays) {
  LoadExample();
  struct Case {
    const char* what;
    Byte compile, view, htmlHelp, externalStarts;
    std::vector<std::string> tail;  // the steps after the run
  };
  // The compiler's messages are set off by a line of 56 hyphens and a line holding one space,
  // which is recorded as "line" followed by two spaces.
  const std::string hyphens = "line " + std::string(56, '-');
  // With view on, the browser follows plain HTML directly when compile is off, and with compile on
  // it depends on ExternalStarted. With 1, 1, 1, 0 the compiler hook runs but starts nothing, so
  // the tail ends at "memo"; with 1, 1, 1, 1 "program settings" and "view" follow.
  const Case cases[] = {
      {"nothing after the run", 0, 0, 0, 0, {"memo"}},
      {"plain HTML is browsed after a clean run", 0, 1, 0, 0, {"memo", "program settings", "view"}},
      {"HTML Help is not browsed without its compiler", 0, 1, 1, 0, {"memo"}},
      {"the compiler, then the browser",
       1, 1, 0, 1,
       {hyphens, "line  ", "program settings", "compiler", "memo", "program settings", "view"}},
      {"the viewer only after a compiler that started",
       1, 1, 1, 0,
       {hyphens, "line  ", "program settings", "compiler", "memo"}},
      {"HTML Help compiler and viewer",
       1, 1, 1, 1,
       {hyphens, "line  ", "program settings", "compiler", "memo", "program settings", "view"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    bool splitDuringCompiler = false;
    // The job reads the notebook just before the run, so values set here are those the run uses,
    // whatever the project file says.
    hooks.ReadNotebook = [&](Core& core) {
      Step("read notebook");
      core.ProjectSettings.Compile = test.compile;
      core.ProjectSettings.View = test.view;
      core.ProjectSettings.Html = test.htmlHelp ? 0 : 1;
      core.ProjectSettings.HtmlHelp = test.htmlHelp;
    };
    hooks.RunSecondCompiler = [&](Core& core) {
      Step("compiler");
      // The flag is looked at while the compiler hook runs because it is back at 0 when the job
      // has ended, as the last check of the loop confirms.
      splitDuringCompiler = core.SecondCompilerStarted != 0;
      core.ExternalStarted = test.externalStarts;
    };
    hooks.ViewOutput = [&](Core&, const std::string& name) { Step(name.empty() ? "view" : "view " + name); };
    // The case before may have left 1 here, which must not count as a compiler started in this
    // one.
    c.ExternalStarted = 0;
    EXPECT_EQ(ExecuteJob(c, kJobCompile, hooks), kJobNormalEnd) << rep.AllErrors();
    // These four steps come first in each case; the cases differ only in what follows the run.
    std::vector<std::string> expected = {"progress 0", "save editors", "ticker", "read notebook"};
    expected.insert(expected.end(), test.tail.begin(), test.tail.end());
    EXPECT_EQ(TakeSteps(), expected);
    // CompileRunning stays 1 after the compile job has ended. An analyse job leaves it at 0.
    EXPECT_EQ(c.CompileRunning, 1);
    EXPECT_EQ(splitDuringCompiler, test.compile == 1);
    EXPECT_EQ(c.SecondCompilerStarted, 0);
  }
}

TEST_F(JobsTest, AStopInsideTheRunEndsTheCompileBeforeCompilerAndViewer) {
  LoadExample();
  // Reading the notebook is the last step before the run, so the cancel is already set when the
  // run begins. Compile and view are switched on to show that the stop alone holds them back.
  hooks.ReadNotebook = [&](Core& core) {
    core.ProjectSettings.Compile = 1;
    core.ProjectSettings.View = 1;
    core.UserCancel = 1;
  };
  hooks.RunSecondCompiler = [&](Core&) { Step("compiler"); };
  hooks.ViewOutput = [&](Core&, const std::string&) { Step("view"); };
  JobRunState run;
  EXPECT_EQ(ExecuteJob(c, kJobCompile, hooks, run), kJobUserBreak);
  EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{kJobUserBreak});
  EXPECT_TRUE(rep.MessagesContain("User Break"));
  const std::vector<std::string> after = TakeSteps();
  EXPECT_EQ(std::count(after.begin(), after.end(), "compiler"), 0);
  EXPECT_EQ(std::count(after.begin(), after.end(), "view"), 0);
  // The run was entered but did not come back. RunFinished is therefore false, although the job
  // has ended and reported its code.
  EXPECT_TRUE(run.GenerateStarted);
  EXPECT_FALSE(run.GenerateReturned);
  EXPECT_FALSE(RunFinished(run, kJobUserBreak));
}

TEST_F(JobsTest, AnalyseIndexesOnlyUnlessTheEditorAskedToBrowse) {
  LoadExample();
  for (const Byte browse : {Byte{0}, Byte{1}}) {
    SCOPED_TRACE(int(browse));
    c.BrowseWithCompile = browse;
    // The folder is the sign that pages were written, so one left by an earlier round would spoil
    // the check below.
    fs::remove_all("manual");
    JobRunState run;
    EXPECT_EQ(ExecuteJob(c, kJobAnalyse, hooks, run), kJobNormalEnd) << rep.AllErrors();
    EXPECT_EQ(TakeSteps(), (std::vector<std::string>{"save editors", "read notebook"}));
    // With BrowseWithCompile 0 the run only indexes: AnalyseOnly is 1 and no "manual" folder
    // appears. With 1 the pages are written too. The heading tree is there in both cases.
    EXPECT_EQ(c.AnalyseOnly, browse ? 0 : 1);
    EXPECT_EQ(c.CompileRunning, 0);
    EXPECT_EQ(fs::exists("manual"), browse == 1);
    EXPECT_TRUE(RunFinished(run, kJobNormalEnd));
    EXPECT_NE(c.HeadingTree, nullptr);
  }
}

TEST_F(JobsTest, ProjectLoadRefreshesTheWindowsInOrder) {
  for (const Byte openEditors : {Byte{0}, Byte{1}}) {
    SCOPED_TRACE(int(openEditors));
    hooks.OpenEditorsOnLoad = [openEditors] { return openEditors != 0; };
    // Each round starts from reset options and a project marked as changed, so the cleared mark at
    // the end comes from this load.
    ResetRunOptions(c);
    c.ProjectFileName = "manual.qlp";
    c.ProjectDirty = 1;
    EXPECT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobNormalEnd) << rep.AllErrors();
    // The order is part of the rule: the title comes before the settings are shown, and the menus
    // are enabled after the source list is rebuilt. Command 115 is posted last, and only when
    // editors are to be opened.
    std::vector<std::string> expected = {"post 123 0",   "progress 0",        "snapshot",
                                         "title manual.qlp", "captions 0",    "sources manual.txt",
                                         "notebook",     "menus with sources"};
    if (openEditors) expected.push_back("post 115 0");
    EXPECT_EQ(TakeSteps(), expected);
    EXPECT_TRUE(c.SavedProjectSettings == c.ProjectSettings);
    EXPECT_TRUE(c.SavedIniSettings == c.IniSettings);
    EXPECT_EQ(c.ProjectDirty, 0);
  }
}

TEST_F(JobsTest, AProjectFilesFtpPasswordGoesToThePasswordFileAndTheProjectCountsAsChanged) {
  // The password file then lies in the test's folder and not in the user's own configuration.
  EnvironmentVariable config("XDG_CONFIG_HOME");
  config.Set(dir / "config");
  std::ofstream("manual.qlp", std::ios::app) << "ftp server name = ftp.example.org\r\nftp user name = author\r\n"
                                                 "ftp password = s3cr3T\r\n";
  c.ProjectFileName = "manual.qlp";
  ASSERT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobNormalEnd) << rep.AllErrors();
  EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), "s3cr3T");
  // The live settings lose the password while the saved copy keeps what the file held. This
  // difference is what makes the project count as changed.
  EXPECT_EQ(c.ProjectSettings.Password, "");
  EXPECT_EQ(c.SavedProjectSettings.Password, "s3cr3T");
  EXPECT_FALSE(Contains(rep.AllMessages(), "s3cr3T"));
}

TEST_F(JobsTest, AMissingProjectOrSettingsFileEndsTheLoadWhereItIsFound) {
  // No project: the reader's own stop, before anything is shown.
  c.ProjectFileName = "missing.qlp";
  // The stop comes before the first recorded step, so the windows still show what they showed
  // before.
  EXPECT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobMissingInput);
  EXPECT_TRUE(TakeSteps().empty());
  EXPECT_EQ(c.ProjectLoaded, 0);
  // No settings file: the title is shown, the rest stays as it was.
  fs::remove("manual.ini");
  c.ProjectFileName = "manual.qlp";
  EXPECT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobMissingInput);
  // Compared with a full load the list breaks off after the title: captions, sources, notebook and
  // menus are not touched.
  EXPECT_EQ(TakeSteps(), (std::vector<std::string>{"post 123 0", "progress 0", "snapshot", "title manual.qlp"}));
}

TEST_F(JobsTest, StartupJobEntersTheProjectDirectory) {
  fs::create_directories("Proj Dir");
  for (const char* name : {"manual.qlp", "manual.ini", "manual.txt"}) fs::copy_file(name, fs::path("Proj Dir") / name);
  // The canonical path has its symbolic links resolved, so it can be compared with the current
  // directory even if the temporary folder is reached through a link.
  const fs::path base = fs::canonical(".");
  struct Case {
    std::string argument;
    fs::path directory;   // the current directory afterwards
    std::string current;  // CurrentDirectory afterwards ("" unchanged)
    std::int32_t code;
  };
  // Backslashes, quotes and capitals are accepted. "Proj Dir\Manual.QLP" enters the folder "Proj
  // Dir" and gives the file name "manual.qlp" and the recorded directory "proj dir", both in small
  // letters.
  const Case cases[] = {
      {"Proj Dir\\Manual.QLP", base / "Proj Dir", "proj dir", kJobNormalEnd},
      {"\"Proj Dir/manual.qlp\"", base / "Proj Dir", "proj dir", kJobNormalEnd},
      {"manual.qlp", base, "", kJobNormalEnd},
      // A directory that cannot be entered is reported; the job goes on here.
      {"nowhere/manual.qlp", base, "", kJobNormalEnd},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.argument);
    // The case before may have entered the project's folder, and the relative arguments count from
    // the base.
    fs::current_path(base);
    c.CurrentDirectory.clear();
    rep.errors.clear();
    hooks.Arguments = {test.argument};
    EXPECT_EQ(ExecuteJob(c, kJobStartup, hooks), test.code) << rep.AllErrors();
    EXPECT_EQ(fs::current_path(), test.directory);
    EXPECT_EQ(c.ProjectFileName, "manual.qlp");
    EXPECT_EQ(c.CurrentDirectory, test.current);
    EXPECT_EQ(c.ProjectLoaded, 1);
    // The comparison works both ways: the error must appear for the folder that cannot be entered
    // and must not appear for the others. In that case the project of the same name in the base
    // folder is loaded.
    EXPECT_EQ(rep.ErrorsContain("Cannot change to directory nowhere"), test.argument.starts_with("nowhere"))
        << rep.AllErrors();
  }
  fs::current_path(base);
}

TEST_F(JobsTest, ReverseConversionTakesTheParametersOfItsStart) {
  // The name has 134 characters, more than the 120 that IpfFileName keeps. That field ends up with
  // 120 letters and no extension, while RtfFileName holds the whole name.
  const std::string longName = std::string(130, 'a') + ".rtf";
  struct Case {
    bool rtf, plain;
    const char* converter;
  };
  // ImportRtf alone chooses the converter. Plain text goes through the RTF converter as well and
  // differs only in the PlainRtfImport flag.
  for (const Case& test : {Case{false, false, "ipf"}, Case{true, false, "rtf"}, Case{true, true, "rtf"}}) {
    SCOPED_TRACE(test.converter);
    std::string ran;
    hooks.IpfToSource = [&](Core&) { ran = "ipf"; };
    hooks.ConvertRtfFile = [&](Core&) { ran = "rtf"; };
    JobRunState run;
    run.Parameters.ImportRtf = test.rtf;
    run.Parameters.ImportPlainText = test.plain;
    run.Parameters.ImportFileName = longName;
    EXPECT_EQ(ExecuteJob(c, kJobReverseConvert, hooks, run), kJobNormalEnd);
    EXPECT_EQ(ran, test.converter);
    EXPECT_EQ(c.ReverseIpf, test.rtf ? 0 : 1);
    EXPECT_EQ(c.ReverseRtf, test.rtf ? 1 : 0);
    EXPECT_EQ(c.PlainRtfImport, test.plain ? 1 : 0);
    EXPECT_EQ(c.IpfFileName, longName.substr(0, 120));
    EXPECT_EQ(c.RtfFileName, longName);
  }
}

TEST_F(JobsTest, UploadGetsThePreparedDirectories) {
  std::string seen;
  // The three arguments are joined so that one comparison also catches two directories given in
  // the wrong order.
  hooks.WriteUploadBatch = [&](Core&, const std::string& compare, const std::string& html, Byte mode) {
    seen = compare + "|" + html + "|" + std::to_string(mode);
  };
  JobRunState run;
  run.Parameters.UploadCompareDir = "old";
  run.Parameters.UploadHtmlDir = "manual";
  run.Parameters.UploadFtpMode = 1;
  // No project is loaded in this test: unlike a compile, the upload works from the parameters of
  // its start alone.
  EXPECT_EQ(ExecuteJob(c, kJobUpload, hooks, run), kJobNormalEnd);
  EXPECT_EQ(seen, "old|manual|1");
  EXPECT_EQ(TakeSteps(), (std::vector<std::string>{"ticker", "memo"}));
}

// A documentation project beside a program folder: a chapter for HTML, a
// chapter for a condition word that the project file names, and a page
// that is always there.
void WriteDocumentationProject(const fs::path& folder, const std::string& project, const std::string& stem) {
  // The settings file is copied by its relative name, so the current directory must be the test's
  // project folder when this is called. The copy also fails if the target exists, so each folder
  // can be filled once.
  fs::create_directories(folder);
  fs::copy_file("manual.ini", folder / (stem + ".ini"));
  std::ofstream(folder / project, std::ios::binary)
      << ";Quillmark 4.20 Project file\r\nsource files = " << stem << ".txt\r\nini file = " << stem
      << ".ini\r\ntarget = HTML\r\nconditions = one two stale\r\n";
  // Opened in binary mode so that the line ends are written as given. The three .ID lines name the
  // pages by which the test recognises which chapters were compiled.
  std::ofstream(folder / (stem + ".txt"), std::ios::binary)
      << ".TI Docs\r\n.1\r\nStart\r\n.ID P_start\r\n\r\nAlways.\r\n\r\n"
         ".IF htmldoc\r\n.2\r\nHTML\r\n.ID target_html\r\n\r\nFor HTML.\r\n\r\n.END\r\n"
         ".IF stale\r\n.2\r\nStale\r\n.ID stale\r\n\r\nA word of the project file.\r\n\r\n.END\r\n";
}

TEST_F(JobsTest, DocumentationBuildCompilesTheChosenChaptersInTheDataFolderAndGoesBack) {
  const fs::path base = fs::canonical(".");
  const fs::path program = base / "program";
  WriteDocumentationProject(program / "docs/English", "Htmldocu.qlp", "Docu");
  WriteDocumentationProject(program / "docs/German", "Htmldoku.qlp", "Doku");
  EnvironmentVariable xdg("XDG_DATA_HOME");
  xdg.Set((base / "data").c_str());
  // The job finds the documentation in the "docs" folder below this directory, with one subfolder
  // for each language.
  hooks.ProgramDirectory = [&](const Core&) { return program.string(); };
  struct Case {
    const char* what;
    int language;
    // When false, CurrentDirectory is empty, and the job still has to return to the directory it
    // was started in.
    bool directoryKnown;  // a directory change recorded the project's directory
    bool ok;
    std::array<bool, 6> boxes;
    std::vector<std::string> pages;  // of the pages below, those that are built
  };
  // With nothing ticked the wizard gives the single word "#OS2", while the project file names "one
  // two stale". Replacing the first word alone would leave "stale" in force and build its page, so
  // the old words must all go.
  const Case cases[] = {
      {"cancelled", 0, true, false, {false, true, true, true, true, true}, {}},
      // The project's own condition words count no more, not even those
      // beyond the places that the wizard's words take.
      {"nothing ticked", 0, true, true, {}, {"p_start"}},
      {"HTML ticked", 0, true, true, {false, true, false, false, false, false}, {"p_start", "target_html"}},
      {"German", 1, true, true, {false, true, true, true, true, true}, {"p_start", "target_html"}},
      {"the project read from the start directory", 0, false, true, {}, {"p_start"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // The pages of the case before must go, or they would count as built by this one.
    fs::remove_all(base / "data");
    fs::current_path(base);
    c.CurrentDirectory = test.directoryKnown ? base.string() : std::string();
    c.ProjectFileName = "manual.qlp";
    c.IniSettings.Language = test.language;
    int wizards = 0;
    hooks.ShowDocumentationWizard = [&](Core& core) {
      ++wizards;
      // The wizard is shown over the documentation project, opened and read.
      EXPECT_EQ(core.ProjectLoaded, 1);
      // When the wizard appears, the copy in the data folder is already the current directory, so
      // copying and loading come before the question.
      EXPECT_EQ(fs::current_path(), base / "data/quillo" / (test.language == 1 ? "German" : "English"));
      WizardAnswer answer;
      answer.Ok = test.ok;
      answer.CheckBox = test.boxes;
      return answer;
    };
    EXPECT_EQ(ExecuteJob(c, kJobBuildHelp, hooks), kJobNormalEnd) << rep.AllErrors();
    EXPECT_EQ(rep.AllErrors(), "");
    // The wizard is shown once in each case, also in the one where it is cancelled.
    EXPECT_EQ(wizards, 1);
    const std::vector<std::string> taken = TakeSteps();
    // Neither the editors nor the notebook take part in the inner compile.
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "save editors"), 0);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), "read notebook"), 0);
    const fs::path pages = test.language == 1 ? fs::path(BuiltHelpDir(true)) : fs::path(BuiltHelpDir(false));
    for (const char* page : {"p_start", "target_html", "stale"}) {
      // Each of the three pages is checked for being there or not there as the case says. After a
      // cancel none of them may exist.
      const bool wanted = std::find(test.pages.begin(), test.pages.end(), page) != test.pages.end();
      EXPECT_EQ(platform::ResolveInputPath((pages / (std::string(page) + ".html")).string()).has_value(), wanted)
          << page;
    }
    // Back in the project before.
    EXPECT_EQ(fs::current_path(), base);
    EXPECT_EQ(c.ProjectFileName, "manual.qlp");
    EXPECT_EQ(c.ProjectLoaded, 1);
    // The condition words of the documentation must not stay defined for the user's own project.
    EXPECT_EQ(c.DefineCount, 0);
  }
}

TEST_F(JobsTest, DocumentationBuildWithoutItsProjectSaysSoAndLeavesTheProjectOpen) {
  LoadExample();
  const fs::path base = fs::canonical(".");
  EnvironmentVariable xdg("XDG_DATA_HOME");
  xdg.Set((base / "data").c_str());
  // This folder has no "docs" in it, so the copy fails before a documentation project could be
  // opened.
  hooks.ProgramDirectory = [&](const Core&) { return (base / "nowhere").string(); };
  bool wizard = false;
  hooks.ShowDocumentationWizard = [&](Core&) {
    wizard = true;
    return WizardAnswer{};
  };
  EXPECT_EQ(ExecuteJob(c, kJobBuildHelp, hooks), kJobNormalEnd);
  // The error names the folder that was looked for, with the language already added.
  EXPECT_TRUE(rep.ErrorsContain("The documentation cannot be created: " + (base / "nowhere/docs/English").string()))
      << rep.AllErrors();
  // No wizard appears, because there is nothing its choice could be used for. The user's project
  // and directory are still those from before.
  EXPECT_FALSE(wizard);
  EXPECT_EQ(fs::current_path(), base);
  EXPECT_EQ(c.ProjectFileName, "manual.qlp");
  EXPECT_EQ(c.ProjectLoaded, 1);
}

TEST_F(JobsTest, AJobEndsExactlyOnce) {
  struct Case {
    const char* what;
    // The body runs inside the upload hook, which puts it in the middle of a job without needing a
    // project.
    std::function<void(Core&)> body;
    std::int32_t code;
    const char* error;
  };
  const Case cases[] = {
      {"normal end", [](Core&) {}, kJobNormalEnd, nullptr},
      {"stop inside",
       [](Core& core) {
         Report(core, "Quelldatei fehlt", "source missing", true);
         // Control does not return from JobFinished to the body, so the line after the call in the
         // hook is not reached and afterStop stays false.
         core.Reporter->JobFinished(kJobMissingInput);
       },
       kJobMissingInput, "source missing"},
      {"exception", [](Core&) { throw std::runtime_error("boom"); }, kJobInternalError,
       "Internal error, the job ends: boom"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    rep.jobEnds.clear();
    rep.errors.clear();
    bool afterStop = false;
    hooks.WriteUploadBatch = [&](Core& core, const std::string&, const std::string&, Byte) {
      test.body(core);
      afterStop = true;
    };
    EXPECT_EQ(ExecuteJob(c, kJobUpload, hooks), test.code);
    // One end with the right code is required however the body left: by returning, by a stop or by
    // an exception. A second end added after the stop would show up here.
    EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{test.code});
    EXPECT_EQ(afterStop, test.code == kJobNormalEnd);
    if (test.error) {
      EXPECT_TRUE(rep.ErrorsContain(test.error)) << rep.AllErrors();
    }
  }
}

TEST_F(JobsTest, AFinishedRunIsHandedToTheWindowsWhole) {
  LoadExample();
  // Set after the load, so the value is in the live settings alone and shows that these are handed
  // over.
  c.ProjectSettings.FatNames = 1;
  Core view;
  ASSERT_EQ(ExecuteJob(c, kJobCompile, hooks), kJobNormalEnd) << rep.AllErrors();
  // The address is kept because the hand-over must pass on the same tree and not build a second
  // one.
  const HeadingNode* tree = c.HeadingTree;
  ASSERT_NE(tree, nullptr);
  const std::size_t bufferSize = c.SourceBuffer.Size();
  TakeFinishedRun(c, view);
  EXPECT_EQ(view.HeadingTree, tree);
  EXPECT_EQ(view.SourceBuffer.Size(), bufferSize);
  EXPECT_EQ(view.SourceFileList.size(), 1u);
  EXPECT_EQ(view.IniSettings, c.IniSettings);
  EXPECT_EQ(view.ProjectSettings, c.ProjectSettings);  // its page names follow "/fat"
  EXPECT_EQ(c.HeadingTree, nullptr);  // the run gets what the view had
  // The next run builds its own; the view keeps the first until it is handed over.
  ASSERT_EQ(ExecuteJob(c, kJobCompile, hooks), kJobNormalEnd) << rep.AllErrors();
  EXPECT_NE(c.HeadingTree, nullptr);
  EXPECT_EQ(view.HeadingTree, tree);
  EXPECT_EQ(view.HeadingTree->Number, 1);
}

TEST_F(JobsTest, ExternalDefaults) {
  // These values all differ from the defaults, so a field that InitExternalDefaults left alone
  // would be noticed.
  c.NoErrorSoFar = 0;
  c.GraphicsMissing = 1;
  c.PipeWanted = 0;
  c.PipeCreated = 1;
  c.CommandProcessor = "C:\\OS2\\CMD.EXE";
  InitExternalDefaults(c);
  EXPECT_EQ(c.NoErrorSoFar, 1);
  EXPECT_EQ(c.GraphicsMissing, 0);
  EXPECT_EQ(c.PipeWanted, 1);
  EXPECT_EQ(c.PipeCreated, 0);
  EXPECT_EQ(c.CommandProcessor, "/bin/sh");
}

TEST_F(JobsTest, LogFilesAreNamedOnlyByTheCommandLineAndTakeEveryLine) {
  JobLogFiles logs;
  c.MessageLogName = "m.log";
  c.ErrorLogName = "e.log";
  // Names alone create no file; AcceptNames(true) has to come before Open.
  logs.Open(c);  // not while reading the command line
  EXPECT_FALSE(fs::exists("m.log"));
  // This text must be gone at the end, since opening a log starts it afresh and does not append.
  // The temporary stream is closed at the end of the statement, before the log is opened.
  std::ofstream("m.log") << "old content";
  logs.AcceptNames(true);
  logs.Open(c);
  // From here on new names are ignored, so the later Open with "other.log" creates nothing and the
  // lines already written stay in "m.log".
  logs.AcceptNames(false);
  EXPECT_TRUE(logs.IsOpen(false));
  EXPECT_TRUE(logs.IsOpen(true));
  // The first argument chooses the log, true being the error log, and the last one ends the line.
  // "Reading " and "QLP file" therefore become one line with a single CRLF.
  logs.Write(false, "Reading ", false);
  logs.Write(false, "QLP file", true);
  logs.Write(true, "line 3: error", true);
  c.MessageLogName = "other.log";
  logs.Open(c);
  EXPECT_FALSE(fs::exists("other.log"));
  logs.Close();
  // A write after Close leaves the files unchanged, as the exact contents below confirm.
  logs.Write(false, "after the end", true);
  EXPECT_EQ(ReadFile("m.log"), "Reading QLP file\r\n");
  EXPECT_EQ(ReadFile("e.log"), "line 3: error\r\n");

  // A log that cannot be created is reported in the message language.
  for (const int language : {0, 1}) {
    rep.messages.clear();
    c.IniSettings.Language = language;
    // With no name for the message log, the error log is the only one tried, so exactly one
    // message is expected.
    c.MessageLogName.clear();
    c.ErrorLogName = "/nonexistent-quillo-dir/e.log";
    logs.AcceptNames(true);
    logs.Open(c);
    EXPECT_EQ(rep.messages, std::vector<std::string>{language ? "Fehler beim Anlegen der Error-Datei "
                                                                "/nonexistent-quillo-dir/e.log"
                                                              : "error writing Error file "
                                                                "/nonexistent-quillo-dir/e.log"});
  }
}

}  // namespace
