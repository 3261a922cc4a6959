// The program data file "Quillo.dta" as any file may hold it: read at the
// start as the program reads it, written back at the end.  A record that is
// read is the file's first record byte for byte (every byte the record does
// not know is kept).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "external/program_data.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::Workspace& w = fuzz::TheWorkspace();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    ProgramSettingsRecord record;
    if (DecodeProgramSettings(bytes, record) == ProgramDataFault::None) {
      const ProgramSettingsImage image = EncodeProgramSettings(record);
      if (std::string_view(reinterpret_cast<const char*>(image.data()), image.size()) !=
          bytes.substr(0, kProgramSettingsSize))
        std::abort();
    }
  }
  w.Write("Quillo.dta", bytes);
  {
    fuzz::FreshCore fresh;
    Core& c = fresh.c;
    InitUnit7(c);
    ProgramDataOptions options;
    options.Directory = w.Dir().string();
    options.ShowError = [](const std::string&) {};
    ReadProgramDataFile(c, options);
    c.ProgramSettings.HtmlBrowser = "firefox";
    WriteProgramDataFile(c, options);
    if (!ReadProgramDataFile(c, options)) std::abort();  // what was written reads back
  }
  w.Clear();
  return 0;
}
