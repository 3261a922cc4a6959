// The job dispatcher without windows: which job runs what, the one end of a
// job, the start-up job's change into the project's directory, the defaults
// of the program runner and the log files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "gui/jobs.h"
#include "tests/support/recording_reporter.h"

namespace fs = std::filesystem;

namespace {

class JobsTest : public ::testing::Test {
 protected:
  JobsTest() : rep(c) {
    InitCoreUnit(c);
    InitExternalDefaults(c);
    start = fs::current_path();
    char pattern[] = "/tmp/quillo-jobs-XXXXXX";
    tmp = mkdtemp(pattern);
  }
  ~JobsTest() override {
    fs::current_path(start);
    std::error_code ignored;
    fs::remove_all(tmp, ignored);
  }

  Core c;
  RecordingReporter rep;
  JobHooks hooks;
  fs::path start;
  fs::path tmp;
};

constexpr const char* kNotYet = "Quillo cannot do this yet.";

TEST_F(JobsTest, EachJobCodeRunsItsBodyOrEndsEmpty) {
  struct Case {
    int code;
    bool projectLoaded;
    bool notice;  // the job's body is not there yet
  };
  const Case cases[] = {
      {-1, false, false}, {0, false, false},  {1, false, false},  {12, false, false}, {255, false, false},
      {4, false, false},  {7, false, false},  {8, false, false},  {4, true, true},    {7, true, true},
      {8, true, true},    {5, false, true},   {6, false, true},   {9, false, true},   {10, false, true},
      {11, false, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.code);
    rep.messages.clear();
    rep.jobEnds.clear();
    c.ProjectLoaded = test.projectLoaded;
    EXPECT_EQ(ExecuteJob(c, test.code, hooks), kJobNormalEnd);
    EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{kJobNormalEnd});
    EXPECT_EQ(rep.MessagesContain(kNotYet), test.notice);
  }
  // A body that is there runs instead of the notice.
  int runs = 0;
  hooks.JobBodies[kJobAnalyse] = [&](Core&) { ++runs; };
  rep.messages.clear();
  EXPECT_EQ(ExecuteJob(c, kJobAnalyse, hooks), kJobNormalEnd);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(rep.MessagesContain(kNotYet));
}

TEST_F(JobsTest, AJobEndsExactlyOnce) {
  struct Case {
    const char* what;
    std::function<void(Core&)> body;
    std::int32_t code;
    const char* error;
  };
  const Case cases[] = {
      {"normal end", [](Core&) {}, kJobNormalEnd, nullptr},
      {"stop inside", [](Core& core) {
         Report(core, "Quelldatei fehlt", "source missing", true);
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
    hooks.JobBodies[kJobUpload] = [&](Core& core) {
      test.body(core);
      afterStop = true;
    };
    EXPECT_EQ(ExecuteJob(c, kJobUpload, hooks), test.code);
    EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{test.code});
    EXPECT_EQ(afterStop, test.code == kJobNormalEnd);
    if (test.error) {
      EXPECT_TRUE(rep.ErrorsContain(test.error)) << rep.AllErrors();
    }
  }
}

TEST_F(JobsTest, StartupJobEntersTheProjectDirectory) {
  fs::create_directories(tmp / "Proj Dir");
  const fs::path projectDir = fs::canonical(tmp / "Proj Dir");
  fs::current_path(tmp);
  struct Case {
    std::string argument;
    fs::path directory;     // current directory when the project is read
    std::string current;    // CurrentDirectory afterwards ("" unchanged)
    bool refused;
  };
  // The project name is lower-cased by the command line; the directory is
  // found again without regard to letter case.
  const std::string absolute = (tmp / "Proj Dir" / "Manual.QLP").string();
  std::string absoluteLower = absolute;
  for (char& ch : absoluteLower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  const Case cases[] = {
      {absolute, projectDir, absoluteLower.substr(0, absoluteLower.size() - 11), false},
      {"Proj Dir\\Manual.qlp", projectDir, "proj dir", false},
      {"\"Proj Dir/manual.qlp\"", projectDir, "proj dir", false},
      {"manual.qlp", fs::canonical(tmp), "", false},
      {"nowhere/manual.qlp", fs::canonical(tmp), "", true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.argument);
    fs::current_path(tmp);
    c.CurrentDirectory.clear();
    rep.errors.clear();
    fs::path seenDirectory;
    std::string seenName;
    hooks.Arguments = {test.argument};
    hooks.ReadProjectFile = [&](Core& core) {
      seenDirectory = fs::current_path();
      seenName = core.ProjectFileName;
    };
    EXPECT_EQ(ExecuteJob(c, kJobStartup, hooks), kJobNormalEnd);
    EXPECT_EQ(seenDirectory, test.directory);
    EXPECT_EQ(seenName, "manual.qlp");
    EXPECT_EQ(c.CurrentDirectory, test.current);
    EXPECT_EQ(rep.ErrorsContain("Cannot change to directory nowhere"), test.refused) << rep.AllErrors();
  }
}

TEST_F(JobsTest, ProjectLoadShowsTheTargetAndRefreshesOnlyWhenRead) {
  std::vector<std::pair<int, int>> posted;
  int refreshes = 0;
  hooks.PostCommand = [&](int code, int argument) { posted.emplace_back(code, argument); };
  hooks.AfterProjectLoad = [&](Core&) { ++refreshes; };
  for (const bool found : {true, false}) {
    SCOPED_TRACE(found);
    posted.clear();
    refreshes = 0;
    hooks.ReadProjectFile = [found](Core& core) {
      core.ProjectLoaded = found;
      core.TargetCode = kCodeIpf;
    };
    hooks.Arguments = {"x.qlp"};
    EXPECT_EQ(ExecuteJob(c, kJobStartup, hooks), kJobNormalEnd);
    EXPECT_EQ(posted, (std::vector<std::pair<int, int>>{{123, kCodeIpf}}));
    EXPECT_EQ(refreshes, found ? 1 : 0);
  }
  // Job 2 reads the project without the command line.
  posted.clear();
  c.ProjectFileName = "y.qlp";
  hooks.Arguments = {"/q"};
  c.Quiet = 0;
  EXPECT_EQ(ExecuteJob(c, kJobLoadProject, hooks), kJobNormalEnd);
  EXPECT_EQ(posted.size(), 1u);
  EXPECT_EQ(c.Quiet, 0);
}

TEST_F(JobsTest, WithoutAProjectReaderTheStartupJobSaysSoAndEndsNormally) {
  hooks.Arguments = {"manual.qlp"};
  EXPECT_EQ(ExecuteJob(c, kJobStartup, hooks), kJobNormalEnd);
  EXPECT_TRUE(rep.MessagesContain("Quillo cannot read project files yet: manual.qlp"));
  EXPECT_EQ(c.ProjectLoaded, 0);
  EXPECT_EQ(rep.nothingToDo, 0);
}

TEST_F(JobsTest, ExternalDefaults) {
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

TEST_F(JobsTest, LogFilesAreCreatedEmptyAndFailuresReported) {
  const std::string messages = (tmp / "m.log").string();
  {
    std::ofstream old(messages);
    old << "old content";
  }
  struct Case {
    int language;
    const char* text;
  };
  const Case cases[] = {
      {0, "error writing Error file /nonexistent-quillo-dir/e.log"},
      {1, "Fehler beim Anlegen der Error-Datei /nonexistent-quillo-dir/e.log"},
  };
  for (const Case& test : cases) {
    rep.messages.clear();
    c.IniSettings.Language = test.language;
    c.MessageLogName = messages;
    c.ErrorLogName = "/nonexistent-quillo-dir/e.log";
    CreateLogFiles(c);
    EXPECT_EQ(rep.messages, std::vector<std::string>{test.text});
    EXPECT_EQ(fs::file_size(messages), 0u);
  }
  rep.messages.clear();
  c.MessageLogName.clear();
  c.ErrorLogName.clear();
  CreateLogFiles(c);
  EXPECT_TRUE(rep.messages.empty());
}

}  // namespace
