// The headless driver: runs the compiler's jobs without a window.
//
//   qdriver ARG...
//
// runs the start-up job with the arguments as the program's command line and,
// when that names a project or a source file, the compile of job 4 (with the
// target's compiler and viewer as the project's switches say; a program that
// the project file itself names does not run, since nobody can agree to it).
// Every message and error line is printed (see console_reporter.h).  The exit status is 0 when the last job ended with
// code 1, otherwise its job-end code.
#include <exception>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "gui/job_services.h"
#include "gui/jobs.h"
#include "tests/driver/console_reporter.h"

namespace {

// A source named without a project: job 4 needs an open project, so its
// compile runs here as a job of its own, after the settings file that the
// project's load would have read.
std::int32_t CompileSourceJob(Core& c) {
  try {
    try {
      ReadIniFile(c, 1);
      c.AnalyseOnly = 0;
      Generate(c);
    } catch (const JobStop&) {
      throw;
    } catch (const std::exception& e) {
      c.Reporter->WriteLine(std::string("Internal error, the job ends: ") + e.what(), true);
      c.Reporter->JobFinished(kJobInternalError);
    }
    c.Reporter->JobFinished(kJobNormalEnd);
  } catch (const JobStop& stop) {
    return stop.code;
  }
}

}  // namespace

int main(int argc, char** argv) {
  Core c;
  ConsoleReporter reporter(c);
  InitCoreUnit(c);
  InitExternalDefaults(c);
  c.GuiPresent = 0;
  if (argc > 0) c.ProgramFileName = argv[0];

  JobHooks hooks;
  InstallServiceHooks(hooks);
  for (int i = 1; i < argc; ++i) hooks.Arguments.emplace_back(argv[i]);

  std::int32_t code = ExecuteJob(c, kJobStartup, hooks);
  if (code == kJobNormalEnd) {
    if (c.ProjectLoaded)
      code = ExecuteJob(c, kJobCompile, hooks);
    else if (!c.SourceFileList.empty())
      code = CompileSourceJob(c);
  }
  return code == kJobNormalEnd ? 0 : code;
}
