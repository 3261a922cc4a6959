// The job dispatcher: every piece of compiler work runs as a numbered job.
//
// This part holds no window code, so that the headless driver runs the same
// jobs as the main window.  What a job needs of the windows and of the parts
// of the environment that are not in this library comes in through
// `JobHooks`.  The window side fills the hooks so that the steps a job waits
// for (saving the editors, reading the notebook, the documentation wizard)
// run in the window thread while the job waits, and the other window steps
// are handed over without waiting.  An empty window hook is a window that is
// not there: the step is left out.  An empty service hook (the target's help
// compiler, the viewer, the reverse conversions, the upload) is a part of
// the environment that is not there yet: the job says so and goes on.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"

struct Core;

// Job codes: the first parameter of the main window's command message when it
// is not a command code.
enum JobCode : int {
  kJobLoadProject = 2,
  kJobStartup = 3,
  kJobCompile = 4,
  kJobAnalyse = 5,
  kJobReloadIni = 6,
  kJobSecondCompiler = 7,
  kJobViewResult = 8,
  kJobReverseConvert = 9,
  kJobBuildHelp = 10,
  kJobUpload = 11,
};

// A job that left through an exception other than the job stop ends with
// this code after an error line; it is no code of the compiler's own.
constexpr std::int32_t kJobInternalError = 90;

// The notice of a step whose window or service this run of Quillo lacks:
// the whole program has every one, but the headless driver has no windows
// and a test may build one window alone.
inline constexpr std::string_view kPartMissingGerman = "Daf\x81r fehlt diesem Lauf von Quillo ein Teil.";
inline constexpr std::string_view kPartMissingEnglish = "This run of Quillo lacks the part that does this.";

// The answer of the documentation wizard.
struct WizardAnswer {
  bool Ok = false;                   // left with "Create Help"
  std::array<bool, 6> CheckBox{};    // CHECKBOX1 to CHECKBOX5 at 1 to 5
};

// What the window's commands prepared for the reverse conversion (job 9) and
// the upload (job 11).  The job takes a copy when it starts, so that the
// window may prepare the next one while it runs.
struct JobParameters {
  bool ImportRtf = false;        // the import reads RTF, else IPF
  bool ImportPlainText = false;  // the RTF is a plain document
  std::string ImportFileName;    // 255
  std::string UploadCompareDir;  // 255
  std::string UploadHtmlDir;     // 255
  Byte UploadFtpMode = 0;        // 1 ftp script for an upload, 0 compare only
};

// The state of one run of a job, shared with the dispatcher inside it.
struct JobRunState {
  bool NestedRun = false;          // job 10 runs its inner compile
  bool SecondCompilerRun = false;  // job 4 started the target's help compiler
  bool GenerateStarted = false;    // the job started a compile run
  bool GenerateReturned = false;   // that run came to its end
  JobParameters Parameters;
};

// The log files named on the command line by "/messages:" and "/errors:".
// They are created when the option is read (only while the command line is
// being read: a project's parameter words cannot name them), receive every
// line of the messages and of the errors, and are closed at the job's end.
// Safe to use from any thread.
class JobLogFiles {
 public:
  JobLogFiles() = default;
  ~JobLogFiles();
  JobLogFiles(const JobLogFiles&) = delete;
  JobLogFiles& operator=(const JobLogFiles&) = delete;

  // Whether `Open` takes the names now.
  void AcceptNames(bool accept);
  // Creates (empties) each log whose name is set in `MessageLogName` and
  // `ErrorLogName` and that is not open under that name already; a file that
  // cannot be created is reported to the messages.
  void Open(Core& c);
  // Appends to the log of the messages or of the errors; `endLine` ends the
  // line (CR LF).
  void Write(bool toErrors, std::string_view text, bool endLine);
  // Closes both logs; later lines go nowhere.
  void Close();
  bool IsOpen(bool errors) const;

 private:
  mutable std::mutex mutex_;
  bool accept_ = false;
  std::array<std::FILE*, 2> files_{};
  std::array<std::string, 2> names_{};
};

// What the jobs use of their surroundings.  Every member may be empty.
struct JobHooks {
  // The program's arguments without its own name: job 3 interprets them.
  std::vector<std::string> Arguments;
  // The log files of the command line, or none.
  JobLogFiles* LogFiles = nullptr;

  // --- Window steps the job waits for. ---
  // Saves every modified editor window.
  std::function<void(Core&)> SaveModifiedEditors;
  // Takes the notebook's pages back into the settings.
  std::function<void(Core&)> ReadNotebook;
  // Copies the program settings dialog into the program settings when the
  // dialog exists.
  std::function<void(Core&)> ProgramSettingsFromControls;
  // Shows the documentation wizard modally and gives its answer.
  std::function<WizardAnswer(Core&)> ShowDocumentationWizard;
  // Opens a project without reading it: the run options reset, the project's
  // directory entered, its name set, the windows of the last run closed.
  // Without it the job does the same without the window steps.
  std::function<void(Core&, const std::string&)> OpenProject;
  // Asks the user a yes/no question (code page 850 text) and gives the
  // answer; without it the answer is No.
  std::function<bool(const std::string&)> AskYesNo;

  // --- Window steps handed over without waiting. ---
  // True: the message pane gives way to the ticker; false: back.
  std::function<void(bool)> ShowTicker;
  // A new line of the message pane.
  std::function<void(const std::string&)> AddMessageLine;
  std::function<void(int)> SetProgressPosition;
  // The window title for the project file (its name without directory).
  std::function<void(const std::string&)> ShowProjectTitle;
  // The captions of the interface language (0 English, 1 German).
  std::function<void(int)> SetCaptions;
  // The project's source files as the source-file list shows them.
  std::function<void(const std::vector<std::string>&)> RebuildSourceList;
  // The notebook shows the settings (when it exists).
  std::function<void(Core&)> ShowNotebookSettings;
  // The project's menu items enabled; the contents and index items by
  // whether the project has source files.
  std::function<void(bool hasSources)> EnableProjectMenus;
  // Posts a command message (code, argument) to the main window.
  std::function<void(int, int)> PostCommand;
  // Shows an error message as a dialog of the window side; without it the
  // text goes to the errors output.
  std::function<void(const std::string&)> ShowError;

  // --- Services of other parts of the environment. ---
  // The directory of the running program; the directory of its name on the
  // command line when empty.
  std::function<std::string(const Core&)> ProgramDirectory;
  // The copy of the program paths that the project writer uses.
  std::function<void(Core&)> SnapshotProgramPaths;
  // The program settings ask to open every source in an editor after a load.
  std::function<bool()> OpenEditorsOnLoad;
  // Runs the target's help compiler (sets `ExternalStarted`).
  std::function<void(Core&)> RunSecondCompiler;
  // Shows the result (the name, or the run's own result when empty).
  std::function<void(Core&, const std::string&)> ViewOutput;
  std::function<void(Core&)> IpfToSource;
  std::function<void(Core&)> ConvertRtfFile;
  // Writes the upload command file: compare directory, HTML directory, mode.
  std::function<void(Core&, const std::string&, const std::string&, Byte)> WriteUploadBatch;
};

// Runs one job: the job's own steps, without its end.  A stop inside unwinds
// with `JobStop`.
void RunJob(Core& c, int jobCode, JobHooks& hooks, JobRunState& run);

// Runs one job and ends it: after `RunJob` the reporter's `JobFinished(1)`;
// a stop inside the job ends it with its own code.  Returns the code of the
// stop that ended the job.  Never throws.
std::int32_t ExecuteJob(Core& c, int jobCode, JobHooks& hooks, JobRunState& run);
std::int32_t ExecuteJob(Core& c, int jobCode, JobHooks& hooks);

// The body of job 2, also used by jobs 3 and 10: reads the project, shows
// the target name and, when the project was read, refreshes after the load.
void LoadProjectJob(Core& c, JobHooks& hooks);
// The refresh after a project was read: title, settings file, captions,
// source list, notebook, menus, and the editors when so set.
void RefreshAfterLoad(Core& c, JobHooks& hooks);

// The directory of the running program: `hooks.ProgramDirectory` when set,
// else the directory of the program's name on the command line.
std::string ProgramDirectoryOf(const Core& c, const JobHooks& hooks);

// Changes the current directory to `dir` (either separator; a directory that
// does not exist under its exact name is looked up without regard to letter
// case).  On success `CurrentDirectory` := dir; on failure the error is shown
// and `CurrentDirectory` keeps its value.  Returns whether it succeeded.
bool ChangeDirectory(Core& c, JobHooks& hooks, std::string_view dir);

// Whether a job ended with this code after a compile run that came to its
// end (the contents of the run are complete).
bool RunFinished(const JobRunState& run, std::int32_t endCode);

// Hands the contents of a finished run (heading tree, keyword table, index
// groups, page names, source buffer, with the settings and source files
// they were built with) from `run` to `view`, which the windows read.  What
// `view` held goes to `run`, which the next run builds over.
void TakeFinishedRun(Core& run, Core& view);

// The defaults of the external-program runner, set once at start-up.
void InitExternalDefaults(Core& c);

// Creates (empties) the log files named by "/messages:" and "/errors:"; a
// file that cannot be created is reported to the messages and the job goes on.
void CreateLogFiles(Core& c);

// The notice the window shows when the command line names nothing to do.
std::string_view NothingToDoNotice(const Core& c);
