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
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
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

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The reporter of a benchmark run: counts, and notes when the passes begin
// and end.
class BenchReporter : public tReporter {
 public:
  explicit BenchReporter(Core& core) : tReporter(core) { core.Reporter = this; }
  void ProgressStep() override { ++State().ProgressCount; }
  void ProgressDone() override {}
  void PassBoundary() override { boundaries.push_back(Clock::now()); }
  void WriteText(std::string_view, bool) override {}
  void WriteLine(std::string_view text, bool toErrors) override {
    if (text == "Indexing headings") headingsStart = Clock::now();
    if (text == "Indexing links") linksStart = Clock::now();
    if (toErrors && firstError.empty()) firstError = text;
  }
  void OpenLogFiles() override {}
  void ShowSuccess() override {}
  void CloseLogFiles() override {}
  void RefreshViews() override {}

  Clock::time_point headingsStart{};
  Clock::time_point linksStart{};
  std::vector<Clock::time_point> boundaries;
  std::string firstError;

 protected:
  void AddError(const ErrorEntry& entry) override {
    if (firstError.empty()) firstError = entry.Display;
  }
  void ShowErrorColour() override {}
  void EndJob(std::int32_t) override {}
};

// The folder of the sources and settings: QUILLO_BENCH_DIR when set (created
// when missing and kept, so that a run of the headless driver can be profiled
// on the same files), else a temporary one removed at the end.
struct Workspace {
  fs::path dir;
  bool keep = false;
  Workspace() {
    if (const char* given = std::getenv("QUILLO_BENCH_DIR"); given != nullptr && *given != 0) {
      dir = given;
      keep = true;
      fs::create_directories(dir);
    } else {
      std::string pattern = (fs::temp_directory_path() / "quillo-bench-XXXXXX").string();
      if (::mkdtemp(pattern.data()) == nullptr) std::abort();
      dir = pattern;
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
  ~Workspace() {
    std::error_code ignored;
    if (!keep) fs::remove_all(dir, ignored);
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
    cpu += ThreadCpuSeconds() - cpuStart;
    peak = std::max(peak, PeakMemoryBytes());
    if (code != kJobNormalEnd || reporter.boundaries.size() < 3) {
      state.SkipWithError(("the run stopped with code " + std::to_string(code) + ": " + reporter.firstError).c_str());
      break;
    }
    const double run = std::chrono::duration<double>(end - start).count();
    const double heading = std::chrono::duration<double>(reporter.boundaries[0] - reporter.headingsStart).count();
    const double link = std::chrono::duration<double>(reporter.boundaries[1] - reporter.linksStart).count();
    const double output = std::chrono::duration<double>(reporter.boundaries[2] - reporter.boundaries[1]).count();
    state.SetIterationTime(run);
    passes += heading + link + output;
    headingPass += heading;
    linkPass += link;
    outputPass += output;
    total += run;
    // The next run starts without the files of this one.
    for (const auto& entry : fs::directory_iterator(TheWorkspace().dir)) {
      const std::string file = entry.path().filename().string();
      if (file.rfind("src", 0) == 0 && file.size() > 4 && file.compare(file.size() - 4, 4, ".txt") == 0) continue;
      if (file == "bench.ini" || file == "bench_pages.ini") continue;
      fs::remove_all(entry.path());
    }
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
}

}  // namespace

int main(int argc, char** argv) {
  for (const std::size_t mb : Sizes("1,10,100")) {
    for (const char* target : {"ipf", "winhelp4", "winhelp3", "rtftext", "html", "html-pages", "htmlhelp"}) {
      const std::string name = std::string("Compile/") + target + "/" + std::to_string(mb) + "MB";
      benchmark::RegisterBenchmark(name.c_str(), CompileBenchmark, std::string(target), mb)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(mb >= 100 ? 1 : 3);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
