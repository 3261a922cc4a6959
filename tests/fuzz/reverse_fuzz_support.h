// What the fuzz targets of the reverse conversions share: a reporter that
// keeps nothing and a temporary working directory with the example's
// settings file.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/settings_reader.h"

// Gives a reverse conversion a reporter that drops everything and a temporary folder to work in.
// The folder object loads the settings once and makes its folder the current directory;
// ReadSettings() writes them out again for each core, since Clear() deletes them with the other
// files. The reporter enters itself into the core, so it has to live as long as the core reports.
class SilentFuzzReporter : public tReporter {
 public:
  explicit SilentFuzzReporter(Core& core) : tReporter(core) { core.Reporter = this; }
  void ProgressStep() override {}
  void ProgressDone() override {}
  void WriteText(std::string_view, bool) override {}
  void WriteLine(std::string_view, bool) override {}
  void OpenLogFiles() override {}
  void ShowSuccess() override {}
  void CloseLogFiles() override {}
  void RefreshViews() override {}

 protected:
  void AddError(const ErrorEntry&) override {}
  void ShowErrorColour() override {}
  void EndJob(std::int32_t) override {}
};

class ReverseFuzzWorkspace {
 public:
  ReverseFuzzWorkspace() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir_ = pattern;
    // Read before the directory changes, so that a relative path still leads to the file.
    std::ifstream in(QUILLO_FUZZ_SETTINGS, std::ios::binary);
    settings_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened also ends up empty here.
    if (settings_.empty()) std::abort();
    std::filesystem::current_path(dir_);
  }
  ~ReverseFuzzWorkspace() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  void Write(const char* name, std::string_view bytes) const {
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  // A fresh core with the settings read; false when they stopped the job.
  bool ReadSettings(Core& c) const {
    Write("fuzz.ini", settings_);
    InitCoreUnit(c);
    ResetRunOptions(c);
    c.ProjectSettings.IniFileName = "fuzz.ini";
    try {
      ReadIniFile(c, 1);
    } catch (const JobStop&) {
      // A JobStop leaves the core only partly set up from the settings.
      return false;
    }
    return true;
  }
  void Clear() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(dir_, ignored))
      std::filesystem::remove_all(entry.path(), ignored);
  }

 private:
  std::filesystem::path dir_;
  std::string settings_;
};

inline ReverseFuzzWorkspace& TheReverseFuzzWorkspace() {
  // Built at the first call; the folder is removed at a normal exit, but stays behind after an
  // abort.
  static ReverseFuzzWorkspace workspace;
  return workspace;
}
