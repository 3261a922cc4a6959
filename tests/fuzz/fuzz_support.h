// What the fuzz targets share: a working folder of the process that every
// run starts in and leaves empty, a fresh core as the start-up leaves it with
// a reporter that keeps nothing, and the splitting of an input into parts.
//
// Every target is a libFuzzer entry point in tests/fuzz/<name>_fuzz.cpp,
// built with -DQUILLO_FUZZ=ON and clang as quillo_fuzz_<name> and run by
// scripts/fuzz.sh.  A run never writes outside its working folder.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/reporter.h"
#include "core/settings_reader.h"
#include "core/startup.h"
#include "parser/link_pass.h"
#include "platform/paths.h"

namespace fuzz {

namespace fs = std::filesystem;

// The working folder of the process: a temporary folder, the current
// directory of every run.
class Workspace {
 public:
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    fs::current_path(dir_);
  }
  ~Workspace() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  const fs::path& Dir() const { return dir_; }
  // Writes a file of the folder (its folders made first).
  void Write(const std::string& name, std::string_view bytes) const {
    const fs::path path = dir_ / name;
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // Empties the folder after a run, and makes it the current directory again.
  void Clear() const {
    std::error_code ignored;
    fs::current_path(dir_, ignored);
    for (const auto& entry : fs::directory_iterator(dir_, ignored)) fs::remove_all(entry.path(), ignored);
  }

 private:
  fs::path dir_;
};

inline Workspace& TheWorkspace() {
  static Workspace workspace;
  return workspace;
}

// The bytes of a file of the repository (the settings the targets start
// from); empty when it cannot be read.
inline std::string FileBytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A core as the start-up leaves it, without windows, with a silent reporter.
struct FreshCore {
  std::unique_ptr<Core> core = std::make_unique<Core>();
  Core& c = *core;
  SilentReporter reporter{c};
  FreshCore() {
    c.Reporter = &reporter;
    InitCoreUnit(c);
    InitParserUnit(c);
    ResetRunOptions(c);
    c.GuiPresent = 0;
  }
};

// Runs a job's step; a stop is an ordinary end of it.
template <typename Step>
void RunStep(Step step) {
  try {
    step();
  } catch (const JobStop&) {
  }
}

// Runs a conversion in a fresh core that has read the settings file
// `fuzz.ini` of the working folder as a job does; a stop ends it.
template <typename Step>
void RunWithSettings(Step step) {
  FreshCore fresh;
  Core& c = fresh.c;
  c.ProjectSettings.IniFileName = "fuzz.ini";
  RunStep([&] {
    ReadIniFile(c, 1);
    step(c);
  });
}

// The input cut at every `separator` into at most `count` parts (the last
// takes the rest).
inline std::vector<std::string_view> SplitInput(std::string_view input, std::string_view separator, std::size_t count) {
  std::vector<std::string_view> parts;
  while (parts.size() + 1 < count) {
    const std::size_t at = input.find(separator);
    if (at == std::string_view::npos) break;
    parts.push_back(input.substr(0, at));
    input.remove_prefix(at + separator.size());
  }
  parts.push_back(input);
  while (parts.size() < count) parts.emplace_back();
  return parts;
}

// The six target words, chosen by a byte.
inline const char* TargetWord(std::uint8_t choice) {
  static constexpr const char* kTargets[] = {"html", "htmlhelp", "ipf", "winhelp3", "winhelp4", "rtftext"};
  return kTargets[choice % 6];
}

// Whether every source file of the run is a name inside the working folder,
// so that the outputs beside it stay there too.
inline bool SourcesInsideWorkspace(const Core& c) {
  for (const SourceFileNode& node : c.SourceFileList)
    if (!platform::IsSafeRelativeName(node.FileName)) return false;
  return !c.SourceFileList.empty();
}

// A run searches graphics in the working folder's own folders only: a
// graphic path of the settings or the project that leads elsewhere turns the
// search off.
inline void SearchGraphicsInsideWorkspace(Core& c) {
  for (const std::string& dir : c.GraphicDirList)
    if (!platform::IsSafeRelativeName(dir)) c.ProjectSettings.SearchGraphicFiles = 0;
}

// A small manual that uses the commands most inputs touch: headings of
// several levels, index words, a footnote, a list, a table, a picture, a head
// file's page name, an included file.
inline constexpr std::string_view kSmallManual =
    ".TI A small manual\r\n"
    ".FU+=\r\n"
    ".1\r\n"
    "Introduction ^bold^ and `font`\r\n"
    ".ID intro\r\n"
    "\r\n"
    "Text with #index words, a note +with a #word= and a list:\r\n"
    "- one\r\n"
    "- two\r\n"
    "\r\n"
    ".2\r\n"
    "Details \x84\r\n"
    "\r\n"
    ".TA\r\n"
    "Cell  Other\r\n"
    "x     y\r\n"
    ".TA\r\n"
    ".1\r\n"
    "Last\r\n"
    "\r\n"
    "The end.\r\n";

}  // namespace fuzz
