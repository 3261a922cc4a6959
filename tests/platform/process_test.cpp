/*
 * Starts real programs and checks how they are run, waited for and stopped. RunAndCapture runs a
 * program to its end and hands over its output line by line, while StartProgram returns a handle
 * that is later polled, waited for or stopped. A failure to start is reported in startError, in
 * the handle and in the status alike, and is kept apart from the exit code of a program that ran.
 * Waiting uses the handle up: afterwards it no longer counts as started.
 */
#include "platform/process.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <csignal>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

struct Captured {
  ProgramStatus status;
  std::vector<std::string> lines;
};

Captured Capture(const std::vector<std::string>& argv, std::string_view dir = {}) {
  Captured result;
  // The callback gets a view that does not own its text, so each line is copied into a string.
  result.status = RunAndCapture(argv, dir, [&](std::string_view line) { result.lines.emplace_back(line); });
  return result;
}

const std::string kSh(kDefaultCommandProcessor);

// Standard output and standard error arrive in one list in the order written. A carriage return
// before the line feed is dropped, empty lines are kept, and a last line without an end still
// counts. A nonzero exit code is not a start failure.
TEST(Process, RunAndCaptureCollectsOutputAndErrorsInOrder) {
  struct Case {
    std::vector<std::string> argv;
    std::vector<std::string> lines;
    int exitCode;
  } cases[] = {
      {{kSh, "-c", "echo a; echo b >&2; echo c"}, {"a", "b", "c"}, 0},
      {{kSh, "-c", "printf 'dos\\r\\nlast'"}, {"dos", "last"}, 0},
      {{kSh, "-c", "printf '\\n\\nx\\n'"}, {"", "", "x"}, 0},
      {{kSh, "-c", "exit 3"}, {}, 3},
      {{"sh", "-c", "echo found on PATH"}, {"found on PATH"}, 0},
      {{"cat"}, {}, 0},  // standard input is empty, not this program's
  };
  for (const Case& c : cases) {
    Captured got = Capture(c.argv);
    EXPECT_TRUE(got.status.Started()) << c.argv.back();
    EXPECT_EQ(got.status.exitCode, c.exitCode) << c.argv.back();
    EXPECT_EQ(got.lines, c.lines) << c.argv.back();
  }
}

TEST(Process, ArgumentsReachTheProgramUnchanged) {
  const std::vector<std::string> args = {
      "two words",
      "\"double\" and 'single' quotes",
      "$HOME `date` ; | & > *",
      "",
      "back\\slash",
  };
  // The shell takes the first argument after the script as $0, so "sh" fills that place and "$@"
  // begins with the first tested argument. The brackets make the empty argument visible as "[]".
  std::vector<std::string> argv = {kSh, "-c", "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done", "sh"};
  argv.insert(argv.end(), args.begin(), args.end());
  Captured got = Capture(argv);
  ASSERT_TRUE(got.status.Succeeded());
  std::vector<std::string> expected;
  for (const std::string& a : args) expected.push_back("[" + a + "]");
  EXPECT_EQ(got.lines, expected);
}

TEST(Process, WorkingDirectory) {
  TempDir tmp;
  tmp.WriteFile("here.txt", "");
  Captured got = Capture({kSh, "-c", "ls"}, tmp.Path());
  EXPECT_EQ(got.lines, std::vector<std::string>{"here.txt"});

  // A program name with a separator is relative to the working directory.
  tmp.WriteFile("tool.sh", "#!/bin/sh\necho tool ran\n");
  ASSERT_EQ(::chmod((tmp / "tool.sh").c_str(), 0755), 0);
  got = Capture({"./tool.sh"}, tmp.Path());
  EXPECT_EQ(got.lines, std::vector<std::string>{"tool ran"});
  // A backslash in the program name counts as a separator too.
  got = Capture({".\\tool.sh"}, tmp.Path());
  EXPECT_EQ(got.lines, std::vector<std::string>{"tool ran"});

  got = Capture({kSh, "-c", "true"}, tmp / "missing");
  // The shell itself exists, so ENOENT comes from the missing working directory: failing to enter
  // it counts as a start failure.
  EXPECT_EQ(got.status.startError, ENOENT);
}

TEST(Process, StartFailuresAreReportedNotRun) {
  TempDir tmp;
  tmp.WriteFile("plain.txt", "not a program");
  struct Case {
    std::vector<std::string> argv;
    int error;
  } cases[] = {
      {{}, EINVAL},
      {{""}, EINVAL},
      {{"quillo-no-such-program"}, ENOENT},
      {{"QUILLO-NO-SUCH-PROGRAM.EXE"}, ENOENT},
      {{tmp / "missing"}, ENOENT},
      {{tmp / "plain.txt"}, EACCES},
  };
  for (const Case& c : cases) {
    Captured got = Capture(c.argv);
    EXPECT_FALSE(got.status.Started());
    EXPECT_EQ(got.status.startError, c.error) << (c.argv.empty() ? "(empty)" : c.argv[0]);
    EXPECT_TRUE(got.lines.empty());
    ProgramHandle h = StartProgram(c.argv);
    EXPECT_FALSE(h.Started());
    EXPECT_EQ(h.startError, c.error);
    // Waiting on a handle that never started returns at once with the error of the start.
    EXPECT_EQ(WaitProgram(h).startError, c.error);
  }
}

TEST(Process, StartWaitAndPoll) {
  TempDir tmp;
  ProgramHandle h = StartProgram({kSh, "-c", "echo x > out.txt; exit 5"}, tmp.Path());
  ASSERT_TRUE(h.Started());
  ProgramStatus s = WaitProgram(h);
  EXPECT_EQ(s.exitCode, 5);
  EXPECT_FALSE(s.Succeeded());
  EXPECT_TRUE(FileExists(tmp / "out.txt"));
  // The wait clears the handle, so a second wait gives EINVAL and cannot touch another process
  // that has since been given the same number.
  EXPECT_FALSE(h.Started());
  EXPECT_EQ(WaitProgram(h).startError, EINVAL);  // not twice

  ProgramHandle slow = StartProgram({"sleep", "30"});
  ASSERT_TRUE(slow.Started());
  // Polling a running program returns nullopt and does not block for the 30 seconds.
  EXPECT_FALSE(PollProgram(slow).has_value());
  ASSERT_EQ(::kill(slow.pid, SIGTERM), 0);
  ProgramStatus killed = WaitProgram(slow);
  EXPECT_EQ(killed.signal, SIGTERM);
  // A program ended by a signal has no exit code: the status holds the signal number and -1.
  EXPECT_EQ(killed.exitCode, -1);

  ProgramHandle quick = StartProgram({"true"});
  std::optional<ProgramStatus> done;
  // Up to 5000 polls with 1 ms between them give the program about five seconds to end.
  for (int i = 0; i < 5000 && !done; ++i) {
    done = PollProgram(quick);
    if (!done) ::usleep(1000);
  }
  ASSERT_TRUE(done.has_value());
  EXPECT_TRUE(done->Succeeded());
}

TEST(Process, FindProgramOnPath) {
  TempDir tmp;
  tmp.WriteFile("bin/mytool", "#!/bin/sh\n");
  tmp.WriteFile("bin/notexec", "");
  ASSERT_EQ(::chmod((tmp / "bin/mytool").c_str(), 0755), 0);
  const char* oldPath = std::getenv("PATH");
  // Copied because the setenv below may make the pointer from getenv invalid.
  std::string saved = oldPath ? oldPath : "";
  ::setenv("PATH", ("/nonexistent::" + tmp.Path() + "/bin").c_str(), 1);
  // The missing directory and the empty entry that come first in PATH do not stop the search.
  EXPECT_EQ(FindProgramOnPath("mytool"), tmp / "bin/mytool");
  EXPECT_EQ(FindProgramOnPath("notexec"), std::nullopt);
  EXPECT_EQ(FindProgramOnPath("mytool.exe"), std::nullopt);  // no extension guessing
  EXPECT_EQ(FindProgramOnPath(""), std::nullopt);
  ::setenv("PATH", saved.c_str(), 1);
  // A name with a separator is checked as it stands, without PATH, and backslashes in it are
  // turned.
  EXPECT_EQ(FindProgramOnPath(tmp / "bin/mytool"), tmp / "bin/mytool");
  EXPECT_EQ(FindProgramOnPath(tmp.Path() + "\\bin\\mytool"), tmp / "bin/mytool");
  // A directory usually has execute permission too, but it is not a program.
  EXPECT_EQ(FindProgramOnPath(tmp / "bin"), std::nullopt);
  EXPECT_EQ(FindProgramOnPath(kDefaultCommandProcessor), "/bin/sh");
}

TEST(Process, AProgramInAGroupOfItsOwnEndsWithEverythingItStarted) {
  TempDir tmp;
  // The program's child writes its number and goes on; the program waits.
  ProgramHandle leader;
  {
    StartOptions options;
    options.ownProcessGroup = true;
    options.nullInput = true;
    // A signal ignored by the shell stays ignored in the programs it starts, so neither the shell
    // nor its sleep ends on SIGTERM. "$!" is the process number of the sleep.
    leader = StartProgramWith({kSh, "-c", "trap '' TERM; sleep 30 & echo $! > " + (tmp / "child") + "; wait"}, options);
  }
  ASSERT_TRUE(leader.Started());
  std::string child;
  // The shell creates the file before echo fills it, so the loop waits for content and not just
  // for the file, for about five seconds at most.
  for (int i = 0; i < 500 && (child = ReadFile(tmp / "child")).empty(); ++i) ::usleep(10 * 1000);
  ASSERT_FALSE(child.empty());
  EXPECT_FALSE(ProgramHasEnded(leader));
  // The leader ignores SIGTERM: SIGKILL follows after the grace.
  const ProgramStatus status = StopProgramGroup(leader, 50);
  EXPECT_EQ(status.signal, SIGKILL);
  EXPECT_FALSE(leader.Started());
  bool childGone = false;
  for (int i = 0; i < 200 && !childGone; ++i) {
    const std::string stat = ReadFile("/proc/" + std::to_string(std::stoi(child)) + "/stat");
    // Once its parent is dead, the child may stay a zombie until another process reaps it, so
    // state Z after the name in parentheses counts as gone, just like a missing stat file. stoi
    // drops the line end after the number.
    childGone = stat.empty() || stat.find(") Z") != std::string::npos;
    if (!childGone) ::usleep(10 * 1000);
  }
  EXPECT_TRUE(childGone);
}

// ProgramHasEnded only looks and leaves the exit status in place, so the later wait still gets the
// 4. After that wait the handle has no group left to signal; signal 0 would send nothing and only
// test that the target exists.
TEST(Process, AnEndedProgramStaysItsOwnUntilWaitedFor) {
  ProgramHandle quick = StartProgram({kSh, "-c", "exit 4"});
  ASSERT_TRUE(quick.Started());
  for (int i = 0; i < 5000 && !ProgramHasEnded(quick); ++i) ::usleep(1000);
  EXPECT_TRUE(ProgramHasEnded(quick));
  EXPECT_TRUE(ProgramHasEnded(quick));  // asking twice reaps nothing
  EXPECT_EQ(WaitProgram(quick).exitCode, 4);
  EXPECT_FALSE(SignalProgramGroup(quick, 0));
}

}  // namespace
