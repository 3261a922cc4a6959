// The RTF reverse conversion of random input, with the settings of the
// example project.
//
// Byte 0 chooses the mode (bit 0: a plain document, else a help source) and,
// with bit 1, a contents file beside the RTF: then bytes 1 and 2 give its
// length n (modulo 1024), the next n bytes are the contents file and the
// rest is the RTF file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings_reader.h"
#include "reverse/rtf_to_source.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  static const std::string settings = fuzz::FileBytes(QUILLO_FUZZ_SETTINGS);
  if (settings.empty()) std::abort();
  const fuzz::Workspace& w = fuzz::TheWorkspace();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::uint8_t choice = data[0];
  input.remove_prefix(1);
  if ((choice & 2) && input.size() >= 2) {
    const std::size_t length = std::min<std::size_t>((data[1] | (data[2] << 8)) % 1024, input.size() - 2);
    w.Write("fuzz.cnt", input.substr(2, length));
    input.remove_prefix(2 + length);
  }
  w.Write("fuzz.rtf", input);
  w.Write("fuzz.ini", settings);
  fuzz::RunWithSettings([choice](Core& c) {
    c.RtfFileName = "fuzz.rtf";
    c.PlainRtfImport = (choice & 1) ? 1 : 0;
    c.ImportTargetName = "fuzz.txt";
    ConvertRtfFile(c);
  });
  w.Clear();
  return 0;
}
