#include "Graphical/program.h"

#include "Graphical/main_window.h"
#include "Graphical/project_commands.h"
#include "Graphical/project_notebook.h"
#include "external/program_data.h"
#include "gui/job_services.h"

QuilloProgram::QuilloProgram(const ProgramOptions& options) : options_(options) {
  InitCoreUnit(core_);
  InitUnit7(core_);
  core_.GuiPresent = 1;
  InitExternalDefaults(core_);
  core_.ProgramFileName = options_.ProgramFileName;
  hooks_.Arguments = options_.Arguments;
  InstallServiceHooks(hooks_);
  mainWindow_ = std::make_unique<TForm1>(core_, hooks_);
  ConnectWindows();
}

QuilloProgram::~QuilloProgram() {
  // The main window first: it waits for a running job, which may still ask
  // for the notebook.
  mainWindow_.reset();
  notebook_.reset();
}

void QuilloProgram::Show() {
  mainWindow_->InitHelp(options_.DataDirectory);
  mainWindow_->show();
}

void QuilloProgram::ConnectWindows() {
  TForm1& main = *mainWindow_;
  notebook_ = std::make_unique<TForm2>(core_, main);
  commands_ = new ProjectCommands(core_, hooks_, main, *notebook_);
  main.RegisterForm(2, notebook_.get());

  MainWindowHooks& windows = main.WindowHooks;
  TForm2* notebook = notebook_.get();
  ProjectCommands* commands = commands_;
  windows.ViewSettings = [notebook] { notebook->ShowNotebook(); };
  windows.ReadNotebook = [notebook] { notebook->EINSTELLUNGSBUCHLESEN(true); };
  windows.ShowNotebookSettings = [notebook] { notebook->EINSTELLUNGSBUCHSETZEN(); };
  windows.NotebookSetTarget = [notebook, mainWindow = &main](int target) {
    // The compile the target item posts is refused while a job runs.
    if (!mainWindow->LedCondition()) notebook->SETZEZIELFORMATPARAMETER(target);
  };
  windows.SaveChangesQuery = [commands] { return commands->SaveChangesQuery(); };
  windows.OpenProject = [commands](const std::string& name) { commands->OEFFNEPROJEKT(false, name); };
  windows.OpenAllSources = [commands] { commands->OpenAllSources(); };
}
