// The example project compiled by the headless driver in a temporary copy.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"
#include "tests/e2e/structure_checks.h"
#include "tests/support/temp_dir.h"

namespace example {

namespace fs = std::filesystem;

inline const fs::path& ExampleDir() {
  static const fs::path dir = fs::path(QUILLO_TEST_DIR) / ".." / ".." / "examples";
  return dir;
}

// Runs a program and collects its output lines.
struct RunResult {
  platform::ProgramStatus status;
  std::string output;
};
inline RunResult RunTool(const std::vector<std::string>& argv, const std::string& workingDir) {
  RunResult result;
  result.status = platform::RunAndCapture(argv, workingDir, [&](std::string_view line) {
    result.output.append(line);
    result.output += '\n';
  });
  return result;
}

inline std::string ReplaceLine(std::string text, std::string_view key, std::string_view line) {
  const std::size_t at = text.find(key);
  if (at == std::string::npos) return text;
  const std::size_t end = text.find('\r', at);
  return text.replace(at, end == std::string::npos ? std::string::npos : end - at, line);
}

// One compile of the example: the project's copy with the target given, the
// settings file changed by `iniLines` (whole lines replaced by key), the
// driver's further arguments `extra`.
struct Compiled {
  TempDir dir;
  RunResult run;
  std::string target;

  fs::path operator/(std::string_view name) const { return fs::path(dir.Path()) / name; }
  std::string File(std::string_view name) const { return checks::ReadBytes(*this / name); }
  // The HTML target directory.
  fs::path Pages() const { return *this / "manual"; }
};

inline void CompileExample(Compiled& out, const std::string& target,
                           const std::vector<std::pair<std::string, std::string>>& iniLines = {},
                           const std::vector<std::string>& extra = {}) {
  out.target = target;
  for (const char* name : {"manual.txt", "manual.ini", "manual.qlp"})
    fs::copy_file(ExampleDir() / name, out / name);
  fs::copy(ExampleDir() / "images", out / "images");
  std::string project = checks::ReadBytes(out / "manual.qlp");
  project = ReplaceLine(project, "target =", "target = " + target);
  std::ofstream(out / "manual.qlp", std::ios::binary) << project;
  std::string ini = checks::ReadBytes(out / "manual.ini");
  for (const auto& [key, line] : iniLines) ini = ReplaceLine(ini, key, line);
  std::ofstream(out / "manual.ini", std::ios::binary) << ini;
  std::vector<std::string> argv = {QUILLO_DRIVER, "manual.qlp"};
  argv.insert(argv.end(), extra.begin(), extra.end());
  out.run = RunTool(argv, out.dir.Path());
}

// The expected end of a clean run, by target.
inline std::string ResultLine(const std::string& target) {
  if (target == "ipf") return "Successful creation of IPF file.";
  if (target == "rtftext") return "Successful creation of RTF file.";
  if (target == "winhelp3" || target == "winhelp4") return "Successful creation of RTF and HPJ file.";
  return "Info file Manual.html created.";
}

// A program on PATH, or nothing.
inline std::optional<std::string> Tool(std::string_view name) { return platform::FindProgramOnPath(name); }

inline std::string Join(const checks::Problems& problems) {
  std::string text;
  for (const std::string& p : problems) text += p + "\n";
  return text;
}

}  // namespace example
