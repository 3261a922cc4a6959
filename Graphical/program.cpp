#include "Graphical/program.h"

#include "Graphical/documentation_wizard.h"
#include "Graphical/main_window.h"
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

QuilloProgram::~QuilloProgram() { mainWindow_.reset(); }

void QuilloProgram::Show() {
  mainWindow_->InitHelp(options_.DataDirectory);
  mainWindow_->show();
}

void QuilloProgram::ConnectWindows() {
  TForm1& main = *mainWindow_;
  main.WindowHooks.ShowDocumentationWizard = [this, &main] {
    return RunDocumentationWizard(main, core_.IniSettings.Language == 1 ? 1 : 0);
  };
}
