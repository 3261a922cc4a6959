/*
 * Keeps the open editor windows in one list and routes work to them. OpenEditorWindow starts an
 * external program, raises a window already listed, or makes a new tQuEd, lists it and loads its
 * file. A window reports back through Closed and Renamed, which keep the list, CurrentEditor and
 * LastFunctionEditor in step with the windows that exist. The main window gets a message when the
 * list stops being empty and when it becomes empty again. Requests meant for the current window do
 * nothing while CurrentEditor is null.
 */
#include "editor/editor_list_window.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>

#include "Graphical/translation_dialog.h"
#include "Graphical/undo_slider_dialog.h"
#include "core/core_state.h"
#include "editor/editor_window.h"
#include "gui/command_message.h"
#include "gui/message_dialogs.h"
#include "platform/paths.h"
#include "platform/process.h"

EditorWindows::EditorWindows(Core& core, QObject* mainWindow) : core_(core), mainWindow_(mainWindow) {}

EditorWindows::~EditorWindows() {
  // Windows still open when the program ends go without a question (the
  // main window asked about them before).
  const std::vector<EditorListNode> open = list_;
  // Deleting a window runs its destructor, which calls Closed and erases the entry from list_
  // unless that was done before. The loop therefore walks a copy.
  for (const EditorListNode& node : open) delete node.Editor;
}

TForm10& EditorWindows::UndoSlider() {
  if (!undoSlider_) {
    undoSlider_ = std::make_unique<TForm10>();
    undoSlider_->SetCaptions(core_.IniSettings.Language == 1 ? 1 : 0);
    // Runs once, when the form is made, because later calls return the same object.
    if (FormCreated) FormCreated(10, undoSlider_.get());
  }
  return *undoSlider_;
}

TForm11& EditorWindows::TranslationDialog() {
  if (!translationDialog_) {
    translationDialog_ = std::make_unique<TForm11>(core_);
    TForm11& dialog = *translationDialog_;
    dialog.SetCaptions(core_.IniSettings.Language == 1 ? 1 : 0);
    // The callbacks may hold `this` because the dialog is a member of this object and dies with
    // it.
    dialog.TakeOver = [this](const std::string& text) { OfferForInsertion(text); };
    dialog.ShowLoadProgress = [this](const std::string& text) { ShowLoadProgress(text); };
    dialog.ShowHelp = [this] {
      if (ShowDocumentation) ShowDocumentation(22, "P_editor_translation");
    };
    dialog.Closed = [this] { PostCommandMessage(mainWindow_, kCmdWindowClosed, 11); };
    if (FormCreated) FormCreated(11, &dialog);
  }
  return *translationDialog_;
}

void EditorWindows::OfferForInsertion(const std::string& text) {
  // The text is stored before the message is posted, because the message carries only a code. The
  // window reads EditorInsertText when the code reaches its HandleMainWindowCode. A text of 300
  // bytes keeps its first 255.
  EditorInsertText = text.substr(0, 255);
  PostEditorCommandMessage(mainWindow_, kEdCmdInsertText);
}

void EditorWindows::ShowLoadProgress(const std::string& text) {
  if (CurrentEditor != nullptr) CurrentEditor->HandleMainWindowCode(kEdCmdShowLoadProgress, 0, text);
}

std::string EditorWindows::CurrentDirectory() const {
  const std::string current = platform::CurrentDirectory();
  // The directory kept in core_ serves when the platform gives none.
  return current.empty() ? core_.CurrentDirectory : current;
}

tQuEd* EditorWindows::EDITORFENSTER(const std::string& fileName) const {
  // Both names are brought to canonical form against the same directory, so a relative and a full
  // name of one file give the same window.
  const std::string wanted = editor::CanonicalFileName(fileName, CurrentDirectory());
  for (const EditorListNode& node : list_)
    if (editor::CanonicalFileName(node.FileName, CurrentDirectory()) == wanted) return node.Editor;
  return nullptr;
}

void EditorWindows::StartExternalEditor(const std::string& fileName) {
  const std::string& program = core_.ProgramSettings.ExternalEditor;
  if (core_.Reporter != nullptr)
    core_.Reporter->WriteLine(std::string(Msg(core_, "Starte ", "Starting ")) + program + " " + fileName, false);
  // The handle is copied into a detached thread below, so the window thread never waits for the
  // program to end.
  platform::ProgramHandle started = platform::StartProgram({program, fileName});
  if (!started.Started()) {
    ShowMessageDialog(Msg(core_, "Kann " + program + " nicht starten", "Cannot start " + program), kMsgError);
    return;
  }
  // The editor runs on by itself; its end is collected in the background.
  std::thread([started]() mutable { platform::WaitProgram(started); }).detach();
}

tQuEd* EditorWindows::OpenEditorWindow(const std::string& fileName, std::int32_t line, bool colouring,
                                       EditorCaller caller, bool judgeWordStarByName) {
  const std::string name = editor::CanonicalFileName(fileName, CurrentDirectory());
  const ProgramSettingsRecord& settings = core_.ProgramSettings;
  // Both the switch and a program name are needed. With the switch on and an empty name the
  // built-in window opens as usual. The external program gets the file name alone, so line and
  // colouring have no effect there.
  if (settings.UseExternalEditor != 0 && !settings.ExternalEditor.empty()) {
    StartExternalEditor(name);
    return nullptr;
  }
  tQuEd* window = EDITORFENSTER(name);
  if (window != nullptr) {
    ShowFormReturning(window, 0);
  } else {
    // A folder, a FIFO or a device is no text to edit (reading a FIFO would
    // wait for a writer).
    std::error_code error;
    // With the error_code overload a failure does not throw. A missing file gives a status that
    // does not exist, so it passes the next test and later opens as an empty window under that
    // name.
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
      ShowMessageDialog(Msg(core_, "Datei " + name + " kann nicht gelesen werden", "file " + name + " cannot be read"),
                        kMsgError);
      return nullptr;
    }
    // Tested before the new entry goes in, so the message is posted for the first window and not
    // for a second.
    if (list_.empty()) PostCommandMessage(mainWindow_, kCmdEditorOpened);
    window = new tQuEd(*this, core_);
    // Listed before the file is read, so that Abandon finds an entry to remove when the reading
    // fails.
    list_.push_back(EditorListNode{name, window});
    // FILEISTXT decides by this flag, so it is set before the model gets the file name and the
    // text.
    window->EXTERNEDATEI = judgeWordStarByName;
    window->WRITE_ISOCODEPAGE(core_.IniSettings.IsoCodepage != 0);
    window->DATEINAME = name;
    window->AUFRUFERNUMMER = static_cast<Byte>(caller);
    // Builds its settings key from DATEINAME, which must be set by now.
    window->EDITOREINSTELLUNGENLADEN();
    window->Text().SetFileName(name);
    window->setWindowTitle(QString::fromStdString(name));
    // Colouring, and the watch for changes made by other programs.
    const std::string upper = UpperCaseStr(name);
    // The upper-cased name is searched for the part, so page.htm and page.html both match.
    if (upper.find(".HTM") != std::string::npos) {
      window->ColouringOn = true;
      window->ColourOptions = 0;
      window->HtmlColouring = 7;
      window->ShowLineEnds = false;
      window->ChangeWatchOn = true;
    } else {
      window->ColouringOn = colouring;
      window->HtmlColouring = 3;
      // Line ends are hidden only when colouring is asked for, soft returns are on and the
      // WordStar format is off.
      window->ShowLineEnds =
          !(colouring && core_.IniSettings.SoftReturns != 0 && core_.IniSettings.WordStarFormat == 0);
      window->ChangeWatchOn = upper.find(".RTF") != std::string::npos || upper.find(".IPF") != std::string::npos;
    }
    window->Text().ChangeWatchOn = window->ChangeWatchOn;
    window->ApplyColouring();
    ShowFormReturning(window, 0);
    if (platform::FileExists(name)) {
      const std::int64_t size = platform::FileSize(name);
      // Whole kilobytes, rounded down: 5000 bytes show as 4k.
      window->setWindowTitle(QString::fromStdString(std::string(Msg(core_, "Lese Datei (", "Reading file (")) +
                                                    std::to_string(size / 1024) + "k)"));
      if (!window->LoadFromDisk()) {
        // A file that cannot be read opens no window: saving an empty one
        // would destroy it.
        window->Abandon();
        // Abandon has already taken the window off the list and scheduled its deletion, so its
        // pointer must not be handed out.
        return nullptr;
      }
    } else {
      window->Text().UpdateStatusLine(true);
    }
  }
  // Reached by new and already open windows alike. With 0 or less the cursor stays where it is.
  if (line > 0) window->Text().GotoLogicalLine(line);
  window->Text().UpdateStatusLine(true);
  window->View()->Refresh();
  CurrentEditor = window;
  return window;
}

void EditorWindows::Closed(tQuEd* editor) {
  list_.erase(std::remove_if(list_.begin(), list_.end(), [editor](const EditorListNode& node) { return node.Editor == editor; }),
              list_.end());
  // Cleared whichever window closes. The active window enters itself again in changeEvent or at
  // its next timer tick.
  CurrentEditor = nullptr;
  // The pointer would otherwise outlive its window and be used by FocusLastFunctionEditor.
  if (LastFunctionEditor == editor) LastFunctionEditor = nullptr;
  if (list_.empty()) PostCommandMessage(mainWindow_, kCmdEditorClosed);
}

void EditorWindows::Renamed(tQuEd* editor) {
  // Matched by pointer, since the name is what changed. EDITORFENSTER searches these names, so an
  // old one would let the same file open in a second window.
  for (EditorListNode& node : list_)
    if (node.Editor == editor) node.FileName = editor->DATEINAME;
}

void EditorWindows::CloseAllEditors() {
  // An accepted close calls Closed, which changes list_ during the loop, so a copy is walked.
  const std::vector<EditorListNode> open = list_;
  for (const EditorListNode& node : open) node.Editor->close();
}

bool EditorWindows::AnyEditorModified() const {
  return std::any_of(list_.begin(), list_.end(), [](const EditorListNode& node) { return node.Editor->Text().Modified(); });
}

bool EditorWindows::SaveModifiedEditors() {
  bool saved = true;
  // A failed save does not end the loop; the remaining modified windows are still tried.
  for (const EditorListNode& node : list_)
    if (node.Editor->Text().Modified() && !node.Editor->Save()) saved = false;
  return saved;
}

bool EditorWindows::SaveChangesQuery() {
  if (!AnyEditorModified()) return true;
  switch (AskYesNoCancel(Msg(core_, "Textdateien wurden ge\x84ndert. Abspeichern ?", "Text files were modified. Save ?"),
                         kMsgConfirmation)) {
    case DialogAnswer::Yes: return SaveModifiedEditors();
    case DialogAnswer::No:
      // The mark keeps closeEvent from asking again. A later change to the text clears it through
      // Model::TextChanged.
      for (const EditorListNode& node : list_)
        if (node.Editor->Text().Modified()) node.Editor->SetDiscardConfirmed(true);
      return true;
    case DialogAnswer::Cancel: break;
  }
  return false;
}

// The message is shown here, so a caller that gets nothing need not report it.
std::optional<editor::SourceLine> EditorWindows::LocateSourceLine(std::int32_t joinedLine) {
  std::optional<editor::SourceLine> found = editor::LocateSourceLine(core_.SourceFileList, joinedLine, CurrentDirectory());
  if (!found) ShowMessageDialog(Msg(core_, "Datei nicht gefunden", "file not found"), kMsgError);
  return found;
}

std::optional<std::int32_t> EditorWindows::ProjectSourceLine(const std::string& fileName, std::int32_t line) {
  std::optional<std::int32_t> found = editor::ProjectSourceLine(core_.SourceFileList, fileName, line, CurrentDirectory());
  if (!found) ShowMessageDialog(Msg(core_, "Quelltext nicht gefunden", "source file not found"), kMsgError);
  return found;
}

void EditorWindows::InsertIntoCurrentEditor(const std::string& text) {
  if (CurrentEditor == nullptr) return;
  editor::TBothEditor& model = CurrentEditor->Text();
  const editor::TextPos at = model.Cursor();
  const std::string_view line = model.LineText(at.line);
  // After a blank under the cursor, else before the character there.
  int col = at.col;
  // Columns count from 1. In "ab cd" with the cursor on the blank, col is 3, line[2] is the blank
  // and col becomes 4, so the text goes before the c. A blank that ends the line has no character
  // after it, and col stays.
  if (col <= static_cast<int>(line.size()) && line[static_cast<std::size_t>(col - 1)] == ' ' &&
      col + 1 <= static_cast<int>(line.size()))
    col += 1;
  model.InsertInLine(at.line, col, text);
  ShowFormReturning(CurrentEditor, 0);
}

void EditorWindows::RunEditorCommand(editor::CommandId id) {
  if (CurrentEditor == nullptr) return;
  // Held locally so that the command goes to the window just shown even if CurrentEditor changes
  // meanwhile.
  tQuEd* editor = CurrentEditor;
  ShowFormReturning(editor, 0);
  editor->QUEDCOMMANDS(id);
}

void EditorWindows::HandleEditorCode(int code, int argument, const std::string& progressText) {
  if (CurrentEditor != nullptr) CurrentEditor->HandleMainWindowCode(code, argument, progressText);
}

void EditorWindows::FocusLastFunctionEditor() {
  if (LastFunctionEditor == nullptr) return;
  tQuEd* editor = LastFunctionEditor;
  // Cleared before the window is shown, so one request brings it to the front once.
  LastFunctionEditor = nullptr;
  ShowFormReturning(editor, 0);
}

void EditorWindows::SetCaptions(int language) {
  for (const EditorListNode& node : list_) node.Editor->SetCaptions(language);
  if (undoSlider_) undoSlider_->SetCaptions(language);
  if (translationDialog_) translationDialog_->SetCaptions(language);
}

void EditorWindows::AssignHints(int language) {
  if (undoSlider_) undoSlider_->AssignHints(language);
  if (translationDialog_) translationDialog_->AssignHints(language);
}
