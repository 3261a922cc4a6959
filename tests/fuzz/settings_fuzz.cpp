// A whole settings file as it may come with a project, read as the start of
// a project reads it and then used for a compile of a small manual to a
// target chosen by the input.
//
// Byte 0 chooses the target (modulo 6); the rest is the settings file.  The
// reading does not stop at a missing key, so that every line read reaches
// the run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/settings_reader.h"
#include "generator/generate.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const fuzz::Workspace& w = fuzz::TheWorkspace();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  w.Write("fuzz.ini", input.substr(1));
  w.Write("fuzz.txt", fuzz::kSmallManual);
  {
    fuzz::FreshCore fresh;
    Core& c = fresh.c;
    c.ProjectSettings.IniFileName = "fuzz.ini";
    AddSourceFile(c, "fuzz.txt");
    SetTargetFormat(c, fuzz::TargetWord(data[0]));
    fuzz::RunStep([&] { ReadIniFile(c, 0); });
    // A settings file that gives a graphic path makes the run search it.
    fuzz::SearchGraphicsInsideWorkspace(c);
    fuzz::RunStep([&] { Generate(c); });
  }
  w.Clear();
  return 0;
}
