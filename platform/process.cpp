/*
 * Starts programs with fork and exec and turns their ends into `ProgramStatus` values. `Start`
 * does the work for every way of starting; a pipe from the child tells it whether exec succeeded,
 * so a failed start comes back as an errno value in the handle. `WaitProgram` and `PollProgram`
 * reap the process and mark the handle as used up, while `ProgramHasEnded` only looks, which keeps
 * the process number valid for signals. `RunAndCapture` joins these steps: start, read the pipe to
 * its end, then wait.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/paths.h"

namespace platform {

namespace {

// The regular-file test is needed because X_OK also succeeds for a directory, where it means
// permission to search.
bool IsExecutableFile(const std::string& name) {
  struct stat st;
  return ::stat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(name.c_str(), X_OK) == 0;
}

// The field that does not apply keeps its default: a program ended by signal 9 gives `signal` 9
// and `exitCode` -1.
ProgramStatus StatusFromWait(int waitStatus) {
  ProgramStatus status;
  if (WIFEXITED(waitStatus)) {
    status.exitCode = WEXITSTATUS(waitStatus);
  } else if (WIFSIGNALED(waitStatus)) {
    status.signal = WTERMSIG(waitStatus);
  }
  return status;
}

void CloseQuietly(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// Writes the errno value to the start-report pipe and leaves the child.
// Only async-signal-safe calls: the parent may have other threads.
[[noreturn]] void ChildFailed(int reportFd, int error) {
  ssize_t ignored = ::write(reportFd, &error, sizeof error);
  (void)ignored;
  ::_exit(127);
}

// Forks and starts the program as `options` say.
ProgramHandle Start(const std::vector<std::string>& argv, const StartOptions& options) {
  ProgramHandle handle;
  if (argv.empty() || argv[0].empty()) {
    handle.startError = EINVAL;
    return handle;
  }
  // Everything the child needs is prepared here: after fork it may only make
  // async-signal-safe calls.
  std::string program = ToFsPath(argv[0]);
  if (program.find('/') == std::string::npos) {
    std::optional<std::string> found = FindProgramOnPath(program);
    if (!found) {
      handle.startError = ENOENT;
      return handle;
    }
    program = *found;
    // A relative $PATH entry was searched from this process's directory, but the child changes
    // directory before exec. Making the name absolute keeps it on the file that was found. A name
    // given with a separator skips this and is meant relative to the new directory.
    if (program[0] != '/') program = JoinPath(CurrentDirectory(), program);
  }
  std::string dir = ToFsPath(options.workingDir);
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  // The pointers refer to the caller's strings, and the cast only satisfies the signature of
  // `execv`. The program sees `argv[0]` as the caller wrote it, not the resolved name.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);

  int nullFd = -1;
  if (options.nullInput) {
    nullFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nullFd < 0) {
      handle.startError = errno;
      return handle;
    }
  }
  int report[2];
  // Both ends close on exec. That is what lets the parent tell success, an end of file without
  // data, from failure, an errno value.
  if (::pipe2(report, O_CLOEXEC) != 0) {
    handle.startError = errno;
    CloseQuietly(nullFd);
    return handle;
  }

  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(report[0]);
    // A blocked signal mask and an ignored SIGPIPE would survive exec, so both are reset for the
    // new program.
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGPIPE, SIG_DFL);
    if (options.ownProcessGroup && ::setpgid(0, 0) != 0) ChildFailed(report[1], errno);
    if (!dir.empty() && ::chdir(dir.c_str()) != 0) ChildFailed(report[1], errno);
    if (nullFd >= 0 && ::dup2(nullFd, 0) < 0) ChildFailed(report[1], errno);
    if (options.outputFd >= 0 && ::dup2(options.outputFd, 1) < 0) ChildFailed(report[1], errno);
    if (options.errorFd >= 0 && ::dup2(options.errorFd, 2) < 0) ChildFailed(report[1], errno);
    ::execv(program.c_str(), args.data());
    ChildFailed(report[1], errno);
  }
  // `errno` is saved before the closes below can change it. The parent must also give up its write
  // end before reading, or the read would never reach the end of the pipe.
  int forkError = pid < 0 ? errno : 0;
  ::close(report[1]);
  CloseQuietly(nullFd);
  if (pid < 0) {
    ::close(report[0]);
    handle.startError = forkError;
    return handle;
  }
  // The group exists before anyone signals it, whichever side runs first.
  if (options.ownProcessGroup) ::setpgid(pid, pid);
  // The pipe closes without data when exec succeeded.
  int childError = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &childError, sizeof childError);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  // A complete value means that the child failed before or at exec and is exiting. It is reaped
  // here because the caller gets a handle with `pid` -1 and could not wait for it.
  if (n == static_cast<ssize_t>(sizeof childError)) {
    int ignored;
    while (::waitpid(pid, &ignored, 0) < 0 && errno == EINTR) {
    }
    handle.startError = childError != 0 ? childError : ENOEXEC;
    return handle;
  }
  handle.pid = pid;
  handle.ownGroup = options.ownProcessGroup;
  return handle;
}

}  // namespace

ProgramHandle StartProgram(const std::vector<std::string>& argv, std::string_view workingDir) {
  StartOptions options;
  options.workingDir = std::string(workingDir);
  return Start(argv, options);
}

ProgramHandle StartProgramWith(const std::vector<std::string>& argv, const StartOptions& options) {
  return Start(argv, options);
}

bool ProgramHasEnded(const ProgramHandle& program) {
  if (!program.Started()) return true;
  // With WNOHANG `waitid` also returns 0 while the program runs, and `si_pid` then stays 0; the
  // zeroed structure makes the two cases distinguishable. WNOWAIT leaves the ended program to be
  // reaped later.
  siginfo_t info{};
  int r;
  do {
    r = ::waitid(P_PID, static_cast<id_t>(program.pid), &info, WEXITED | WNOHANG | WNOWAIT);
  } while (r < 0 && errno == EINTR);
  // An error, such as no such child, counts as ended, so that a loop polling this comes to an end.
  return r < 0 || info.si_pid == program.pid;
}

bool SignalProgramGroup(const ProgramHandle& program, int signal) {
  if (!program.Started() || !program.ownGroup) return false;
  // A negative number addresses a group, and the group's number is the `pid` of its leader.
  return ::kill(-program.pid, signal) == 0;
}

ProgramStatus StopProgramGroup(ProgramHandle& program, int graceMs) {
  if (program.Started()) {
    // The program is not waited for before the end, so its number and that
    // of its group are still its own.
    auto send = [&program](int signal) {
      // Without a group of its own, or when signalling the group fails, only the program itself
      // gets the signal.
      if (!SignalProgramGroup(program, signal)) ::kill(program.pid, signal);
    };
    send(SIGTERM);
    // Looks every 10 ms: `graceMs` 25 allows three sleeps, about 30 ms, and 0 goes straight to
    // SIGKILL.
    for (int waited = 0; waited < graceMs && !ProgramHasEnded(program); waited += 10) ::usleep(10 * 1000);
    send(SIGKILL);
  }
  return WaitProgram(program);
}

ProgramStatus WaitProgram(ProgramHandle& program) {
  ProgramStatus status;
  if (!program.Started()) {
    // The value is never 0, so a status for an unstarted handle cannot look like a started
    // program.
    status.startError = program.startError != 0 ? program.startError : EINVAL;
    return status;
  }
  int waitStatus = 0;
  pid_t r;
  do {
    r = ::waitpid(program.pid, &waitStatus, 0);
  } while (r < 0 && errno == EINTR);
  // The system may reuse the number once the program is reaped, so the handle forgets it and later
  // signals through it do nothing.
  program.pid = -1;
  program.startError = EINVAL;  // waited for
  if (r < 0) {
    status.startError = errno;
    return status;
  }
  return StatusFromWait(waitStatus);
}

std::optional<ProgramStatus> PollProgram(ProgramHandle& program) {
  if (!program.Started()) return WaitProgram(program);
  int waitStatus = 0;
  pid_t r;
  do {
    r = ::waitpid(program.pid, &waitStatus, WNOHANG);
  } while (r < 0 && errno == EINTR);
  // The handle is left as it was, so the caller can poll again.
  if (r == 0) return std::nullopt;
  program.pid = -1;
  program.startError = EINVAL;
  if (r < 0) {
    ProgramStatus status;
    status.startError = errno;
    return status;
  }
  return StatusFromWait(waitStatus);
}

ProgramStatus RunAndCapture(const std::vector<std::string>& argv, std::string_view workingDir,
                            const std::function<void(std::string_view line)>& onLine) {
  int output[2];
  if (::pipe2(output, O_CLOEXEC) != 0) {
    ProgramStatus status;
    status.startError = errno;
    return status;
  }
  StartOptions options;
  options.workingDir = std::string(workingDir);
  options.nullInput = true;
  options.outputFd = output[1];
  options.errorFd = output[1];
  // The write end is closed right after the start; while this process held it, the read loop below
  // would not see the end of the output.
  ProgramHandle program = Start(argv, options);
  ::close(output[1]);
  if (!program.Started()) {
    ::close(output[0]);
    return WaitProgram(program);
  }

  std::string pending;
  auto deliver = [&](std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Without a callback the output is still read, so that the program does not block on a full
    // pipe.
    if (onLine) onLine(line);
  };
  char chunk[4096];
  for (;;) {
    ssize_t n = ::read(output[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pending.append(chunk, static_cast<std::size_t>(n));
    std::size_t start = 0;
    // An unfinished line stays in `pending` for the next chunk: "ab\ncd" delivers "ab" and keeps
    // "cd", and a following "\n" delivers "cd". The delivered view is valid only during the call,
    // because `pending` is changed afterwards.
    for (std::size_t lf; (lf = pending.find('\n', start)) != std::string::npos; start = lf + 1) {
      deliver(std::string_view(pending).substr(start, lf - start));
    }
    pending.erase(0, start);
  }
  ::close(output[0]);
  if (!pending.empty()) deliver(pending);
  return WaitProgram(program);
}

std::optional<std::string> FindProgramOnPath(std::string_view name) {
  std::string program = ToFsPath(name);
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    if (IsExecutableFile(program)) return program;
    return std::nullopt;
  }
  const char* env = std::getenv("PATH");
  std::string_view path = env != nullptr ? env : "/usr/local/bin:/usr/bin:/bin";
  for (;;) {
    std::size_t colon = path.find(':');
    // Without a colon `substr` takes the rest. "/a::/b" gives "/a", the current directory and
    // "/b", and the first match wins.
    std::string_view dir = path.substr(0, colon);
    std::string candidate = JoinPath(dir.empty() ? std::string_view(".") : dir, program);
    if (IsExecutableFile(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    path.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

}  // namespace platform
