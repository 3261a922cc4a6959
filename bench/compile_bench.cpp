// The compile benchmark.
//
//   quillo_bench [Google Benchmark options]
//
// writes a synthetic source of each size (chapters, sections and subsections,
// paragraphs with index words and their occurrences: one heading per 1,000
// bytes up to 60,000 headings, one index word per 10,000 bytes) and compiles
// it to each target, and to HTML with one page per heading ("html-pages").
// QUILLO_BENCH_SIZES chooses the sizes in MB ("1,10,100" by default),
// QUILLO_BENCH_DIR the folder of the sources (see `Workspace`); the
// settings are those of the generator tests.  For
// each case it reports:
//   src_MB       the source size
//   passes_MB/s  source bytes per second of the heading, link and output
//                passes together (from the start of the heading pass to the
//                end of the output pass)
//   heading_MB/s, link_MB/s, output_MB/s   the same for each pass alone
//   total_MB/s   source bytes per second of the whole run (loading, ending
//                and project files included)
//   cpu_MB/s     the same for the processor time of the compiling thread
//                alone (pages written in the background not counted); less
//                disturbed by other work on the machine than the wall clock
//   peak_MB      the process's peak resident memory during the run
//   limit_MB     4 times the source size plus 50 MB
//   floor_ratio  (HTML targets) the run's time over that of its floor case
//
// The floor of an HTML target ("Floor/html/10MB" ...) is a plain loop that
// creates the files of one run of it with the same names and bytes, one
// after the other, and does nothing else: what the disk's file creation
// alone costs.  A ratio below 1 means that the whole compile took less time
// than creating its files in such a loop.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_tools.h"
#include "bench/synthetic_source.h"
#include "core/command_line.h"
#include "core/core_state.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "parser/link_pass.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The reporter of a benchmark run: counts, and notes when the passes begin
// and end and the first error; it keeps nothing else.
class BenchReporter : public SilentReporter {
 public:
  explicit BenchReporter(Core& core) : SilentReporter(core) { core.Reporter = this; }
  void ProgressStep() override { ++State().ProgressCount; }
  void PassBoundary() override { boundaries.push_back(Clock::now()); }
  void WriteLine(std::string_view text, bool toErrors) override {
    if (text == "Indexing headings") headingsStart = Clock::now();
    if (text == "Indexing links") linksStart = Clock::now();
    if (toErrors && firstError.empty()) firstError = text;
  }

  Clock::time_point headingsStart{};
  Clock::time_point linksStart{};
  std::vector<Clock::time_point> boundaries;
  std::string firstError;

 protected:
  void AddError(const ErrorEntry& entry) override {
    if (firstError.empty()) firstError = entry.Display;
  }
};

// The folder of the sources and settings: QUILLO_BENCH_DIR when set (created
// when missing and kept, so that a run of the headless driver can be profiled
// on the same files), else a temporary one removed at the end.
struct Workspace {
  std::optional<TemporaryFolder> temporary;  // without QUILLO_BENCH_DIR
  fs::path dir;
  Workspace() {
    if (const char* given = std::getenv("QUILLO_BENCH_DIR"); given != nullptr && *given != 0) {
      dir = given;
      fs::create_directories(dir);
    } else {
      dir = temporary.emplace("quillo-bench").dir;
    }
    fs::copy_file(QUILLO_BENCH_SETTINGS, dir / "bench.ini", fs::copy_options::overwrite_existing);
    // The same settings with a page of its own for every heading.
    std::ifstream in(QUILLO_BENCH_SETTINGS, std::ios::binary);
    std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = settings.find("new file level = ");
    if (at == std::string::npos) std::abort();
    settings[at + 17] = '6';
    std::ofstream(dir / "bench_pages.ini", std::ios::binary) << settings;
  }
};

Workspace& TheWorkspace() {
  static Workspace workspace;
  return workspace;
}

// The source of `megabytes` MB, written once.
std::string SourceOf(std::size_t megabytes) {
  const fs::path name = TheWorkspace().dir / ("src" + std::to_string(megabytes) + ".txt");
  if (!fs::exists(name)) WriteSource(name.string(), megabytes * 1000 * 1000);
  return name.string();
}

// The times of one compile run; `error` tells why it stopped, when it did.
struct RunTimes {
  double run = 0;
  double heading = 0;
  double link = 0;
  double output = 0;
  double cpu = 0;
  double peak = 0;
  std::string error;
};

RunTimes CompileOnce(const std::string& target, const std::string& source) {
  RunTimes times;
  auto core = std::make_unique<Core>();
  Core& c = *core;
  BenchReporter reporter(c);
  InitCoreUnit(c);
  InitParserUnit(c);
  ResetRunOptions(c);
  // "html-pages": HTML with one page per heading.
  const bool pages = target == "html-pages";
  c.ProjectSettings.IniFileName = (TheWorkspace().dir / (pages ? "bench_pages.ini" : "bench.ini")).string();
  AddSourceFile(c, source);
  SetTargetFormat(c, pages ? "html" : target);
  std::int32_t code = kJobNormalEnd;
  ResetPeakMemory();
  const double cpuStart = ThreadCpuSeconds();
  const Clock::time_point start = Clock::now();
  try {
    ReadIniFile(c, 1);
    Generate(c);
  } catch (const JobStop& stop) {
    code = stop.code;
  }
  const Clock::time_point end = Clock::now();
  times.cpu = ThreadCpuSeconds() - cpuStart;
  times.peak = PeakMemoryBytes();
  if (code != kJobNormalEnd || reporter.boundaries.size() < 3) {
    times.error = "the run stopped with code " + std::to_string(code) + ": " + reporter.firstError;
    return times;
  }
  times.run = std::chrono::duration<double>(end - start).count();
  times.heading = std::chrono::duration<double>(reporter.boundaries[0] - reporter.headingsStart).count();
  times.link = std::chrono::duration<double>(reporter.boundaries[1] - reporter.linksStart).count();
  times.output = std::chrono::duration<double>(reporter.boundaries[2] - reporter.boundaries[1]).count();
  return times;
}

// The sources and settings of the workspace, which the runs leave alone.
bool IsWorkspaceInput(const std::string& file) {
  if (file.rfind("src", 0) == 0 && file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0) return true;
  return file == "bench.ini" || file == "bench_pages.ini";
}

// The next run starts without the files of this one.
void RemoveRunOutputs() {
  for (const auto& entry : fs::directory_iterator(TheWorkspace().dir))
    if (!IsWorkspaceInput(entry.path().filename().string())) fs::remove_all(entry.path());
}

// A folder or file that a run made, with its bytes.
struct OutputFile {
  std::string path;
  bool directory = false;
  std::string bytes;
};

// Everything the last run made, folders before the files in them.
std::vector<OutputFile> CollectRunOutputs() {
  std::vector<OutputFile> files;
  for (auto it = fs::recursive_directory_iterator(TheWorkspace().dir); it != fs::recursive_directory_iterator();
       ++it) {
    if (it.depth() == 0 && IsWorkspaceInput(it->path().filename().string())) continue;
    OutputFile file;
    file.path = it->path().string();
    file.directory = it->is_directory();
    if (!file.directory) {
      std::ifstream in(it->path(), std::ios::binary);
      file.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    files.push_back(std::move(file));
  }
  return files;
}

std::string FloorKey(const std::string& target, std::size_t megabytes) {
  return target + "/" + std::to_string(megabytes);
}

// The mean time of each floor case that has run, by `FloorKey`.
std::map<std::string, double>& FloorSeconds() {
  static std::map<std::string, double> seconds;
  return seconds;
}

void CompileBenchmark(benchmark::State& state, std::string target, std::size_t megabytes) {
  const std::string source = SourceOf(megabytes);
  const double bytes = static_cast<double>(fs::file_size(source));
  double passes = 0;
  double headingPass = 0;
  double linkPass = 0;
  double outputPass = 0;
  double total = 0;
  double cpu = 0;
  double peak = 0;
  for (auto _ : state) {
    const RunTimes times = CompileOnce(target, source);
    peak = std::max(peak, times.peak);
    if (!times.error.empty()) {
      state.SkipWithError(times.error.c_str());
      break;
    }
    state.SetIterationTime(times.run);
    passes += times.heading + times.link + times.output;
    headingPass += times.heading;
    linkPass += times.link;
    outputPass += times.output;
    total += times.run;
    cpu += times.cpu;
    RemoveRunOutputs();
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations == 0) return;
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes * iterations));
  state.counters["src_MB"] = bytes / 1e6;
  state.counters["passes_MB/s"] = passes > 0 ? bytes * iterations / passes / 1e6 : 0;
  const auto rate = [&](double seconds) { return seconds > 0 ? bytes * iterations / seconds / 1e6 : 0; };
  state.counters["heading_MB/s"] = rate(headingPass);
  state.counters["link_MB/s"] = rate(linkPass);
  state.counters["output_MB/s"] = rate(outputPass);
  state.counters["total_MB/s"] = total > 0 ? bytes * iterations / total / 1e6 : 0;
  state.counters["cpu_MB/s"] = rate(cpu);
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["limit_MB"] = (4 * bytes + 50e6) / 1e6;
  if (const auto floor = FloorSeconds().find(FloorKey(target, megabytes)); floor != FloorSeconds().end())
    state.counters["floor_ratio"] = total / iterations / floor->second;
}

// The floor of an HTML target: its files created by a plain loop.
void FloorBenchmark(benchmark::State& state, std::string target, std::size_t megabytes) {
  const std::string source = SourceOf(megabytes);
  const RunTimes times = CompileOnce(target, source);
  if (!times.error.empty()) {
    state.SkipWithError(times.error.c_str());
    return;
  }
  const std::vector<OutputFile> files = CollectRunOutputs();
  RemoveRunOutputs();
  double seconds = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    for (const OutputFile& file : files) {
      if (file.directory) {
        ::mkdir(file.path.c_str(), 0777);
        continue;
      }
      const int fd = ::open(file.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
      if (fd < 0 || ::write(fd, file.bytes.data(), file.bytes.size()) != static_cast<ssize_t>(file.bytes.size()) ||
          ::close(fd) != 0) {
        state.SkipWithError(("cannot write " + file.path).c_str());
        return;
      }
    }
    const double run = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(run);
    seconds += run;
    RemoveRunOutputs();
  }
  for (const OutputFile& file : files) bytes += file.bytes.size();
  const double iterations = static_cast<double>(state.iterations());
  if (iterations == 0) return;
  FloorSeconds()[FloorKey(target, megabytes)] = seconds / iterations;
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["out_MB"] = static_cast<double>(bytes) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  for (const std::size_t mb : Sizes("1,10,100")) {
    for (const char* target : {"ipf", "winhelp4", "winhelp3", "rtftext", "html", "html-pages", "htmlhelp"}) {
      const std::string suffix = std::string(target) + "/" + std::to_string(mb) + "MB";
      const int iterations = mb >= 100 ? 1 : 3;
      if (std::string_view(target).substr(0, 4) == "html")
        TimedByItself(
            benchmark::RegisterBenchmark(("Floor/" + suffix).c_str(), FloorBenchmark, std::string(target), mb),
            iterations);
      const std::string name = "Compile/" + suffix;
      TimedByItself(benchmark::RegisterBenchmark(name.c_str(), CompileBenchmark, std::string(target), mb), iterations);
    }
  }
  return RunRegisteredBenchmarks(argc, argv);
}
