#include "Graphical/program.h"

#include "Graphical/main_window.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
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
  // The windows go before the main window they report to.
  mainWindow_->WindowHooks = MainWindowHooks{};
  editors_.reset();
  mainWindow_.reset();
}

void QuilloProgram::Show() {
  mainWindow_->InitHelp(options_.DataDirectory);
  mainWindow_->show();
}

void QuilloProgram::ConnectWindows() {
  TForm1& main = *mainWindow_;
  MainWindowHooks& hooks = main.WindowHooks;

  // The source editor's windows.
  editors_ = std::make_unique<EditorWindows>(core_, &main);
  EditorWindows& editors = *editors_;
  hooks.OpenEditorWindow = [&editors](const std::string& file, std::int32_t line, bool colouring) {
    // The window the main window opened comes to the front at its next tick.
    if (tQuEd* window = editors.OpenEditorWindow(file, line, colouring, EditorCaller::MainWindow, false))
      editors.LastFunctionEditor = window;
  };
  hooks.HasCurrentEditor = [&editors] { return editors.CurrentEditor != nullptr; };
  hooks.RunEditorCommand = [&editors](int id) { editors.RunEditorCommand(static_cast<editor::CommandId>(id)); };
  hooks.HandleEditorCode = [&editors, &main](int code, int argument) {
    editors.HandleEditorCode(code, argument, main.LoadProgressText);
  };
  hooks.FocusLastFunctionEditor = [&editors] { editors.FocusLastFunctionEditor(); };
  hooks.CloseAllEditors = [&editors] { editors.CloseAllEditors(); };
  hooks.SaveChangesQuery = [&editors] { return editors.SaveChangesQuery(); };
  hooks.SaveModifiedEditors = [&editors] { editors.SaveModifiedEditors(); };
  hooks.OpenAllSources = [this, &editors] {
    for (const SourceFileNode& node : core_.SourceFileList)
      editors.OpenEditorWindow(node.FileName, 0, true, EditorCaller::MainWindow, false);
  };
}
