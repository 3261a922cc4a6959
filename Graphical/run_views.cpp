/*
 * Gives windows that show a finished run a single way to reach that run and the places its
 * headings lead to. The heading actions first fetch the run through Run() and give up quietly when
 * it is null. Jobs and window notices go to the main window as posted messages, while editor
 * windows and the documentation are reached through its hooks, which are tested before each use.
 * The browser is reached through the separate job hooks.
 */
#include "Graphical/run_views.h"

#include <QWidget>

#include "Graphical/main_window.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/contents_index.h"
#include "gui/form_placement.h"
#include "gui/function_keys.h"
#include "gui/jobs.h"
#include "gui/message_dialogs.h"
#include "platform/paths.h"

RunViews::RunViews(TForm1& main, Core& state, JobHooks& hooks) : main_(main), state_(state), hooks_(hooks) {}

// Defined here because the header only forward declares tReporter, and destroying the unique_ptr
// needs the complete type.
RunViews::~RunViews() = default;

Core* RunViews::Run() {
  if (!main_.HasLastRun()) return nullptr;
  Core& run = main_.LastRun();
  // What the readings would report (a page name too long for DOS) was
  // reported by the run itself.
  if (!silent_ || run.Reporter != silent_.get()) {
    // The run only borrows this pointer; silent_ owns the reporter. Repeated calls for the same
    // run keep the one already installed.
    silent_ = std::make_unique<SilentReporter>(run);
    run.Reporter = silent_.get();
  }
  return &run;
}

std::uint64_t RunViews::RunNumber() const { return main_.LastRunNumber(); }

void RunViews::Analyse() {
  if (!main_.LedCondition()) PostCommandMessage(&main_, kJobAnalyse);
}

void RunViews::OpenHeadingSource(const HeadingNode& node) {
  Core* run = Run();
  if (run == nullptr || !main_.WindowHooks.OpenEditorWindow) return;
  const SourceLocation where = HeadingSource(*run, node);
  // An empty file name means the heading has no source to open, so nothing happens and no message
  // appears.
  if (!where.FileName.empty()) main_.WindowHooks.OpenEditorWindow(where.FileName, where.Line, true);
}

void RunViews::OpenHeadingPageText(const HeadingNode& node) {
  Core* run = Run();
  if (run == nullptr) return;
  const std::string page = HeadingPageFile(*run, node);
  if (!platform::FileExists(page)) {
    ShowError("Die HTML-Dateien wurden bislang noch gar nicht erzeugt", "The HTML files were not created yet.");
    return;
  }
  if (main_.WindowHooks.OpenEditorWindow) main_.WindowHooks.OpenEditorWindow(page, 0, false);
}

void RunViews::ShowHeadingInBrowser(const HeadingNode& node) {
  Core* run = Run();
  if (run == nullptr) return;
  // This must come before the address is built, because the next line reads PassPageLocation from
  // the settings that the hook refreshes.
  if (main_.WindowHooks.ProgramSettingsFromControls) main_.WindowHooks.ProgramSettingsFromControls();
  const std::string address = HeadingPageAddress(*run, node, state_.ProgramSettings.PassPageLocation != 0);
  if (hooks_.ViewOutput)
    hooks_.ViewOutput(state_, address);
  else
    ShowError(kPartMissingGerman.data(), kPartMissingEnglish.data());
}

void RunViews::ShowDocumentation(const std::string& page, int panel) {
  if (main_.WindowHooks.ShowOwnDocumentation)
    main_.WindowHooks.ShowOwnDocumentation(page, panel);
  else
    ShowError(kPartMissingGerman.data(), kPartMissingEnglish.data());
}

void RunViews::ShowError(const char* german, const char* english) {
  ShowMessageDialog(Msg(state_, german, english), kMsgError);
}

void RunViews::WindowClosed(int number) { PostCommandMessage(&main_, kCmdWindowClosed, number); }

void RunViews::WindowStateChanged(QWidget* form, int number) { NoteMinimisedForm(state_, form, &main_, number); }

bool RunViews::FunctionKey(const QKeyEvent& e) { return FunctionKeyHandler(state_, &main_, e); }

// Any stored value other than 1 counts as English, so callers get only 0 or 1.
int RunViews::Language() const { return state_.IniSettings.Language == 1 ? 1 : 0; }
