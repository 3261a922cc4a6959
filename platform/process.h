// Starting other programs.
//
// A program is always started with an argument vector: argv[0] is the program,
// the other elements reach it unchanged, one argument each.  No shell parses
// anything; to run a command line, start the command processor with it
// (`{kDefaultCommandProcessor, "-c", line}`).  No ".EXE" or other extension is
// added to a program name.
//
// A program name with a "/" (or "\") is taken as a file name, relative to the
// working directory of the new program; one without is looked up on $PATH
// (`FindProgramOnPath`).  A program that cannot be started (not found, not
// executable, working directory missing) is reported by `StartProgram` with
// the errno value, not as an exit code.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io_status.h"

namespace platform {

// The command processor that runs command lines and command files.
inline constexpr std::string_view kDefaultCommandProcessor = "/bin/sh";

// How a program ended.
struct ProgramStatus {
  int startError = 0;  // errno value when the program could not be started
  int exitCode = -1;   // its exit code when it ended by itself, else -1
  int signal = 0;      // the signal that ended it, else 0

  bool Started() const { return startError == 0; }
  bool Succeeded() const { return startError == 0 && signal == 0 && exitCode == 0; }
};

// A started program.  It must be waited for (`WaitProgram`, or `PollProgram`
// until it reports the end), or it stays behind as a finished process entry.
struct ProgramHandle {
  pid_t pid = -1;
  int startError = 0;  // errno value when the start failed; then pid is -1
  bool ownGroup = false;  // it leads a process group of its own

  bool Started() const { return pid > 0; }
};

// Starts `argv[0]` with the arguments `argv` in `workingDir` (the current
// directory when empty).  Standard input, output and error are this program's.
ProgramHandle StartProgram(const std::vector<std::string>& argv, std::string_view workingDir = {});

// How `StartProgramWith` sets up the new program.
struct StartOptions {
  std::string workingDir;  // the current directory when empty
  // The program leads a process group of its own, so that it can be stopped
  // together with the programs it starts (`StopProgramGroup`).
  bool ownProcessGroup = false;
  // Standard input from /dev/null instead of this program's.
  bool nullInput = false;
  // Where its standard output and error go; -1 keeps this program's.
  int outputFd = -1;
  int errorFd = -1;
};
ProgramHandle StartProgramWith(const std::vector<std::string>& argv, const StartOptions& options);

// True when the started program has ended.  It is not waited for: until
// `WaitProgram` its number, and that of its process group, stay its own, so
// that a signal to the group cannot reach a program started later by others.
bool ProgramHasEnded(const ProgramHandle& program);

// Sends `signal` to the process group of a program started with
// `ownProcessGroup` that has not been waited for; false otherwise.
bool SignalProgramGroup(const ProgramHandle& program, int signal);

// Stops a started program, and with `ownProcessGroup` everything in its
// group: SIGTERM, then SIGKILL for what is left once the program has ended or
// `graceMs` have passed; then waits for the program.
ProgramStatus StopProgramGroup(ProgramHandle& program, int graceMs);

// Waits until the program ends.  A handle that was not started gives its
// start error; a handle waited for already gives EINVAL as start error.
ProgramStatus WaitProgram(ProgramHandle& program);

// The program's status when it has ended (reaped then, as by `WaitProgram`);
// nothing while it still runs.
std::optional<ProgramStatus> PollProgram(ProgramHandle& program);

// Runs the program to its end with standard input from /dev/null and both
// standard output and standard error into one pipe, and hands every line of
// it, in the order written, to `onLine` (without its LF, and without a CR
// before it).  A last line without LF is handed over too.  The call returns
// when the program has ended and the pipe is closed (programs it left running
// in the background keep it open).
ProgramStatus RunAndCapture(const std::vector<std::string>& argv, std::string_view workingDir,
                            const std::function<void(std::string_view line)>& onLine);

// The file that `name` starts: a name with a separator is checked as it
// stands (in Linux form); a bare name is searched in the directories of $PATH
// (an empty entry is the current directory).  Only executable regular files
// count.  Nothing when there is none.
std::optional<std::string> FindProgramOnPath(std::string_view name);

}  // namespace platform
