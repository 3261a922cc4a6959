#include "Graphical/program.h"

#include <QAction>

#include "Graphical/documentation_wizard.h"
#include "Graphical/main_window.h"
#include "Graphical/program_settings_dialog.h"
#include "external/program_data.h"
#include "gui/bubble_help.h"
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

QuilloProgram::~QuilloProgram() {
  programSettings_.reset();
  mainWindow_.reset();
}

void QuilloProgram::Show() {
  mainWindow_->InitHelp(options_.DataDirectory);
  ShowBubbleHelp(core_.ProgramSettings.BubbleHelp != 0);
  mainWindow_->show();
}

void QuilloProgram::ConnectWindows() {
  MainWindowHooks& w = mainWindow_->WindowHooks;
  auto help = [this](const DocumentationTopic& topic) { ShowOwnDocumentation(core_, hooks_, topic); };

  // The documentation job's wizard, window 13, in the message language.
  w.ShowDocumentationWizard = [this] {
    return RunDocumentationWizard(*mainWindow_, core_.IniSettings.Language == 1 ? 1 : 0);
  };

  // The program settings, window 7.
  programSettings_ = std::make_unique<TForm7>(core_, mainWindow_.get());
  TForm7* settings = programSettings_.get();
  mainWindow_->RegisterForm(7, settings);
  settings->ShowDocumentation = help;
  w.ViewProgramSettings = [settings](bool editorPage) {
    if (editorPage) settings->ShowPage(5);
    ShowFormReturning(settings, 7);
  };
  w.ProgramSettingsFromControls = [settings] { settings->ProgramSettingsFromControls(); };
  // After a project load the dialog's program fields win over the project's.
  if (!hooks_.SnapshotProgramPaths)
    hooks_.SnapshotProgramPaths = [settings](Core& c) { ApplyProgramPathEdits(c, settings->PathEdits()); };

  // The help menu's pages; a changed help kind counts at once.
  const std::pair<const char*, HelpTopic> helpItems[] = {
      {"MENUITEM26", HelpTopic::MainWindow}, {"MENUITEM27", HelpTopic::Contents}, {"MENUITEM28", HelpTopic::KeywordIndex}};
  for (const auto& [item, topic] : helpItems) {
    QObject::connect(mainWindow_->MenuItem(item), &QAction::triggered, mainWindow_.get(), [settings, help, topic = topic] {
      settings->ProgramSettingsFromControls();
      help(TopicOf(topic));
    });
  }
}
