// A whole project file, read as the environment opens a project: the project
// file, then the settings file it names (a complete one is in the folder as
// "fuzz.ini"), then, when the project's sources are files of the working
// folder, a compile of them (the manual "fuzz.txt" is there).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/project_reader.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string completeSettings = fuzz::FileBytes(QUILLO_FUZZ_SETTINGS);
  const fuzz::Workspace& w = fuzz::TheWorkspace();
  w.Write("fuzz.qlp", std::string_view(reinterpret_cast<const char*>(data), size));
  w.Write("fuzz.ini", completeSettings);
  w.Write("fuzz.txt", fuzz::kSmallManual);
  {
    fuzz::FreshCore fresh;
    Core& c = fresh.c;
    c.ProjectFileName = "fuzz.qlp";
    bool read = false;
    fuzz::RunStep([&] {
      ReadProjectFile(c);
      ReadIniFile(c, 0);
      read = true;
    });
    // Outputs go beside the sources: only sources of the working folder are
    // compiled, with graphics searched there only.
    fuzz::SearchGraphicsInsideWorkspace(c);
    if (read && c.ProjectLoaded && fuzz::SourcesInsideWorkspace(c)) fuzz::RunStep([&] { Generate(c); });
  }
  w.Clear();
  return 0;
}
