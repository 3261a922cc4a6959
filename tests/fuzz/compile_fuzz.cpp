// A whole compile run of a random source with random settings lines, to a
// target chosen by the input.
//
// The input is read as: byte 0 chooses the target (its value modulo 6) and,
// with bit 3, the "/noframes" switch; bytes 1 and 2 give the length n of a
// settings text (modulo 2048) that follows; the rest is the source.  The
// settings text is appended to the settings file of the example project, so
// that its lines override keys of a complete file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings_reader.h"
#include "generator/generate.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  static const std::string baseSettings = fuzz::FileBytes(QUILLO_FUZZ_SETTINGS);
  if (baseSettings.empty()) std::abort();
  const fuzz::Workspace& w = fuzz::TheWorkspace();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::uint8_t choice = data[0];
  const std::size_t settingsLength = std::min<std::size_t>((data[1] | (data[2] << 8)) % 2048, size - 3);
  w.Write("fuzz.ini", baseSettings + "\r\n" + std::string(input.substr(3, settingsLength)));
  w.Write("fuzz.txt", input.substr(3 + settingsLength));
  {
    fuzz::FreshCore fresh;
    Core& c = fresh.c;
    c.ProjectSettings.IniFileName = "fuzz.ini";
    AddSourceFile(c, "fuzz.txt");
    SetTargetFormat(c, fuzz::TargetWord(choice));
    if (choice & 8) ParseParameter(c, "/noframes");
    fuzz::RunStep([&] {
      ReadIniFile(c, 1);
      Generate(c);
    });
  }
  w.Clear();
  return 0;
}
