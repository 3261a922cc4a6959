// A libFuzzer target: the IPF reverse conversion of random input, with the
// settings of the example project.  Every file of a run lives in a temporary
// directory of the process, emptied after each run.
//
// Built with -DQUILLO_FUZZ=ON and clang (scripts/fuzz.sh).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "reverse/ipf_to_source.h"
#include "tests/fuzz/reverse_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ReverseFuzzWorkspace& w = TheReverseFuzzWorkspace();
  w.Write("fuzz.ipf", std::string_view(reinterpret_cast<const char*>(data), size));
  {
    auto core = std::make_unique<Core>();
    Core& c = *core;
    SilentFuzzReporter reporter(c);
    if (w.ReadSettings(c)) {
      c.IpfFileName = "fuzz.ipf";
      c.ImportTargetName = "fuzz.txt";
      try {
        IpfToSource(c);
      } catch (const JobStop&) {
        // A stop is an ordinary end of a conversion.
      }
    }
  }
  w.Clear();
  return 0;
}
