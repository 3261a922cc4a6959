// The headless driver: runs the compiler's jobs without a window.
//
//   qdriver ARG...
//
// runs the start-up job with the arguments as the program's command line and,
// when that names a project or a source file, the compile of job 4 (with the
// target's compiler and viewer as the project's switches say; a program that
// the project file itself names does not run, since nobody can agree to it).
//
//   qdriver /reverse INPUT OUTPUT [ARG...]
//
// converts the RTF or IPF file INPUT (by its extension) back into the source
// OUTPUT through job 9, with the settings file named among the ARGs (else
// OUTPUT's name with ".ini", else "qmark.ini"); "/istext" reads the RTF as a
// plain document, "/isprog" writes the context names as ".ID" lines, "/fuXY"
// chooses the footnote characters.
//
// Every message and error line is printed (see console_reporter.h).  The exit
// status is 0 when the last job ended with code 1, otherwise its job-end
// code.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "gui/job_services.h"
#include "gui/jobs.h"
#include "tests/driver/console_reporter.h"

namespace {

// Runs `body` as a job of the driver's own and ends it; returns the code
// of its end.
template <class Body>
std::int32_t RunAsOwnJob(Core& c, Body&& body) {
  try {
    try {
      body();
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

// A source named without a project: job 4 needs an open project, so its
// compile runs here as a job of its own, after the settings file that the
// project's load would have read.
std::int32_t CompileSourceJob(Core& c) {
  return RunAsOwnJob(c, [&] {
    ReadIniFile(c, 1);
    c.AnalyseOnly = 0;
    Generate(c);
  });
}

bool IsReverseSwitch(std::string_view argument) {
  return argument.size() == 8 && UpperCaseStr(argument) == "/REVERSE";
}

bool HasRtfExtension(std::string_view name) {
  return name.size() >= 4 && UpperCaseStr(name.substr(name.size() - 4)) == ".RTF";
}

// "/reverse INPUT OUTPUT ARG...": the run options and settings of the
// remaining arguments, then job 9.
std::int32_t ReverseConversion(Core& c, JobHooks& hooks, const std::vector<std::string>& arguments) {
  if (arguments.size() < 3) {
    c.Reporter->WriteLine("qdriver /reverse INPUT.rtf|INPUT.ipf OUTPUT [settings.ini] [/istext] [/isprog]", true);
    return kJobMissingInput;
  }
  const std::string& input = arguments[1];
  const std::string& output = arguments[2];
  JobRunState run;
  const std::int32_t code = RunAsOwnJob(c, [&] {
    ResetRunOptions(c);
    for (std::size_t i = 3; i < arguments.size(); ++i) ParseParameter(c, arguments[i]);
    // The converted source is the main source of its project.
    c.MainSourceName = output;
    ReadIniFile(c, 1);
  });
  if (code != kJobNormalEnd) return code;
  c.ImportTargetName = output;
  run.Parameters.ImportRtf = HasRtfExtension(input);
  run.Parameters.ImportPlainText = c.PlainRtfImport != 0;
  run.Parameters.ImportFileName = input;
  return ExecuteJob(c, kJobReverseConvert, hooks, run);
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
  if (!hooks.Arguments.empty() && IsReverseSwitch(hooks.Arguments.front())) {
    const std::int32_t code = ReverseConversion(c, hooks, hooks.Arguments);
    return code == kJobNormalEnd ? 0 : code;
  }

  std::int32_t code = ExecuteJob(c, kJobStartup, hooks);
  if (code == kJobNormalEnd) {
    if (c.ProjectLoaded)
      code = ExecuteJob(c, kJobCompile, hooks);
    else if (!c.SourceFileList.empty())
      code = CompileSourceJob(c);
  }
  return code == kJobNormalEnd ? 0 : code;
}
