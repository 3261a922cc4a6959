// The benchmark of the reverse conversions.
//
//   quillo_reverse_bench [Google Benchmark options]
//
// compiles the synthetic source of the compile benchmark to Windows help 4
// (RTF with its contents file), plain RTF and IPF, each sized so that the
// compiler's output is about the size asked for, and converts each output
// back with the headless driver's "/reverse" (job 9), as a process of its
// own.  On the same two RTF files it runs pandoc ("pandoc -f rtf -t
// markdown", Debian's pandoc) when it is installed.  QUILLO_BENCH_SIZES
// chooses the input sizes in MB ("1,10" by default).  For each case:
//   input_MB   the size of the converted file
//   MB/s       input bytes per second of the whole process run
//   peak_MB    the process's peak resident memory
//   limit_MB   3 times the input
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_tools.h"
#include "bench/synthetic_source.h"
#include "core/command_line.h"
#include "core/core_state.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "parser/link_pass.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Workspace : TemporaryFolder {
  Workspace() : TemporaryFolder("quillo-reverse-bench") { fs::copy_file(QUILLO_BENCH_SETTINGS, dir / "bench.ini"); }
};

Workspace& TheWorkspace() {
  static Workspace workspace;
  return workspace;
}

// Compiles `source` to `target` in the workspace; returns the output's name.
std::string Compile(const std::string& source, const std::string& target) {
  auto core = std::make_unique<Core>();
  Core& c = *core;
  SilentReporter reporter(c);
  c.Reporter = &reporter;
  InitCoreUnit(c);
  InitParserUnit(c);
  ResetRunOptions(c);
  c.ProjectSettings.IniFileName = (TheWorkspace().dir / "bench.ini").string();
  AddSourceFile(c, source);
  SetTargetFormat(c, target);
  try {
    ReadIniFile(c, 1);
    Generate(c);
  } catch (const JobStop&) {
  }
  return (fs::path(source).replace_extension(target == "ipf" ? ".IPF" : ".RTF")).string();
}

// The compiler's output of `target` of about `megabytes` MB: a first compile
// tells how the output grows with the source.
std::string OutputOf(const std::string& target, std::size_t megabytes) {
  const fs::path dir = TheWorkspace().dir / (target + std::to_string(megabytes));
  const std::string source = (dir / "src.txt").string();
  const std::string output = (dir / (target == "ipf" ? "src.IPF" : "src.RTF")).string();
  if (fs::exists(output)) return output;
  fs::create_directories(dir);
  const double wanted = static_cast<double>(megabytes) * 1e6;
  WriteSource(source, megabytes * 1000 * 1000);
  const double first = static_cast<double>(fs::file_size(Compile(source, target)));
  WriteSource(source, static_cast<std::size_t>(wanted * wanted / first));
  Compile(source, target);
  return output;
}

struct ProcessRun {
  bool ok = false;
  double seconds = 0;
  double peakBytes = 0;
};

// Runs `argv` in `dir` with its output thrown away.
ProcessRun RunProcess(const std::vector<std::string>& argv, const fs::path& dir) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  ProcessRun run;
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) == pid) {
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
      run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    }
  }
  run.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

void Measure(benchmark::State& state, const std::string& input, const std::vector<std::string>& argv) {
  const double bytes = static_cast<double>(fs::file_size(input));
  double seconds = 0;
  double peak = 0;
  for (auto _ : state) {
    const ProcessRun run = RunProcess(argv, fs::path(input).parent_path());
    if (!run.ok) {
      state.SkipWithError("the conversion did not end well");
      break;
    }
    state.SetIterationTime(run.seconds);
    seconds += run.seconds;
    peak = std::max(peak, run.peakBytes);
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations == 0) return;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * iterations));
  state.counters["input_MB"] = bytes / 1e6;
  state.counters["MB/s"] = seconds > 0 ? bytes * iterations / seconds / 1e6 : 0;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["limit_MB"] = 3 * bytes / 1e6;
}

void ReverseBenchmark(benchmark::State& state, std::string target, std::size_t megabytes) {
  const std::string input = OutputOf(target, megabytes);
  std::vector<std::string> argv = {QUILLO_DRIVER, "/reverse", fs::path(input).filename().string(), "back.txt",
                                   (TheWorkspace().dir / "bench.ini").string()};
  if (target == "rtftext") argv.push_back("/istext");
  Measure(state, input, argv);
}

void PandocBenchmark(benchmark::State& state, std::string target, std::size_t megabytes) {
  const std::string input = OutputOf(target, megabytes);
  Measure(state, input, {"pandoc", "-f", "rtf", "-t", "markdown", "-o", "/dev/null", input});
}

bool HavePandoc() { return std::system("pandoc --version >/dev/null 2>&1") == 0; }

}  // namespace

int main(int argc, char** argv) {
  const bool pandoc = HavePandoc();
  for (const std::size_t mb : Sizes("1,10")) {
    for (const char* target : {"winhelp4", "rtftext", "ipf"}) {
      const std::string size = std::to_string(mb) + "MB";
      TimedByItself(benchmark::RegisterBenchmark(("Reverse/" + std::string(target) + "/" + size).c_str(),
                                                 ReverseBenchmark, std::string(target), mb));
      if (pandoc && std::string(target) != "ipf")
        TimedByItself(benchmark::RegisterBenchmark(("Pandoc/" + std::string(target) + "/" + size).c_str(),
                                                   PandocBenchmark, std::string(target), mb),
                      1);
    }
  }
  return RunRegisteredBenchmarks(argc, argv);
}
