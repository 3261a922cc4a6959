// The editor window: one window per open file, showing the text model of
// editor/both_editor.h in a `TextView`, with the editor's menu bar and popup
// menu, its own keys (save, contents, browser, the toggle keys), the status
// line as its title, its 250 ms timer, and what it remembers per file.
//
// Windows are made and found through `EditorWindows` (editor/
// editor_list_window.h), which keeps the list of open windows; a window
// tells it when it goes.  Everything here runs in the window thread.
#pragma once

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/short_string.h"
#include "editor/both_editor.h"
#include "editor/command_ids.h"
#include "editor/text_view.h"
#include "gui/word_dictionary.h"

struct Core;
class EditorWindows;
class QMenu;
class QTimer;

// The fonts of the editor's font menu (entries 1 to 9 of 25).
inline constexpr int kEditorFontCount = 9;
inline constexpr int kEditorFontListSize = 25;

class tQuEd : public QMainWindow {
  Q_OBJECT

 public:
  tQuEd(EditorWindows& owner, Core& core);
  ~tQuEd() override;

  // --- Fields of the window ---
  // Characters that the text uses (filled by the template insertion).
  std::array<bool, 256> BUCHSTABEINTEXTVERWENDET{};
  // The file of the window, as it was opened (absolute).
  std::string DATEINAME;
  // The colour scheme in force: 1 normal, 0 alternate.
  Byte FARBENTYPWEISS = 1;
  bool BUBBLEHELPGEMERKT = false;
  // Text colour of the alternate and the normal scheme, then background of both.
  std::array<std::uint32_t, 4> COLARRAY{0xFFFFFF, 0x000000, 0x000080, 0xFFFFFF};
  // The window judges WordStar documents by the file name.
  bool EXTERNEDATEI = false;
  // The window's font in the font list (0: none chosen).
  Byte FONTNUMMER = 0;
  // Who opened the window: 1 main window, 3 contents window, 4 index window.
  Byte AUFRUFERNUMMER = 0;
  // Colouring asked for when the window was opened, and the watch for
  // changes made by other programs (HTML, RTF and IPF files).
  bool ColouringOn = true;
  std::uint32_t ColourOptions = editor::kSourceColourOptions;
  std::uint32_t HtmlColouring = 0;
  bool ShowLineEnds = false;
  bool ChangeWatchOn = false;

  // The text model and its view.
  editor::TBothEditor& Text();
  editor::TextView* View() const { return view_; }
  QMenu* PopupMenu() const { return popup_; }

  // The file is stored in ISO 8859-1.
  bool ISOcodepage() const;
  void WRITE_ISOCODEPAGE(bool iso);
  // False when the window holds a WordStar document.
  bool FILEISTXT(std::string_view name) const;

  // Applies and stores what the program data file keeps of this file.
  void EDITOREINSTELLUNGENLADEN();
  void EDITOREINSTELLUNGENSICHERN();
  // Builds the popup menu and, unless hidden, the menu bar.
  void ALLEDREIEDITMENUSERZEUGEN();
  // The menus' captions in `language` (0 English, 1 German), or again in
  // the message language (-1, the default); the menus are built anew.
  void SetCaptions(int language);
  // Carries out an editor command identifier.
  void QUEDCOMMANDS(editor::CommandId id);
  // The window-level second keys of the prefix keys.
  bool OTHERWORDSTARCOMMANDS(editor::KeyCode key);
  // An editor command message of the main window or of the undo slider
  // (the codes of gui/command_message.h; 201 with the dictionary-loading
  // progress text).  Freezing a frozen display, or releasing one that is
  // not frozen, does nothing.
  void HandleMainWindowCode(int code, int argument, const std::string& progressText = {});
  // The display is frozen (between the codes 110 and 111).
  bool Frozen() const { return frozen_; }
  // Shows `text` in the title until the next key.
  void WRITE_SONDERTITEL(std::string_view text);
  // Inserts the dot-command template of `id` (0xA068 to 0xA194); a window
  // that took it (passed its position check) is the last function editor.
  void FUNKTIONSEVENT(editor::CommandId id);
  // Fills `BUCHSTABEINTEXTVERWENDET` from the text.
  void LADEBUCHSTABEINTEXTVERWENDET();
  // Gives the text model the colouring of the fields above and of the
  // settings (toggle and index characters).
  void ApplyColouring();
  // The spelling list's file in the user's data folder (a bare name of the
  // program setting, or the default name when it is empty), or the name
  // the setting gives with its folder; and the list that comes with the
  // program, read while the user has none yet.
  std::string SpellDictionaryFile() const;
  std::string ShippedSpellDictionaryFile() const;

  // Loads the window's file; a failure is reported and leaves the text empty.
  bool LoadFromDisk();
  // Saves under `DATEINAME`; a failure is reported and the text stays
  // modified.  True when saved.
  bool Save();
  void SaveAs();
  // The window closes without asking about unsaved changes (they were asked
  // about for all windows already, or are to be dropped).
  void SetDiscardConfirmed(bool confirmed) { discardConfirmed_ = confirmed; }
  // The window goes without a question and without storing its settings
  // (its file could not be opened).
  void Abandon();

  // Option switches.
  void BUBBLEEINAUS();
  void MENUBAREINAUS();
  void WINDOWSLIKEPOPUPEINAUS();
  void FARBEUMSCHALTEN();
  void SCHRIFTLETZTER();
  void SCHRIFTNAECHSTER();
  // The undo slider for this window's undo steps, shown modally.
  void UNDODIALOGANZEIGEN();
  // The translation dialog, shown modelessly; it loads its dictionary on
  // first use and translates back through this window's bubble dictionary.
  void UEBERSETZUNGSDIALOGANZEIGEN();

  // Bubble translation: while it is on, the hint under the mouse pointer
  // shows the translation of the words from the pointer on (the program
  // setting `BubbleTranslationFile`, loaded once per window).  Switching it
  // on switches the program's hints on; switching it off restores them.  A
  // dictionary that cannot be loaded is reported and leaves it off.
  void UEBERSETZENEINAUS();
  bool BubbleTranslationOn() const { return bubbleTranslation_; }
  bool LoadTranslationDictionary();
  // The mouse pointer moved over a text position: the hint under it is the
  // translation while bubble translation is on, else, while the window
  // colours its text, what the source has there (`SourceHintAt`).
  void PointerOver(editor::TextPos pos);
  // The hint for a text position of a source: its dot command, title or
  // heading, toggle, index or list character, in the message language.
  std::string SourceHintAt(editor::TextPos pos) const;

  // Font n of the font list (1 to 9).
  static QFont ListFont(int n);

  // Handles a key of the view: the window's own keys, then the text model.
  bool HandleKey(QKeyEvent& event);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  class Model;
  class TemplateDialogs;

  void TIMER();
  void SetFont(int n);
  void ApplyScheme();
  void SetColours(std::uint32_t text, std::uint32_t background);
  void ChooseColour(bool background);
  void SetKeyTable(int table);
  // The contents window's target: the cursor's line of the joined project
  // source, shown in the browser or not.
  void SetContentsTarget(bool inBrowser);
  bool FunctionKey(editor::KeyCode key);
  void InsertToggle(int n, editor::KeyCode modifiers);
  void PostToMain(int code, int argument = 0);
  std::string Msg(std::string_view german, std::string_view english) const;

  EditorWindows& owner_;
  Core& core_;
  std::unique_ptr<Model> model_;
  editor::TextView* view_ = nullptr;
  QMenu* popup_ = nullptr;
  QTimer* timer_ = nullptr;
  bool discardConfirmed_ = false;
  bool closed_ = false;
  int captionLanguage_ = -1;
  bool frozen_ = false;

  bool bubbleTranslation_ = false;
  bool bubbleLoaded_ = false;
  std::shared_ptr<TranslationTable> bubbleTable_;
  editor::TextPos lastPointer_{-1, 0};
};
