// What the benchmarks share: the processor time of the calling thread, the
// process's resident memory, the source sizes that QUILLO_BENCH_SIZES
// chooses, a temporary folder for a run's files, and the registering and
// running of benchmarks that measure their own time.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// The processor time of the calling thread.
inline double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// A memory line of /proc/self/status ("VmRSS:" now, "VmHWM:" the peak) in bytes.
inline double MemoryStatusBytes(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::strtod(line.c_str() + field.size(), nullptr) * 1024.0;
  return 0;
}
// The process's peak resident memory in bytes.
inline double PeakMemoryBytes() { return MemoryStatusBytes("VmHWM:"); }
// The process's peak resident memory is set back to the current one.
inline void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The sizes in MB that QUILLO_BENCH_SIZES names ("1,10" ...), else `defaults`.
inline std::vector<std::size_t> Sizes(const char* defaults) {
  std::vector<std::size_t> sizes;
  const char* env = std::getenv("QUILLO_BENCH_SIZES");
  std::stringstream list(env && *env ? env : defaults);
  std::string item;
  while (std::getline(list, item, ','))
    if (const std::size_t mb = std::strtoul(item.c_str(), nullptr, 10); mb > 0) sizes.push_back(mb);
  return sizes;
}

// A temporary folder of a benchmark run, removed with all it holds at the end.
struct TemporaryFolder {
  std::filesystem::path dir;
  // The folder's name begins with `prefix`.
  explicit TemporaryFolder(std::string_view prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};

// `registered` measures its own time (`SetIterationTime`), is reported in
// milliseconds and runs `iterations` times.
inline benchmark::internal::Benchmark* TimedByItself(benchmark::internal::Benchmark* registered,
                                                     int iterations = 3) {
  return registered->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(iterations);
}

// Runs the registered benchmarks with the Google Benchmark options of the
// command line; the process's exit code (1 for an unknown option).
inline int RunRegisteredBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
