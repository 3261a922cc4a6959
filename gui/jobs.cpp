#include "gui/jobs.h"

#include <array>
#include <exception>
#include <utility>

#include "core/core_state.h"
#include "core/project_reader.h"
#include "core/settings_reader.h"
#include "external/own_documentation.h"
#include "external/upload_settings.h"
#include "generator/generate.h"
#include "gui/job_documentation.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace {

// The log files of "/messages:" and "/errors:" (in this order) with the
// message a file that cannot be created gives.
struct LogFileName {
  const std::string& name;
  std::string_view german;
  std::string_view english;
};
std::array<LogFileName, 2> LogFileNames(const Core& c) {
  return {{
      {c.MessageLogName, "Fehler beim Anlegen der Message-Datei ", "error writing Message file "},
      {c.ErrorLogName, "Fehler beim Anlegen der Error-Datei ", "error writing Error file "},
  }};
}

// A step whose window or service this run lacks.
void PartMissing(Core& c) { Report(c, kPartMissingGerman, kPartMissingEnglish, false); }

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

template <class Hook, class... Args>
void IfThere(Hook& hook, Args&&... args) {
  if (hook) hook(std::forward<Args>(args)...);
}

void ShowTicker(JobHooks& hooks, bool ticker) { IfThere(hooks.ShowTicker, ticker); }

void ProgramSettingsFromControls(Core& c, JobHooks& hooks) { IfThere(hooks.ProgramSettingsFromControls, c); }

// The line counts of the last run are counted again by the editor.
void ClearSourceMarks(Core& c) {
  for (SourceFileNode& node : c.SourceFileList) node.LineCount = 0;
}

void RunSecondCompiler(Core& c, JobHooks& hooks) {
  if (hooks.RunSecondCompiler)
    hooks.RunSecondCompiler(c);
  else
    PartMissing(c);
}

void ViewOutput(Core& c, JobHooks& hooks) {
  if (hooks.ViewOutput)
    hooks.ViewOutput(c, std::string());
  else
    PartMissing(c);
}

void GenerateRun(Core& c, JobRunState& run) {
  run.GenerateStarted = true;
  Generate(c);
  run.GenerateReturned = true;
}

// Job 3: the run options, the command line and the project it names.  Only
// the command line may name the log files.
void StartupJob(Core& c, JobHooks& hooks) {
  ResetRunOptions(c);
  struct AcceptLogNames {
    JobLogFiles* logs;
    explicit AcceptLogNames(JobLogFiles* l) : logs(l) {
      if (logs) logs->AcceptNames(true);
    }
    ~AcceptLogNames() {
      if (logs) logs->AcceptNames(false);
    }
  };
  {
    AcceptLogNames accept(hooks.LogFiles);
    ProcessCommandLine(c, hooks.Arguments);
  }
  if (c.ProjectFileName.empty()) return;
  const platform::DirAndName parts = platform::SplitDirAndName(c.ProjectFileName);
  if (!parts.dir.empty()) {
    ChangeDirectory(c, hooks, parts.dir);
    SetCut(c.ProjectFileName, parts.name, 255);
  }
  LoadProjectJob(c, hooks);
}

// Job 4: compile the open project, then the target's compiler and viewer.
void CompileJob(Core& c, JobHooks& hooks, JobRunState& run) {
  if (!c.ProjectLoaded) return;
  c.CompileRunning = 1;
  IfThere(hooks.SetProgressPosition, 0);
  if (!run.NestedRun) IfThere(hooks.SaveModifiedEditors, c);
  ClearSourceMarks(c);
  c.AnalyseOnly = 0;
  ShowTicker(hooks, true);
  if (!run.NestedRun) IfThere(hooks.ReadNotebook, c);
  GenerateRun(c, run);
  c.ExternalResult = 0;
  run.SecondCompilerRun = false;
  if (c.ProjectSettings.Compile && c.NoErrorSoFar && !c.GraphicsMissing) {
    run.SecondCompilerRun = true;
    IfThere(hooks.AddMessageLine, std::string(56, '-'));
    IfThere(hooks.AddMessageLine, std::string(" "));
    c.SecondCompilerStarted = 1;
    ProgramSettingsFromControls(c, hooks);
    RunSecondCompiler(c, hooks);
  }
  c.SecondCompilerStarted = 0;
  ShowTicker(hooks, false);
  const TargetFlagsRecord& t = c.TargetFlags;
  const bool cleanHtml = t.TargetHtml && !t.TargetHtmlHelp && c.NoErrorSoFar && !c.GraphicsMissing;
  if (c.ProjectSettings.View && ((c.ExternalStarted && run.SecondCompilerRun) || cleanHtml)) {
    ProgramSettingsFromControls(c, hooks);
    ViewOutput(c, hooks);
  }
}

// Job 5: the indexing passes, or the whole run when the editor asked to
// browse the result.
void AnalyseJob(Core& c, JobHooks& hooks, JobRunState& run) {
  IfThere(hooks.SaveModifiedEditors, c);
  IfThere(hooks.ReadNotebook, c);
  ClearSourceMarks(c);
  c.AnalyseOnly = c.BrowseWithCompile ? 0 : 1;
  GenerateRun(c, run);
}

void ReloadIniJob(Core& c, JobHooks& hooks) {
  ReadIniFile(c, 1);
  c.SavedIniSettings = c.IniSettings;
  IfThere(hooks.ShowNotebookSettings, c);
}

void SecondCompilerJob(Core& c, JobHooks& hooks) {
  if (!c.ProjectLoaded) return;
  c.SecondCompilerStarted = 1;
  ShowTicker(hooks, true);
  ProgramSettingsFromControls(c, hooks);
  RunSecondCompiler(c, hooks);
  c.SecondCompilerStarted = 0;
  ShowTicker(hooks, false);
}

void ViewResultJob(Core& c, JobHooks& hooks) {
  if (!c.ProjectLoaded) return;
  IfThere(hooks.ReadNotebook, c);
  SetTargetFlags(c);
  ProgramSettingsFromControls(c, hooks);
  ViewOutput(c, hooks);
}

void ReverseConvertJob(Core& c, JobHooks& hooks, const JobParameters& p) {
  c.ReverseIpf = p.ImportRtf ? 0 : 1;
  c.ReverseRtf = p.ImportRtf ? 1 : 0;
  c.PlainRtfImport = p.ImportPlainText ? 1 : 0;
  SetCut(c.IpfFileName, p.ImportFileName, 120);
  SetCut(c.RtfFileName, p.ImportFileName, 140);
  auto& convert = c.ReverseIpf ? hooks.IpfToSource : hooks.ConvertRtfFile;
  if (convert)
    convert(c);
  else
    PartMissing(c);
}

// Opens a project without reading it, as the window's command does it
// without its window steps: the run options reset, the project's directory
// entered and its name kept without that directory.
void OpenProjectWithoutWindows(Core& c, JobHooks& hooks, const std::string& name) {
  ResetRunOptions(c);
  c.ProjectLoaded = 1;
  const platform::DirAndName parts = platform::SplitDirAndName(name);
  if (!parts.dir.empty() && ChangeDirectory(c, hooks, parts.dir))
    SetCut(c.ProjectFileName, parts.name, 255);
  else
    SetCut(c.ProjectFileName, name, 255);
}

// Opens a project without posting its load, then reads it.
void OpenAndLoad(Core& c, JobHooks& hooks, const std::string& name) {
  if (hooks.OpenProject)
    hooks.OpenProject(c, name);
  else
    OpenProjectWithoutWindows(c, hooks, name);
  LoadProjectJob(c, hooks);
}

// The documentation project that comes with the program, copied into the
// user's data folder, where the job compiles it.  False after an error line.
bool PrepareDocumentationProject(Core& c, const std::string& programDir, bool german) {
  std::string failed;
  const platform::IoStatus copied =
      CopyDocumentationProject(DocumentationSourceDir(programDir, german), DocumentationBuildDir(german), failed);
  if (copied.ok()) return true;
  c.Reporter->WriteLine(std::string(Msg(c, "Die Dokumentation kann nicht erzeugt werden: ",
                                        "The documentation cannot be created: ")) +
                            failed + ": " + copied.Message(),
                        true);
  return false;
}

// Every condition word is taken back, so that only the ones given next
// count; the places are emptied, since every place is looked at.
void ClearConditionWords(Core& c) {
  c.DefineCount = 0;
  c.ProjectDefineCount = 0;
  for (std::string& word : c.DefineList) word.clear();
}

// Job 10: the program's own documentation, compiled from the documentation
// project of the language, with the chapters the author chooses in the
// wizard; afterwards back to the project before.
void BuildHelpJob(Core& c, JobHooks& hooks, JobRunState& run) {
  if (!hooks.ShowDocumentationWizard) {
    PartMissing(c);
    return;
  }
  // A project named on the command line without a directory was read from
  // the directory the program started in, which no change recorded.
  const std::string keptDirectory = c.CurrentDirectory.empty() ? platform::CurrentDirectory() : c.CurrentDirectory;
  const std::string keptProject = c.ProjectFileName;
  const bool german = c.IniSettings.Language == 1;
  const std::string programDir = ProgramDirectoryOf(c, hooks);
  if (!PrepareDocumentationProject(c, programDir, german)) return;
  const std::string folder = DocumentationBuildDir(german);
  ChangeDirectory(c, hooks, folder);
  OpenAndLoad(c, hooks, platform::JoinPath(folder, DocumentationProjectName(german)));
  run.NestedRun = true;
  const WizardAnswer answer = hooks.ShowDocumentationWizard(c);
  if (answer.Ok) {
    ClearConditionWords(c);
    for (const std::string& word : DocumentationConditionWords(answer)) ParseParameter(c, word);
    RunJob(c, kJobCompile, hooks, run);
  }
  if (keptDirectory.empty()) {
    ChangeDirectory(c, hooks, programDir);
  } else if (keptProject.empty()) {
    ChangeDirectory(c, hooks, keptDirectory);
  } else {
    OpenAndLoad(c, hooks, platform::JoinPath(keptDirectory, keptProject));
  }
  run.NestedRun = false;
}

void UploadJob(Core& c, JobHooks& hooks, const JobParameters& p) {
  ShowTicker(hooks, true);
  if (hooks.WriteUploadBatch)
    hooks.WriteUploadBatch(c, p.UploadCompareDir, p.UploadHtmlDir, p.UploadFtpMode);
  else
    PartMissing(c);
  ShowTicker(hooks, false);
}

}  // namespace

std::string ProgramDirectoryOf(const Core& c, const JobHooks& hooks) {
  return hooks.ProgramDirectory ? hooks.ProgramDirectory(c) : ProgramDir(c);
}

void LoadProjectJob(Core& c, JobHooks& hooks) {
  ReadProjectFile(c);
  c.SavedProjectSettings = c.ProjectSettings;
  c.ProjectDirty = 0;
  // An ftp password that the project file still holds goes to the password
  // file; the compare copy keeps it, so that saving drops it from the file.
  if (c.ProjectLoaded) MoveProjectPasswordOut(c);
  IfThere(hooks.PostCommand, 123, static_cast<int>(c.TargetCode));
  IfThere(hooks.SetProgressPosition, 0);
  if (!c.ProjectLoaded) return;
  IfThere(hooks.SnapshotProgramPaths, c);
  RefreshAfterLoad(c, hooks);
}

void RefreshAfterLoad(Core& c, JobHooks& hooks) {
  IfThere(hooks.ShowProjectTitle, platform::FileNamePart(c.ProjectFileName));
  ReadIniFile(c, 1);
  c.SavedIniSettings = c.IniSettings;
  IfThere(hooks.SetCaptions, static_cast<int>(c.IniSettings.Language));
  if (hooks.RebuildSourceList) {
    std::vector<std::string> names;
    names.reserve(c.SourceFileList.size());
    for (const SourceFileNode& node : c.SourceFileList) names.push_back(node.FileName);
    hooks.RebuildSourceList(names);
  }
  IfThere(hooks.ShowNotebookSettings, c);
  IfThere(hooks.EnableProjectMenus, !c.SourceFileList.empty());
  if (hooks.OpenEditorsOnLoad && hooks.OpenEditorsOnLoad()) IfThere(hooks.PostCommand, 115, 0);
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

void RunJob(Core& c, int jobCode, JobHooks& hooks, JobRunState& run) {
  c.CompileRunning = 0;
  switch (jobCode) {
    case kJobLoadProject:
      LoadProjectJob(c, hooks);
      break;
    case kJobStartup:
      StartupJob(c, hooks);
      break;
    case kJobCompile:
      CompileJob(c, hooks, run);
      break;
    case kJobAnalyse:
      AnalyseJob(c, hooks, run);
      break;
    case kJobReloadIni:
      ReloadIniJob(c, hooks);
      break;
    case kJobSecondCompiler:
      SecondCompilerJob(c, hooks);
      break;
    case kJobViewResult:
      ViewResultJob(c, hooks);
      break;
    case kJobReverseConvert:
      ReverseConvertJob(c, hooks, run.Parameters);
      break;
    case kJobBuildHelp:
      BuildHelpJob(c, hooks, run);
      break;
    case kJobUpload:
      UploadJob(c, hooks, run.Parameters);
      break;
    default:
      break;  // an empty job
  }
}

std::int32_t ExecuteJob(Core& c, int jobCode, JobHooks& hooks, JobRunState& run) {
  run.NestedRun = false;
  try {
    try {
      RunJob(c, jobCode, hooks, run);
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

std::int32_t ExecuteJob(Core& c, int jobCode, JobHooks& hooks) {
  JobRunState run;
  return ExecuteJob(c, jobCode, hooks, run);
}

bool RunFinished(const JobRunState& run, std::int32_t endCode) {
  // The indexing passes alone end the job with code 1 from inside the run.
  return run.GenerateReturned || (run.GenerateStarted && endCode == kJobNormalEnd);
}

void TakeFinishedRun(Core& run, Core& view) {
  using std::swap;
  swap(static_cast<HeadingTreeGlobals&>(run), static_cast<HeadingTreeGlobals&>(view));
  swap(static_cast<IndexOutputGlobals&>(run), static_cast<IndexOutputGlobals&>(view));
  swap(run.Keywords, view.Keywords);
  swap(run.HeadingKeywords, view.HeadingKeywords);
  swap(run.PageNameList, view.PageNameList);
  swap(run.SourceBuffer, view.SourceBuffer);
  swap(run.SourceFileSpans, view.SourceFileSpans);
  swap(run.SourceLoaded, view.SourceLoaded);
  // What the windows need beside them to read the contents.
  view.IniSettings = run.IniSettings;
  view.ProjectSettings = run.ProjectSettings;
  view.SourceFileList = run.SourceFileList;
  view.ProjectFileName = run.ProjectFileName;
  view.MainSourceName = run.MainSourceName;
  view.SourceStem = run.SourceStem;
  view.HtmlPrefix = run.HtmlPrefix;
  view.HtmlExtension = run.HtmlExtension;
  view.TargetCode = run.TargetCode;
  view.TargetFlags = run.TargetFlags;
  view.LowerCaseTable = run.LowerCaseTable;
  view.WordCharTable = run.WordCharTable;
  view.MarkerString = run.MarkerString;
  view.ToggleMarkerTable = run.ToggleMarkerTable;
  view.MarkerSet = run.MarkerSet;
}

void InitExternalDefaults(Core& c) {
  c.PipeCreated = 0;
  c.NoErrorSoFar = 1;
  c.GraphicsMissing = 0;
  c.CommandProcessor = kDefaultCommandProcessor;
  c.PipeWanted = 1;
}

void CreateLogFiles(Core& c) {
  for (const LogFileName& log : LogFileNames(c)) {
    if (log.name.empty()) continue;
    if (!platform::WriteWholeFile(log.name, "").ok())
      c.Reporter->WriteLine(std::string(Msg(c, log.german, log.english)) + log.name, false);
  }
}

std::string_view NothingToDoNotice(const Core& c) {
  return Msg(c, "Nichts zu tun: weder Projekt noch Quelldatei angegeben",
             "Nothing to do: no project or source file given");
}

// --- JobLogFiles ---

JobLogFiles::~JobLogFiles() { Close(); }

void JobLogFiles::AcceptNames(bool accept) {
  std::lock_guard<std::mutex> lock(mutex_);
  accept_ = accept;
}

void JobLogFiles::Open(Core& c) {
  const std::array<LogFileName, 2> logs = LogFileNames(c);
  std::vector<std::string> failed;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!accept_) return;
    for (std::size_t i = 0; i < 2; ++i) {
      const std::string& name = logs[i].name;
      if (name.empty() || (files_[i] && names_[i] == name)) continue;
      if (files_[i]) std::fclose(files_[i]);
      files_[i] = std::fopen(platform::ToFsPath(name).c_str(), "wb");
      names_[i] = files_[i] ? name : std::string();
      if (!files_[i]) failed.push_back(std::string(Msg(c, logs[i].german, logs[i].english)) + name);
    }
  }
  // Outside the lock: the report itself goes to the logs.
  for (const std::string& text : failed) c.Reporter->WriteLine(text, false);
}

void JobLogFiles::Write(bool toErrors, std::string_view text, bool endLine) {
  std::lock_guard<std::mutex> lock(mutex_);
  std::FILE* file = files_[toErrors ? 1 : 0];
  if (!file) return;
  std::fwrite(text.data(), 1, text.size(), file);
  if (endLine) std::fwrite("\r\n", 1, 2, file);
}

void JobLogFiles::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (std::size_t i = 0; i < 2; ++i) {
    if (files_[i]) std::fclose(files_[i]);
    files_[i] = nullptr;
    names_[i].clear();
  }
}

bool JobLogFiles::IsOpen(bool errors) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return files_[errors ? 1 : 0] != nullptr;
}
