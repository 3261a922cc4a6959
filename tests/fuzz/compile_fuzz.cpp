// A libFuzzer target: one whole compile run of a random source with random
// settings to a target chosen by the input.
//
// The input is read as: byte 0 chooses the target (its value modulo 6) and,
// with bit 3, the "/noframes" switch; bytes 1 and 2 give the length n of a
// settings text (modulo 2048) that follows; the rest is the source.  The
// settings text is appended to the settings file of the example project, so
// that its lines override keys of a complete file.  Every file of a run lives
// in a temporary directory of the process, emptied after each run.
//
// Built with -DQUILLO_FUZZ=ON and clang (scripts/fuzz.sh).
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

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "parser/link_pass.h"

namespace {

namespace fs = std::filesystem;

// A reporter that keeps nothing: the run's messages are not looked at.
class SilentReporter : public tReporter {
 public:
  explicit SilentReporter(Core& core) : tReporter(core) { core.Reporter = this; }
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

struct Workspace {
  fs::path dir;
  std::string baseSettings;
  Workspace() {
    std::string pattern = (fs::temp_directory_path() / "quillo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    dir = pattern;
    std::ifstream in(QUILLO_FUZZ_SETTINGS, std::ios::binary);
    baseSettings.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (baseSettings.empty()) std::abort();
    fs::current_path(dir);
  }
  ~Workspace() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  void Clear() const {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(dir, ignored)) fs::remove_all(entry.path(), ignored);
  }
};

Workspace& TheWorkspace() {
  static Workspace workspace;
  return workspace;
}

constexpr const char* kTargets[] = {"html", "htmlhelp", "ipf", "winhelp3", "winhelp4", "rtftext"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  Workspace& w = TheWorkspace();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::uint8_t choice = data[0];
  const std::size_t settingsLength = std::min<std::size_t>((data[1] | (data[2] << 8)) % 2048, size - 3);
  const std::string_view settings = input.substr(3, settingsLength);
  const std::string_view source = input.substr(3 + settingsLength);

  std::ofstream(w.dir / "fuzz.ini", std::ios::binary) << w.baseSettings << "\r\n" << settings;
  std::ofstream(w.dir / "fuzz.txt", std::ios::binary) << source;
  {
    auto core = std::make_unique<Core>();
    Core& c = *core;
    SilentReporter reporter(c);
    InitCoreUnit(c);
    InitParserUnit(c);
    ResetRunOptions(c);
    c.GuiPresent = 0;
    c.ProjectSettings.IniFileName = "fuzz.ini";
    AddSourceFile(c, "fuzz.txt");
    SetTargetFormat(c, kTargets[choice % 6]);
    if (choice & 8) ParseParameter(c, "/noframes");
    try {
      ReadIniFile(c, 1);
      Generate(c);
    } catch (const JobStop&) {
      // A stop is an ordinary end of a run.
    }
  }
  w.Clear();
  return 0;
}
