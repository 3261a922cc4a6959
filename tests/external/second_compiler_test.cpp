// The target's help compiler: fake compilers (small shell scripts) that
// print in every manner, fail, are missing or say nothing until stopped;
// what reaches the messages and how the job ends; the argument vector and
// the working directory; the compiled file's name; the question before a
// program that a project named.  (The real HTML Help compile of the example
// through chmcmd from the compile job: tests/gui/job_services_test.cpp.)
#include "external/second_compiler.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/core_state.h"
#include "external/program_entries.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace fs = std::filesystem;

namespace {

// The compiler's output as the window shows it: the messages after the
// "Executing" line, split at each CR.  An LF never reaches the reporter; the
// output ends with a line end.
std::vector<std::string> CompilerLines(const RecordingReporter& rep) {
  std::vector<std::string> lines;
  const std::string all = rep.AllMessages();
  std::string line;
  for (char ch : all.substr(all.find('\n') + 1)) {
    if (ch == '\n') ADD_FAILURE() << "an LF reached the reporter";
    if (ch == '\r') {
      if (!line.empty()) lines.push_back(line);
      line.clear();
    } else {
      line += ch;
    }
  }
  EXPECT_TRUE(line.empty()) << "the output ends without a line end: " << line;
  return lines;
}

// True when the process `pid` has ended (it may wait to be reaped).
bool ProcessGone(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  if (stat.empty()) return true;
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// An HTML Help project in "pages/" of a temporary directory, and the
// compiler entry pointing at a fake compiler script.
class SecondCompilerTest : public ::testing::Test, public TestCore {
 protected:
  SecondCompilerTest() {
    c.TargetFlags.TargetHtml = 1;
    c.TargetFlags.TargetHtmlHelp = 1;
    c.MainSourceName = "doc.txt";
    dir.WriteFile("doc.txt", "");
    c.HhpFileName = "pages\\doc.hhp";
    dir.WriteFile("pages/doc.hhp", "[OPTIONS]\r\n");
  }

  // Writes an executable script and makes it the HTML Help compiler.
  std::string Compiler(const std::string& body, const std::string& name = "fakecomp") {
    const std::string file = dir.WriteFile(name, "#!/bin/sh\n" + body + "\n");
    ::chmod(file.c_str(), 0755);
    c.ProgramPaths->Paths[kHtmlHelpCompiler] = file;
    return file;
  }

  std::int32_t Run() {
    return RunAsJob(c, [&] { RunSecondCompiler(c, programs, calls); });
  }

  TempDir dir;
  ScopedCurrentDir cwd{dir.Path()};
  ExternalPrograms programs;
  ExternalCalls calls;
};

TEST_F(SecondCompilerTest, FakeCompilersReachTheMessagesAndEndTheJobAsTheyEnd) {
  const std::string longLine(2000, 'x');
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> lines;
    std::int32_t endCode;
    Byte started;                 // ExternalStarted afterwards: a viewer may start
    std::vector<std::string> errors;  // parts of the errors output, in order
  } cases[] = {
      {"CR LF and LF lines", "printf 'one\\r\\ntwo\\nthree\\r\\n\\r\\nfour'", {"one", "two", "three", "four"},
       kJobNormalEnd, 1, {}},
      {"2,000 bytes without a line end", "head -c 2000 /dev/zero | tr '\\000' x", {longLine}, kJobNormalEnd, 1, {}},
      {"standard error", "echo out; echo warning >&2", {"out", "warning"}, kJobNormalEnd, 1, {}},
      {"exit status 3", "echo compiling; echo 'fatal: no pages' >&2; exit 3", {"compiling", "fatal: no pages"},
       kJobNormalEnd, 0, {"ended with status 3.", "fatal: no pages"}},
      {"a signal", "kill -9 $$", {}, kJobNormalEnd, 0, {"was ended by signal 9."}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    RecordingReporter fresh(c);
    const std::string compiler = Compiler(k.script);
    c.JobSucceeded = 1;
    EXPECT_EQ(Run(), k.endCode);
    EXPECT_EQ(c.ExternalStarted, k.started);
    EXPECT_EQ(c.JobSucceeded, k.started);
    ASSERT_FALSE(fresh.messages.empty());
    EXPECT_EQ(fresh.messages[0], "Executing " + compiler + " " + dir.Path() + "/pages/doc.hhp");
    EXPECT_EQ(CompilerLines(fresh), k.lines);
    std::size_t at = 0;
    const std::string errors = fresh.AllErrors();
    for (const std::string& part : k.errors) {
      at = errors.find(part, at);
      EXPECT_NE(at, std::string::npos) << part << " in " << errors;
    }
    if (k.errors.empty()) {
      EXPECT_EQ(errors, "");
    }
  }
}

TEST_F(SecondCompilerTest, AProgramThatCannotStartIsReportedAndEndsTheJob) {
  const std::string notExecutable = dir.WriteFile("plain.txt", "not a program");
  const struct {
    std::string entry;
    std::string error;
  } cases[] = {
      {dir / "bin/hhc", "Program " + (dir / "bin/hhc") + " not found. Please check the correct filename "
                                                          "(View - Program settings - \"View\" or \"2nd Cmp\")"},
      {"no-such-compiler-anywhere --opt", "Program no-such-compiler-anywhere not found."},
      {notExecutable, "Program " + notExecutable + " could not be started: Permission denied"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.entry);
    rep.errors.clear();
    c.ProgramPaths->Paths[kHtmlHelpCompiler] = k.entry;
    c.JobSucceeded = 1;
    EXPECT_EQ(Run(), kJobNormalEnd);
    EXPECT_EQ(rep.jobEnds.back(), kJobNormalEnd);
    EXPECT_EQ(c.ExternalStarted, 0);
    EXPECT_EQ(c.JobSucceeded, 0);
    ASSERT_EQ(rep.errors.size(), 1u);
    EXPECT_TRUE(Contains(rep.errors[0], k.error)) << rep.errors[0];
  }
}

TEST_F(SecondCompilerTest, AStopEndsASilentCompilerAndWhatItStartedWithinASecond) {
  Compiler("sleep 30 & echo $! > " + (dir / "grandchild") + "; echo started; wait");
  std::atomic<std::int64_t> stoppedAt{0};
  std::thread stopButton([this, &stoppedAt] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(dir / "grandchild") && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    stoppedAt = std::chrono::steady_clock::now().time_since_epoch().count();
    c.UserCancel = 1;
  });
  const std::int32_t code = Run();
  const auto ended = std::chrono::steady_clock::now().time_since_epoch();
  stopButton.join();
  EXPECT_EQ(code, kJobUserBreak);
  EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{kJobUserBreak});
  // The compiler's line, then the break on a line of its own.
  EXPECT_EQ(rep.messages.back(), "started\rUser Break (external program stopped)") << rep.AllMessages();
  EXPECT_EQ(c.ExternalStarted, 0);
  // Well within the compiler's 30 seconds; a second and the grace to end.
  EXPECT_LT(ended - std::chrono::steady_clock::duration(stoppedAt.load()), std::chrono::seconds(3));
  const pid_t grandchild = std::stoi(ReadFile(dir / "grandchild"));
  bool gone = false;
  for (int i = 0; i < 100 && !gone; ++i) {
    gone = ProcessGone(grandchild);
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone) << "the compiler's own child still runs";
}

TEST_F(SecondCompilerTest, NamesWithBlanksQuotesAndShellWordsReachTheCompilerAsOneArgumentEach) {
  const std::string folder = "a b & c; $(touch hacked) 'q' \"d\"";
  dir.WriteFile(folder + "/doc.hhp", "");
  c.HhpFileName = folder + "\\doc.hhp";
  const std::string compiler =
      Compiler("pwd > " + (dir / "cwd") + "; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > " + (dir / "args"));
  c.ProgramPaths->Paths[kHtmlHelpCompiler] = compiler + " --verbosity 1 \"two words\"";
  EXPECT_EQ(Run(), kJobNormalEnd) << rep.AllErrors();
  const std::string source = dir.Path() + "/" + folder + "/doc.hhp";
  EXPECT_EQ(ReadFile(dir / "args"), "[--verbosity]\n[1]\n[two words]\n[" + source + "]\n");
  EXPECT_EQ(ReadFile(dir / "cwd"), dir.Path() + "/" + folder + "\n");
  EXPECT_FALSE(fs::exists(dir / "hacked"));
  EXPECT_FALSE(fs::exists(dir / (folder + "/hacked")));
  EXPECT_EQ(programs.ExternalProgram, compiler);
  EXPECT_EQ(programs.ExternalArguments, (std::vector<std::string>{"--verbosity", "1", "two words", source}));
}

TEST_F(SecondCompilerTest, EachTargetLooksOnlyAtItsOwnCompiler) {
  const std::string compiler = Compiler("echo ran");
  struct Case {
    const char* what;
    TargetFlagsRecord targets;
    std::array<std::string, 4> compilers;  // Windows help 3, 4, HTML Help, IPF
    bool runs;
  } cases[] = {
      {"IPF without an IPF compiler", {0, 0, 1, 0, 0, 0, 0}, {compiler, compiler, compiler, ""}, false},
      {"Windows help 4 beside a Windows help 3 compiler", {0, 0, 0, 1, 0, 1, 0}, {compiler, "", "", ""}, false},
      {"plain HTML", {1, 0, 0, 0, 0, 0, 0}, {compiler, compiler, compiler, compiler}, false},
      {"RTF text", {0, 0, 0, 1, 0, 0, 1}, {compiler, compiler, compiler, compiler}, false},
      {"HTML Help", {1, 1, 0, 0, 0, 0, 0}, {"", "", compiler, ""}, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    rep.messages.clear();
    c.TargetFlags = k.targets;
    for (int i = 0; i < 4; ++i) c.ProgramPaths->Paths[static_cast<std::size_t>(i)] = k.compilers[static_cast<std::size_t>(i)];
    EXPECT_EQ(Run(), kJobNormalEnd);
    EXPECT_EQ(c.ExternalStarted, k.runs ? 1 : 0);
    EXPECT_EQ(rep.messages.empty(), !k.runs) << rep.AllMessages();
  }
}

TEST_F(SecondCompilerTest, TheCompiledFileIsNamedByTargetAndOptionInAnyLetterCase) {
  struct Case {
    const char* what;
    TargetFlagsRecord targets;
    std::string ipfCompiler;
    std::string name;
  } cases[] = {
      {"IPF with /INF", {0, 0, 1, 0, 0, 0, 0}, "IPFC.EXE /INF", "doc.INF"},
      {"IPF with /Inf", {0, 0, 1, 0, 0, 0, 0}, "ipfc /Inf", "doc.INF"},
      {"IPF without /inf", {0, 0, 1, 0, 0, 0, 0}, "ipfc", "doc.HLP"},
      {"HTML Help", {1, 1, 0, 0, 0, 0, 0}, "", "doc.CHM"},
      {"Windows help 4", {0, 0, 0, 1, 0, 1, 0}, "", "doc.HLP"},
  };
  for (const Case& k : cases) {
    c.TargetFlags = k.targets;
    c.ProgramPaths->Paths[kIpfCompiler] = k.ipfCompiler;
    EXPECT_EQ(CompiledOutputName(c), dir / k.name) << k.what;
  }
  // A file of that name in another letter case is the compiled file.
  dir.WriteFile("Doc.chm", "");
  c.TargetFlags = {1, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(CompiledOutputName(c), dir / "Doc.chm");
}

TEST_F(SecondCompilerTest, WithoutTheProjectFileTheCompilerDoesNotRun) {
  Compiler("echo ran > " + (dir / "ran"));
  c.HhpFileName.clear();  // no compile in this run of Quillo yet
  std::vector<std::string> boxes;
  calls.ShowError = [&](const std::string& text) { boxes.push_back(text); };
  EXPECT_EQ(Run(), kJobNormalEnd);
  EXPECT_EQ(c.ExternalStarted, 0);
  EXPECT_FALSE(fs::exists(dir / "ran"));
  EXPECT_EQ(boxes, std::vector<std::string>{"Hypertext not created yet!"});
  // A project file of an earlier compile that is gone is named.
  c.HhpFileName = "pages\\gone.hhp";
  EXPECT_EQ(Run(), kJobNormalEnd);
  EXPECT_FALSE(fs::exists(dir / "ran"));
  EXPECT_EQ(rep.errors, std::vector<std::string>{"pages\\gone.hhp not found."});
}

TEST_F(SecondCompilerTest, AProgramThatAProjectNamedRunsOnlyAfterTheUserAgreedOncePerProject) {
  const std::string compiler = Compiler("echo ran >> " + (dir / "ran"));
  // The project put its compiler in force.
  c.ProgramsFromProject[kHtmlHelpCompiler] = {compiler, "/projects/one.qlp", ""};
  std::vector<std::string> questions;
  std::deque<bool> answers = {false, true};
  calls.AskYesNo = [&](const std::string& question) {
    questions.push_back(question);
    const bool yes = !answers.empty() && answers.front();
    if (!answers.empty()) answers.pop_front();
    return yes;
  };
  EXPECT_EQ(Run(), kJobNormalEnd);
  EXPECT_FALSE(fs::exists(dir / "ran"));
  EXPECT_EQ(rep.errors, std::vector<std::string>{"Program " + compiler + " was not started."});
  EXPECT_EQ(c.ExternalStarted, 0);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "The project names " + compiler +
                              " as its HTML-Help Compiler. Do you want to run this program? (Project /projects/one.qlp)");

  EXPECT_EQ(Run(), kJobNormalEnd);  // asked again, and allowed
  EXPECT_EQ(Run(), kJobNormalEnd);  // not asked again
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(ReadFile(dir / "ran"), "ran\nran\n");

  // Another project naming the same program is asked about anew; without a
  // window to ask, the answer is No.
  c.ProgramsFromProject[kHtmlHelpCompiler].ProjectFile = "/projects/two.qlp";
  calls.AskYesNo = nullptr;
  EXPECT_EQ(Run(), kJobNormalEnd);
  EXPECT_EQ(ReadFile(dir / "ran"), "ran\nran\n");
  // The program settings' own program needs nobody's agreement.
  c.ProgramsFromProject[kHtmlHelpCompiler] = {};
  EXPECT_EQ(Run(), kJobNormalEnd);
  EXPECT_EQ(ReadFile(dir / "ran"), "ran\nran\nran\n");
}

}  // namespace
