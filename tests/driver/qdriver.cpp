// The headless driver: runs the compiler's jobs without a window.
//
//   qdriver ARG...
//
// runs the start-up job with the arguments as the program's command line and
// prints every message and error line (see console_reporter.h).  The exit
// status is 0 when the job ended with code 1, otherwise the job-end code.
#include <string>
#include <vector>

#include "core/core_state.h"
#include "gui/jobs.h"
#include "tests/driver/console_reporter.h"

int main(int argc, char** argv) {
  Core c;
  ConsoleReporter reporter(c);
  InitCoreUnit(c);
  InitExternalDefaults(c);
  c.GuiPresent = 0;
  if (argc > 0) c.ProgramFileName = argv[0];

  JobHooks hooks;
  for (int i = 1; i < argc; ++i) hooks.Arguments.emplace_back(argv[i]);

  const std::int32_t code = ExecuteJob(c, kJobStartup, hooks);
  return code == kJobNormalEnd ? 0 : code;
}
