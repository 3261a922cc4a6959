#include "gui/jobs.h"

#include <exception>

#include "core/core_state.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace {

// A job whose body a later part of the environment supplies ends here with a
// notice until it is there.
void NotAvailableYet(Core& c) {
  Report(c, "Diese Funktion gibt es in Quillo noch nicht.", "Quillo cannot do this yet.", false);
}

void ShowErrorText(Core& c, JobHooks& hooks, const std::string& text) {
  if (hooks.ShowError)
    hooks.ShowError(text);
  else
    c.Reporter->WriteLine(text, true);
}

void ReportInternalError(Core& c, std::string_view what) {
  const std::string text =
      std::string(Msg(c, "Interner Fehler, der Job wird beendet: ", "Internal error, the job ends: ")) +
      std::string(what);
  c.Reporter->WriteLine(text, true);
}

// The start-up job: the run options, the command line and the project it names.
void StartupJob(Core& c, JobHooks& hooks) {
  ResetRunOptions(c);
  ProcessCommandLine(c, hooks.Arguments);
  if (c.ProjectFileName.empty()) return;
  const platform::DirAndName parts = platform::SplitDirAndName(c.ProjectFileName);
  if (!parts.dir.empty()) {
    ChangeDirectory(c, hooks, parts.dir);
    SetCut(c.ProjectFileName, parts.name, 255);
  }
  LoadProjectJob(c, hooks);
}

}  // namespace

void LoadProjectJob(Core& c, JobHooks& hooks) {
  if (hooks.ReadProjectFile) {
    hooks.ReadProjectFile(c);
  } else {
    c.ProjectLoaded = 0;
    const std::string text =
        std::string(Msg(c, "Projektdateien kann Quillo noch nicht lesen: ", "Quillo cannot read project files yet: ")) +
        c.ProjectFileName;
    c.Reporter->WriteLine(text, false);
  }
  if (hooks.PostCommand) hooks.PostCommand(123, c.TargetCode);
  if (c.ProjectLoaded && hooks.AfterProjectLoad) hooks.AfterProjectLoad(c);
}

bool ChangeDirectory(Core& c, JobHooks& hooks, std::string_view dir) {
  const std::optional<std::string> found = platform::ResolveInputPath(dir);
  if (found && platform::IsDirectory(*found) && platform::SetCurrentDirectory(*found).ok()) {
    SetCut(c.CurrentDirectory, dir, 255);
    return true;
  }
  ShowErrorText(c, hooks,
                std::string(Msg(c, "Kann nicht wechseln in Verzeichnis ", "Cannot change to directory ")) +
                    std::string(dir));
  return false;
}

void RunJob(Core& c, int jobCode, JobHooks& hooks) {
  c.CompileRunning = 0;
  switch (jobCode) {
    case kJobLoadProject:
      LoadProjectJob(c, hooks);
      return;
    case kJobStartup:
      StartupJob(c, hooks);
      return;
    case kJobCompile:
    case kJobSecondCompiler:
    case kJobViewResult:
      // These three need an open project and otherwise do nothing.
      if (!c.ProjectLoaded) return;
      break;
    default:
      if (jobCode < kJobCompile || jobCode > kJobUpload) return;  // an empty job
      break;
  }
  auto& body = hooks.JobBodies[static_cast<std::size_t>(jobCode)];
  if (body)
    body(c);
  else
    NotAvailableYet(c);
}

std::int32_t ExecuteJob(Core& c, int jobCode, JobHooks& hooks) {
  try {
    try {
      RunJob(c, jobCode, hooks);
    } catch (const JobStop&) {
      throw;
    } catch (const std::exception& e) {
      ReportInternalError(c, e.what());
      c.Reporter->JobFinished(kJobInternalError);
    } catch (...) {
      ReportInternalError(c, "?");
      c.Reporter->JobFinished(kJobInternalError);
    }
    c.Reporter->JobFinished(kJobNormalEnd);
  } catch (const JobStop& stop) {
    return stop.code;
  } catch (...) {
    // The reporter itself failed while ending the job.
    return kJobInternalError;
  }
}

void InitExternalDefaults(Core& c) {
  c.PipeCreated = 0;
  c.NoErrorSoFar = 1;
  c.GraphicsMissing = 0;
  c.CommandProcessor = "/bin/sh";
  c.PipeWanted = 1;
}

void CreateLogFiles(Core& c) {
  struct Log {
    const std::string& name;
    std::string_view german;
    std::string_view english;
  };
  const Log logs[] = {
      {c.MessageLogName, "Fehler beim Anlegen der Message-Datei ", "error writing Message file "},
      {c.ErrorLogName, "Fehler beim Anlegen der Error-Datei ", "error writing Error file "},
  };
  for (const Log& log : logs) {
    if (log.name.empty()) continue;
    if (!platform::WriteWholeFile(log.name, "").ok())
      c.Reporter->WriteLine(std::string(Msg(c, log.german, log.english)) + log.name, false);
  }
}

std::string_view NothingToDoNotice(const Core& c) {
  return Msg(c, "Nichts zu tun: weder Projekt noch Quelldatei angegeben",
             "Nothing to do: no project or source file given");
}
