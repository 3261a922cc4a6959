#include "Graphical/program.h"

#include "Graphical/contents_window.h"
#include "Graphical/index_window.h"
#include "Graphical/main_window.h"
#include "Graphical/run_views.h"
#include "Graphical/upload_settings_dialog.h"
#include "external/program_data.h"
#include "gui/job_services.h"
#include "gui/message_dialogs.h"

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
  MainWindowHooks& w = main.WindowHooks;

  // The contents and index windows show the last finished run.
  runViews_ = std::make_unique<RunViews>(main, core_, hooks_);
  contentsWindow_ = new TForm3(*runViews_, &main);
  indexWindow_ = new TForm4(*runViews_, &main);
  main.RegisterForm(3, contentsWindow_);
  main.RegisterForm(4, indexWindow_);
  w.ViewContents = [this] {
    ShowFormReturning(contentsWindow_, 3);
    contentsWindow_->CONTENTSAKTUALISIEREN();
  };
  w.ViewIndex = [this] { ShowFormReturning(indexWindow_, 4); };
  w.RefreshContents = [this] { contentsWindow_->CONTENTSAKTUALISIEREN(); };
  w.RefreshIndex = [this] {
    if (indexWindow_->Form4Shown) indexWindow_->INDEXAKTUALISIEREN();
  };
  // A run that ends without asking for the windows' refresh (another
  // target than HTML) still replaces what they show.
  QObject::connect(&main, &TForm1::JobEnded, contentsWindow_, [this] {
    contentsWindow_->FollowLastRun();
    indexWindow_->FollowLastRun();
  });

  uploadDialog_ = new TForm14(core_, &main);
  uploadDialog_->ShowOwnDocumentation = [&w](const std::string& page, int panel) {
    if (w.ShowOwnDocumentation) w.ShowOwnDocumentation(page, panel);
  };
  w.ConfirmUploadSettings = [this] { return uploadDialog_->Confirm(); };
}
