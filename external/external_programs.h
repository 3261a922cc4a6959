// What the runs of external programs share: the state of the target's help
// compiler and of the viewers over a run of Quillo, what they ask of the
// windows, and the messages about programs that cannot be started.
//
// The target's help compiler (external/second_compiler.h) and the viewers
// (external/viewers.h) are started with an argument vector, never through a
// command line.  No window code: questions and boxes go through
// `ExternalCalls`.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "external/project_programs.h"
#include "platform/process.h"

struct Core;

// What the runs ask of the windows.  Either may be empty.
struct ExternalCalls {
  // A yes/no question (code page 850 text); the answer.  Without it: No.
  std::function<bool(const std::string& question)> AskYesNo;
  // An error box; without it the text goes to the errors output.
  std::function<void(const std::string& text)> ShowError;
};

// The viewers and browsers that views started and that may still be open,
// so that the next view closes them, and nothing that Quillo did not start.
// Safe to use from any thread.
class StartedViewers {
 public:
  StartedViewers() = default;
  ~StartedViewers();
  StartedViewers(const StartedViewers&) = delete;
  StartedViewers& operator=(const StartedViewers&) = delete;

  void Add(platform::ProgramHandle viewer);
  // Asks every viewer that was started and the programs of its process group
  // to end (SIGTERM), waits up to `waitMs` while one still runs, and forgets
  // those that ended.  True when one was still running.
  bool CloseAll(int waitMs);
  // The viewers not yet forgotten.
  std::size_t Count() const;

 private:
  mutable std::mutex mutex_;
  std::vector<platform::ProgramHandle> viewers_;
};

// The state of the external-program side over a run of Quillo.
struct ExternalPrograms {
  std::mutex Mutex;  // guards the four fields below
  // The file the last compiler run or view was about (absolute).
  std::string CompiledName;
  // The program the last compiler run started and its arguments.
  std::string ExternalProgram;
  std::vector<std::string> ExternalArguments;
  // The working directory of that run.
  std::string ExternalDirectory;

  ProgramAgreements Agreements;
  StartedViewers Viewers;
};

// Shows an error as a box, or, without one, on the errors output.
void ShowExternalError(Core& c, const ExternalCalls& calls, const std::string& text);

// The error line of a program that could not be started: for a missing file
// "Program X not found. Please check the correct filename (View - Program
// settings - "View" or "2nd Cmp")", otherwise the system's reason.  Clears
// `JobSucceeded` and `ExternalStarted`.
void ReportProgramNotStarted(Core& c, const std::string& program, int startError);

// The error line of a program from a project that the user did not allow.
void ReportProgramRefused(Core& c, const std::string& program);
