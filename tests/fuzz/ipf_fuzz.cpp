// The IPF reverse conversion of random input, with the settings of the
// example project.  The whole input is the IPF file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings_reader.h"
#include "reverse/ipf_to_source.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string settings = fuzz::FileBytes(QUILLO_FUZZ_SETTINGS);
  if (settings.empty()) std::abort();
  const fuzz::Workspace& w = fuzz::TheWorkspace();
  w.Write("fuzz.ipf", std::string_view(reinterpret_cast<const char*>(data), size));
  w.Write("fuzz.ini", settings);
  fuzz::RunWithSettings([](Core& c) {
    c.IpfFileName = "fuzz.ipf";
    c.ImportTargetName = "fuzz.txt";
    IpfToSource(c);
  });
  w.Clear();
  return 0;
}
