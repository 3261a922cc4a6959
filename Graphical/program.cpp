#include "Graphical/program.h"

#include <QAction>

#include "Graphical/body_tag_dialog.h"
#include "Graphical/character_picker.h"
#include "Graphical/contents_window.h"
#include "Graphical/documentation_wizard.h"
#include "Graphical/font_definition_dialog.h"
#include "Graphical/graphic_characters_dialog.h"
#include "Graphical/index_window.h"
#include "Graphical/main_window.h"
#include "Graphical/notebook_pages.h"
#include "Graphical/program_settings_dialog.h"
#include "Graphical/project_commands.h"
#include "Graphical/project_notebook.h"
#include "Graphical/reference_window.h"
#include "Graphical/run_views.h"
#include "Graphical/upload_settings_dialog.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "external/program_data.h"
#include "external/program_paths.h"
#include "gui/bubble_help.h"
#include "gui/job_services.h"
#include "gui/message_dialogs.h"
#include "platform/code_page_unicode.h"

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
  // The editor windows go before the main window they report to.
  mainWindow_->WindowHooks = MainWindowHooks{};
  editors_.reset();
  programSettings_.reset();
  mainWindow_.reset();
}

void QuilloProgram::Show() {
  mainWindow_->InitHelp(options_.DataDirectory);
  ShowBubbleHelp(core_.ProgramSettings.BubbleHelp != 0);
  mainWindow_->show();
}

void QuilloProgram::ConnectWindows() {
  TForm1& main = *mainWindow_;
  MainWindowHooks& w = main.WindowHooks;
  auto help = [this](const DocumentationTopic& topic) { ShowOwnDocumentation(core_, hooks_, topic); };
  // A page asked for by name; the table's panel goes with it.
  w.ShowOwnDocumentation = [help](const std::string& page, int panel) {
    help(DocumentationTopic{page, static_cast<std::int16_t>(panel)});
  };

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
  // After a project load: the copy for the project writer, then the
  // dialog's program fields win over the project's.
  hooks_.SnapshotProgramPaths = [settings](Core& c) { SnapshotProgramPaths(c, settings->PathEdits()); };

  // The help menu's pages; a changed help kind counts at once.
  const std::pair<const char*, HelpTopic> helpItems[] = {
      {"MENUITEM26", HelpTopic::MainWindow}, {"MENUITEM27", HelpTopic::Contents}, {"MENUITEM28", HelpTopic::KeywordIndex}};
  for (const auto& [item, topic] : helpItems) {
    QObject::connect(mainWindow_->MenuItem(item), &QAction::triggered, mainWindow_.get(), [settings, help, topic = topic] {
      settings->ProgramSettingsFromControls();
      help(TopicOf(topic));
    });
  }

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

  // A page of the documentation through the hook in force when it is asked
  // for.
  const auto pageHelp = [&w](const std::string& page, int panel) {
    if (w.ShowOwnDocumentation) w.ShowOwnDocumentation(page, panel);
  };
  uploadDialog_ = new TForm14(core_, &main);
  uploadDialog_->ShowOwnDocumentation = pageHelp;
  w.ConfirmUploadSettings = [this] { return uploadDialog_->Confirm(); };

  // The picker, the font-definition, graphic-characters and body-tag
  // dialogs, which the notebook and the editor open.
  picker_ = new TForm5(core_, &main);
  fontDialog_ = new TForm6(core_, *picker_, &main);
  graphicCharacters_ = new TForm9(&main);
  bodyTagDialog_ = new TForm12(core_, &main);
  fontDialog_->ShowDocumentation = help;
  graphicCharacters_->ShowDocumentation = help;
  bodyTagDialog_->ShowDocumentation = help;
  main.RegisterForm(5, picker_);
  main.RegisterForm(6, fontDialog_);
  main.RegisterForm(9, graphicCharacters_);
  main.RegisterForm(12, bodyTagDialog_);

  // The project settings notebook, window 2, and the project commands.
  notebook_ = new TForm2(core_, main);
  notebook_->SettingsPages().Dialogs = {picker_, fontDialog_, bodyTagDialog_};
  commands_ = new ProjectCommands(core_, hooks_, main, *notebook_);
  main.RegisterForm(2, notebook_);
  TForm2* notebook = notebook_;
  ProjectCommands* commands = commands_;
  w.ViewSettings = [notebook] { notebook->ShowNotebook(); };
  w.ReadNotebook = [notebook] { notebook->EINSTELLUNGSBUCHLESEN(true); };
  w.ShowNotebookSettings = [notebook] { notebook->EINSTELLUNGSBUCHSETZEN(); };
  w.NotebookSetTarget = [notebook, mainWindow = &main](int target) {
    // The compile the target item posts is refused while a job runs.
    if (!mainWindow->LedCondition()) notebook->SETZEZIELFORMATPARAMETER(target);
  };
  w.SaveChangesQuery = [commands] { return commands->SaveChangesQuery(); };
  w.OpenProject = [commands](const std::string& name) { commands->OEFFNEPROJEKT(false, name); };
  w.OpenAllSources = [commands] { commands->OpenAllSources(); };
  w.CloseRunWindows = [this] {
    contentsWindow_->close();
    indexWindow_->close();
  };

  // The dot-command reference, window 8: its entries go to the editor
  // through the main window's command 121.
  referenceWindow_ = new TForm8(core_, &main, &main);
  main.RegisterForm(8, referenceWindow_);
  referenceWindow_->ShowOwnDocumentation = pageHelp;
  w.ShowDotCommandTree = [this] { ShowFormReturning(referenceWindow_, 8); };

  ConnectEditors();
  w.SetCaptions = [this](int language) { SetWindowCaptions(language); };
  w.AssignHints = [this](int language) { AssignWindowHints(language); };
}

void QuilloProgram::SetWindowCaptions(int language) {
  contentsWindow_->SetCaptions(language);
  indexWindow_->SetCaptions(language);
  picker_->SetCaptions(language);
  fontDialog_->SetCaptions(language);
  programSettings_->SetCaptions(language);
  referenceWindow_->SetCaptions(language);
  graphicCharacters_->SetCaptions(language);
  bodyTagDialog_->SetCaptions(language);
  uploadDialog_->SetCaptions(language);
  notebook_->NEUEBEDIENERSPRACHE(language);
  editors_->SetCaptions(language);
}

void QuilloProgram::AssignWindowHints(int language) {
  contentsWindow_->AssignHints(language);
  indexWindow_->AssignHints(language);
  picker_->AssignHints(language);
  fontDialog_->AssignHints(language);
  notebook_->SETZEHINTS();
  programSettings_->SETZEHINTS();
  referenceWindow_->AssignHints(language);
  graphicCharacters_->AssignHints(language);
  bodyTagDialog_->AssignHints(language);
  uploadDialog_->AssignHints(language);
  editors_->AssignHints(language);
}

void QuilloProgram::ConnectEditors() {
  TForm1& main = *mainWindow_;
  MainWindowHooks& w = main.WindowHooks;
  editors_ = std::make_unique<EditorWindows>(core_, &main);
  EditorWindows& editors = *editors_;
  editors.CharacterPicker = picker_;
  editors.GraphicCharacters = graphicCharacters_;
  editors.ShowDocumentation = [&w](int panel, const std::string& page) {
    if (w.ShowOwnDocumentation) w.ShowOwnDocumentation(page, panel);
  };
  // The undo slider (10) and the translation dialog (11), made on first use.
  editors.FormCreated = [&main](int number, QWidget* form) { main.RegisterForm(number, form); };
  editors.ContentsTarget = [this](std::int32_t line, bool inBrowser) {
    contentsWindow_->ContentsTargetLine = line;
    contentsWindow_->ContentsShowInBrowser = inBrowser;
  };
  w.OpenEditorWindow = [&editors](const std::string& file, std::int32_t line, bool colouring) {
    // The window the main window opened comes to the front at its next tick.
    if (tQuEd* window = editors.OpenEditorWindow(file, line, colouring, EditorCaller::MainWindow, false))
      editors.LastFunctionEditor = window;
  };
  w.OpenAnyTextFile = [&editors](const std::string& file) {
    editors.OpenEditorWindow(file, 0, false, EditorCaller::MainWindow, true);
  };
  w.HasCurrentEditor = [&editors] { return editors.CurrentEditor != nullptr; };
  w.RunEditorCommand = [&editors](int id) { editors.RunEditorCommand(static_cast<editor::CommandId>(id)); };
  w.HandleEditorCode = [&editors, &main](int code, int argument) {
    editors.HandleEditorCode(code, argument, main.LoadProgressText);
  };
  w.FocusLastFunctionEditor = [&editors] { editors.FocusLastFunctionEditor(); };
  w.CloseAllEditors = [&editors] { editors.CloseAllEditors(); };
  w.AnyEditorModified = [&editors] { return editors.AnyEditorModified(); };
  w.EditorsSaveChangesQuery = [&editors] { return editors.SaveChangesQuery(); };
  w.SaveModifiedEditors = [&editors] { editors.SaveModifiedEditors(); };
  w.InsertIntoCurrentEditor = [&editors](const QString& text) {
    editors.InsertIntoCurrentEditor(platform::Utf8ToCp850(text.toStdString()));
  };
}
