// A libFuzzer target: the RTF reverse conversion of random input.
//
// Byte 0 chooses the mode (bit 0: a plain document, else a help source) and,
// with bit 1, a contents file beside the RTF: then bytes 1 and 2 give its
// length n (modulo 1024), the next n bytes are the contents file and the
// rest is the RTF file.  The settings are those of the example project.
// Every file of a run lives in a temporary directory of the process, emptied
// after each run.
//
// Built with -DQUILLO_FUZZ=ON and clang (scripts/fuzz.sh).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "reverse/rtf_to_source.h"
#include "tests/fuzz/reverse_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  ReverseFuzzWorkspace& w = TheReverseFuzzWorkspace();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::uint8_t choice = data[0];
  input.remove_prefix(1);
  if ((choice & 2) && input.size() >= 2) {
    const std::size_t length = std::min<std::size_t>((data[1] | (data[2] << 8)) % 1024, input.size() - 2);
    w.Write("fuzz.cnt", input.substr(2, length));
    input.remove_prefix(2 + length);
  }
  w.Write("fuzz.rtf", input);
  {
    auto core = std::make_unique<Core>();
    Core& c = *core;
    SilentFuzzReporter reporter(c);
    if (w.ReadSettings(c)) {
      c.RtfFileName = "fuzz.rtf";
      c.PlainRtfImport = (choice & 1) ? 1 : 0;
      c.ImportTargetName = "fuzz.txt";
      try {
        ConvertRtfFile(c);
      } catch (const JobStop&) {
        // A stop is an ordinary end of a conversion.
      }
    }
  }
  w.Clear();
  return 0;
}
