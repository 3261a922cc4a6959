// The job dispatcher: every piece of compiler work runs as a numbered job.
//
// This part holds no window code, so that the headless driver runs the same
// jobs as the main window.  What a job needs of the windows (dialogs, the
// project refresh, the bodies of the jobs that later parts of the environment
// supply) comes in through `JobHooks`.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Core;

// Job codes: the first parameter of the main window's command message when it
// is not a command code.
enum JobCode : int {
  kJobLoadProject = 2,
  kJobStartup = 3,
  kJobCompile = 4,
  kJobAnalyse = 5,
  kJobReloadIni = 6,
  kJobSecondCompiler = 7,
  kJobViewResult = 8,
  kJobReverseConvert = 9,
  kJobBuildHelp = 10,
  kJobUpload = 11,
};

// A job that left through an exception other than the job stop ends with
// this code after an error line; it is no code of the compiler's own.
constexpr std::int32_t kJobInternalError = 90;

// What the jobs use of their surroundings.  Every member may be empty.
struct JobHooks {
  // The program's arguments without its own name: job 3 interprets them.
  std::vector<std::string> Arguments;

  // Reads the project named by `ProjectFileName` (sets `ProjectLoaded`).
  std::function<void(Core&)> ReadProjectFile;
  // After a project was read and `ProjectLoaded` is set: program-path
  // snapshot, settings file, captions, source list, menus.
  std::function<void(Core&)> AfterProjectLoad;

  // Bodies of the jobs 4 to 11, indexed by job code.
  std::array<std::function<void(Core&)>, kJobUpload + 1> JobBodies{};

  // Posts a command message (code, argument) to the main window.
  std::function<void(int, int)> PostCommand;
  // Shows an error message as a dialog of the window side; without it the
  // text goes to the errors output.
  std::function<void(const std::string&)> ShowError;
};

// Runs one job: the job's own steps, without its end.  A stop inside unwinds
// with `JobStop`.
void RunJob(Core& c, int jobCode, JobHooks& hooks);

// Runs one job and ends it exactly once: after `RunJob` the reporter's
// `JobFinished(1)`; a stop inside the job ends it with its own code.  Returns
// the job-end code.  Never throws.
std::int32_t ExecuteJob(Core& c, int jobCode, JobHooks& hooks);

// The body of job 2, also used by job 3: reads the project, shows the target
// name and, when the project was read, refreshes after the load.
void LoadProjectJob(Core& c, JobHooks& hooks);

// Changes the current directory to `dir` (either separator; a directory that
// does not exist under its exact name is looked up without regard to letter
// case).  On success `CurrentDirectory` := dir; on failure the error is shown
// and `CurrentDirectory` keeps its value.  Returns whether it succeeded.
bool ChangeDirectory(Core& c, JobHooks& hooks, std::string_view dir);

// The defaults of the external-program runner, set once at start-up.
void InitExternalDefaults(Core& c);

// Creates (empties) the log files named by "/messages:" and "/errors:"; a
// file that cannot be created is reported to the messages and the job goes on.
void CreateLogFiles(Core& c);

// The notice the window shows when the command line names nothing to do.
std::string_view NothingToDoNotice(const Core& c);
