#include "gui/job_services.h"

#include <memory>

#include "core/core_state.h"
#include "external/external_programs.h"
#include "external/program_paths.h"
#include "external/upload_batch.h"
#include "external/second_compiler.h"
#include "external/viewers.h"
#include "gui/jobs.h"
#include "reverse/ipf_to_source.h"
#include "reverse/rtf_to_source.h"

namespace {

// The window steps that the services use, as the hooks hold them now.
ExternalCalls CallsOf(const JobHooks& hooks) {
  ExternalCalls calls;
  calls.AskYesNo = hooks.AskYesNo;
  calls.ShowError = hooks.ShowError;
  return calls;
}

}  // namespace

void InstallServiceHooks(JobHooks& hooks) {
  auto programs = std::make_shared<ExternalPrograms>();
  JobHooks* const surroundings = &hooks;
  hooks.RunSecondCompiler = [programs, surroundings](Core& c) {
    RunSecondCompiler(c, *programs, CallsOf(*surroundings));
  };
  hooks.ViewOutput = [programs, surroundings](Core& c, const std::string& name) {
    ViewOutput(c, *programs, CallsOf(*surroundings), name);
  };
  hooks.IpfToSource = [](Core& c) { IpfToSource(c); };
  hooks.ConvertRtfFile = [](Core& c) { ConvertRtfFile(c); };
  hooks.WriteUploadBatch = [](Core& c, const std::string& compareDir, const std::string& htmlDir, Byte ftpMode) {
    WriteUploadBatch(c, compareDir, htmlDir, ftpMode);
  };
  // The paths as the load left them; the program settings dialog's fields
  // are the window side's to add.
  hooks.SnapshotProgramPaths = [](Core& c) { SnapshotProgramPaths(c); };
}

void ShowOwnDocumentation(Core& c, JobHooks& hooks, const DocumentationTopic& topic) {
  const HelpKind kind = c.ProgramSettings.HelpKind == 1 ? HelpKind::UserCopy : HelpKind::ProgramCopy;
  // The program's copy is that of the windows' language at start-up, the
  // user's copy that of the messages.
  const bool german = kind == HelpKind::UserCopy ? c.IniSettings.Language == 1 : c.ProgramSettings.Language == 1;
  const std::string programDir = ProgramDirectoryOf(c, hooks);
  const std::optional<std::string> page = FindDocumentationPage(topic, kind, german, programDir);
  if (page || kind == HelpKind::ProgramCopy) {
    // A missing page of the program's copy is reported by the view.
    if (hooks.ViewOutput) hooks.ViewOutput(c, page.value_or(DocumentationPage(topic, kind, german, programDir)));
    return;
  }
  const std::string question(Msg(c, "Die Hilfe wurde noch nicht erstellt. Soll sie jetzt erzeugt werden?",
                                 "Help was not created yet. Do you want to create the Help now?"));
  if (hooks.AskYesNo && hooks.AskYesNo(question) && hooks.PostCommand) hooks.PostCommand(kJobBuildHelp, 0);
}
