// The editor windows of the program: opening a file in a window (or in the
// external editor), the list of open windows in the order they were opened,
// the window that last had the focus, and what the other windows ask of all
// of them (save the modified ones before a compile, close them all, map the
// lines of the joined project source to a file and back, insert text at the
// cursor).  One object of it lives in the program; its windows are made in
// the window thread and live until they are closed.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/command_ids.h"
#include "editor/source_lines.h"
#include "editor/spelling_dictionary.h"

struct Core;
class QWidget;
class TForm10;
class TForm11;
class TForm5;
class TForm9;
class tQuEd;

// Who opens an editor window.
enum class EditorCaller : std::uint8_t { MainWindow = 1, Contents = 3, Index = 4 };

class EditorWindows : public QObject {
  Q_OBJECT

 public:
  // `mainWindow` receives the command messages of the windows.
  EditorWindows(Core& core, QObject* mainWindow);
  ~EditorWindows() override;

  // The open windows in the order they were opened.
  struct EditorListNode {
    std::string FileName;  // the window's DATEINAME
    tQuEd* Editor = nullptr;
  };
  const std::vector<EditorListNode>& EditorList() const { return list_; }
  // The window that last had the focus or was last opened, or none.
  tQuEd* CurrentEditor = nullptr;
  // The window the main window's timer brings to the front once.
  tQuEd* LastFunctionEditor = nullptr;
  // The spelling list of every window: words learnt in one are known in all.
  editor::SpellingDictionary Spelling;
  // The character and font-letter picker and the graphic-characters list
  // that the dot-command templates open (none: the templates that need
  // them do nothing).
  TForm5* CharacterPicker = nullptr;
  TForm9* GraphicCharacters = nullptr;
  // The line the translation dialog took over last (Ctrl-U inserts it), at
  // most 255 characters.
  std::string EditorInsertText;
  // A form of the editor's was made (10 the undo slider, 11 the translation
  // dialog): the main window numbers it.
  std::function<void(int number, QWidget* form)> FormCreated;
  // Tells the contents window which line of the joined project source to
  // select when it opens (0: none) and whether to show that chapter in the
  // browser; set before a window asks for the contents.
  std::function<void(std::int32_t line, bool inBrowser)> ContentsTarget;
  // The program's documentation at a page (the windows' help items); none
  // when the program has no documentation viewer.
  std::function<void(int panel, const std::string& page)> ShowDocumentation;

  // Opens `fileName` at file line `line` (0 or less: none) and gives its
  // window; a file already open brings its window to the front and only
  // moves its cursor.  With the external editor set, that program is
  // started instead and the result is none.  A file that cannot be read is
  // reported and opens no window (none).  A relative name is taken from the
  // working directory.
  tQuEd* OpenEditorWindow(const std::string& fileName, std::int32_t line, bool colouring, EditorCaller caller,
                          bool judgeWordStarByName);
  // The open window of that file, or none.
  tQuEd* EDITORFENSTER(const std::string& fileName) const;

  // Closes every window in list order; a window with unsaved changes that
  // were not asked about yet asks, and one whose question is cancelled
  // stays open (and in the list).
  void CloseAllEditors();
  bool AnyEditorModified() const;
  // Saves every modified window; false when a save failed.
  bool SaveModifiedEditors();
  // The editors' part of the question before a project or the program is
  // closed: "Text files were modified. Save ?" with Yes, No and Cancel.
  // False when the user cancels (or a save failed); No lets the windows go
  // without asking again.
  bool SaveChangesQuery();

  // The line mappings of editor/source_lines.h over the project's source
  // files, with their messages: "file not found" and "source file not
  // found" (then nothing).
  std::optional<editor::SourceLine> LocateSourceLine(std::int32_t joinedLine);
  std::optional<std::int32_t> ProjectSourceLine(const std::string& fileName, std::int32_t line);
  // Inserts `text` at the cursor of the current window (after a blank under
  // the cursor), the cursor staying; the window comes to the front.
  void InsertIntoCurrentEditor(const std::string& text);

  // The main window's forwarding: an editor command identifier, an editor
  // command message, and the focus of the last function editor.
  void RunEditorCommand(editor::CommandId id);
  void HandleEditorCode(int code, int argument, const std::string& progressText = {});
  void FocusLastFunctionEditor();
  // The captions of every window's menus (see `tQuEd::SetCaptions`) and of
  // the undo slider and the translation dialog when they exist; the hints
  // of those two (the windows' own hint follows the message language at
  // every move of the mouse).
  void SetCaptions(int language);
  void AssignHints(int language);

  // The undo slider and the translation dialog, made on first use and
  // shared by every window.
  TForm10& UndoSlider();
  TForm11& TranslationDialog();
  // Offers `text` for Ctrl-U to the window that last had the focus: the
  // editor code 112 through the main window.
  void OfferForInsertion(const std::string& text);
  // Shows a dictionary loader's progress in the title of that window.
  void ShowLoadProgress(const std::string& text);

  // --- Used by the windows ---
  Core& State() { return core_; }
  QObject* MainWindow() const { return mainWindow_; }
  // The window is closing: its entry goes; `CurrentEditor` is cleared.
  void Closed(tQuEd* editor);
  // The window was saved under a new name: its entry takes the name.
  void Renamed(tQuEd* editor);
  // The working directory for relative names.
  std::string CurrentDirectory() const;

 private:
  void StartExternalEditor(const std::string& fileName);

  Core& core_;
  QObject* mainWindow_;
  std::vector<EditorListNode> list_;
  std::unique_ptr<TForm10> undoSlider_;
  std::unique_ptr<TForm11> translationDialog_;
};
