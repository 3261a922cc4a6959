// The program's command line: the input is cut into arguments at every zero
// byte and interpreted as the start-up job does, then the target flags are
// set from it as a run sets them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "generator/generate.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  while (!input.empty() && arguments.size() < 64) {
    const std::size_t end = input.find('\0');
    arguments.emplace_back(input.substr(0, end));
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + 1);
  }
  {
    fuzz::FreshCore fresh;
    Core& c = fresh.c;
    fuzz::RunStep([&] {
      ProcessCommandLine(c, arguments);
      SetTargetFlags(c);
      InitRun(c);
    });
  }
  fuzz::TheWorkspace().Clear();
  return 0;
}
