// The program's layer over the wrapping text model: its own key commands
// over the WordStar and CUA key maps, the undelete ring, word and sentence
// deletion, the column-block question on paste, the control-character
// notation of search texts, wrap regions set by dot commands, the tab stops
// of ".TB" lines, WordStar documents, the status line that the window shows
// as its title, and the quarter-second tick that drives the delayed reflow.
//
// `TBothEditor` knows no window: what it needs of one (the title, messages,
// closing, the window-level second keys of the prefix keys, whether a file
// is a WordStar document) are virtual operations that the editor window
// fills in.  Texts are code page 850 bytes; `FDEUENG` chooses the language.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "editor/wrap_editor.h"

namespace editor {

// The hanging-indentation character: the light shade of code page 850.
inline constexpr unsigned char kIndentChar = 0xB0;

// One entry of the undelete ring.
struct UndeleteEntry {
  bool hardEnd = true;     // the line's end kind (whole lines)
  bool wholeLine = false;  // a whole line, else a piece of a line
  std::string text;
};

// The title of the status line: "(" column "," line, " *" when modified,
// ")", the read-only mark, " Par " (German " Abs ") and the file line, a
// blank, "COLUMN " in column-block mode, then the file name, shortened in
// its middle to keep the title at 59 characters.
struct StatusLineState {
  TextPos cursor;
  bool modified = false;
  bool readOnly = false;
  bool columnMode = false;
  int fileLine = 1;
  std::string fileName;
  bool german = false;
};
std::string StatusLineTitle(const StatusLineState& state);

// Wrap commands: a line ".BE" (wrapping on), ".BA" or ".BD" (off), or ".AW"
// with ON, AN, EIN or 1 (on) or anything else (off).  Nothing for another line.
std::optional<bool> WrapCommandOf(std::string_view line);

// Search-text notation: "^" and a character is that character's code modulo
// 32, then "#" and three digits the character of that code.
std::string ConvertControlNotation(std::string_view text);

// True when `text` is a column: at least two line ends, every non-empty line
// and the last line (which has no line end) of one length.
bool TextIsColumn(std::string_view text);

class TBothEditor : public TWrapEditor {
 public:
  TBothEditor();

  // --- Fields of the layer ---
  // What Ctrl-T deletes: 0 up to the blank, 1 also up to a sentence mark,
  // 2 like 1 and correcting the blanks around the mark.
  int DeleteWordMode = 2;
  // A block is being marked with the WordStar block keys.
  bool BlockMarking = false;
  // The delay of the delayed wrap, in quarter seconds.
  int WrapDelay = 1;
  // The stop columns of the last ".TB" line (at most 29), or 4 alone.
  std::array<std::uint8_t, 30> TabStops{};

  // --- Input ---
  void HandleKey(KeyCode key) override;
  void HandleChar(unsigned char ch) override;
  // Inserts a character at the cursor: from 32 on as typed, a control
  // character written directly (inserted, or over the character under the
  // cursor in overwrite mode); the cursor moves one right.
  void InsertCharacter(unsigned char ch);
  // Inserts `text` into `line` before column `col` (at the line's end when
  // the column lies behind it) as one undo step; the cursor keeps its line
  // and column.
  void InsertInLine(int line, int col, std::string_view text);
  // Runs one of the program's WordStar key commands (a key code with its
  // prefix, key_codes.h) whatever key map is in force: the menus' way to them.
  void RunProgramKey(KeyCode key);
  // Puts `text` in front of the undelete ring as a piece (Ctrl-U inserts it).
  void OfferForUndelete(std::string_view text);
  const std::deque<UndeleteEntry>& UndeleteRing() const { return undelete_; }

  // --- Title ---
  // Shows `text` instead of the status line until the next key.
  void ShowPrefixText(std::string_view text);
  void HideSpecialTitle() { specialTitleShown_ = false; }
  bool SpecialTitleShown() const { return specialTitleShown_; }
  // Builds the status line and sets the title when it differs; false when
  // nothing was to be done.
  virtual bool UpdateStatusLine(bool force);
  const std::string& Title() const { return title_; }

  // --- Tick ---
  // One tick of the window's 250 ms timer.
  virtual void TIMER();
  int TickCount() const { return tickCount_; }
  // Reflows the whole text at a later tick (a resize, a new font).
  void ReformatAll() override;
  bool ReformatRequested() const { return reformatRequested_; }

  // --- Files ---
  FileResult LoadFile(std::string_view name) override;
  FileResult SaveFile(std::string_view name) override;
  // Aligns the hanging indentation of a paragraph's first line with the
  // tab stops of the nearest ".TB" line above; `moveCursor` puts the cursor
  // on the target column.
  virtual void AlignToTabStops(bool moveCursor, int line);

 protected:
  // --- Operations the window fills in ---
  // The window-level second keys of Ctrl-K, Ctrl-Q, Ctrl-O and Ctrl-P.
  virtual bool OTHERWORDSTARCOMMANDS(KeyCode /*key*/) { return false; }
  // False when the file is a WordStar document.
  virtual bool FILEISTXT(std::string_view /*name*/) const { return true; }
  // Asked by the WordStar import for tab sequences.
  virtual bool WordStarImportHook() const { return false; }
  virtual std::string FWOERTERBUCH_DATEINAME() const { return {}; }
  virtual std::string FUEBERSETZUNGS_DATEINAME() const { return {}; }
  virtual std::string FWORTENDUNGEN() const { return {}; }
  virtual void UEBERSETZENEINAUS() {}
  // Spell checking (Ctrl-Q L) and taking words up to the cursor (Ctrl-Q O).
  virtual void SpellCheckingOnOff() {}
  virtual void AbsorbWordsToCursor() {}
  // The window's title and minimised state; closing the window.
  virtual void SetWindowTitle(const std::string& title) { title_ = title; }
  virtual bool IsMinimised() const { return false; }
  virtual void CloseWindow() {}
  // The parts of a tick that other layers add (backup, external-change
  // watch, deferred recolouring).
  virtual void BackupTick() {}
  virtual void ChangeWatchTick() {}
  virtual void RecolourTick() {}

  // --- Overrides of the lower layers ---
  bool TranslateKey(KeyCode key, KeyCode keyAsTyped) override;
  void DeleteWordRight() override;
  void DeleteToLineEnd() override;
  void DeleteLine() override;
  void PasteClipboard() override;
  std::string ConvertSearchText(std::string_view text) const override;
  int SetWorkingMargin(int line) const override;
  std::optional<int> MarginSetBy(std::string_view paragraph) const override;
  void LinesWillChange(int first, int count) override;
  void LinesChanged(int first, int count) override;
  FileResult ReadFileHook(std::string_view name, std::string& bytes) override;
  FileResult WriteFileHook(std::string_view name, std::string_view bytes) override;
  void IncrementalSearchChanged() override;

  // The program's WordStar key commands, laid over the WordStar map.
  bool TranslateKeyCommand(KeyCode key);
  // The CUA map with the program's eight keys.
  bool TranslateCuaKey(KeyCode key);
  void DeleteToSentenceEnd();
  void Undelete();
  void ReflowByHand();
  void InsertTabOrIndent();
  // Puts deleted text in front of the ring.
  void PushDeleted(std::string text, bool wholeLine, bool hardEnd);
  void CloseUndeleteSeries();
  void SaveAndClose();
  // The window speaks German (`FDEUENG` chooses the German text).
  bool GermanTexts() const { return FDEUENG("d", "e") == "d"; }

 private:
  std::string title_;
  std::string specialTitle_;
  bool specialTitleShown_ = false;
  TextPos lastStatusCursor_{-1, 0};
  bool lastStatusModified_ = false;
  int lastFileLine_ = 1;
  bool statusSuspended_ = false;

  std::deque<UndeleteEntry> undelete_;
  int undeleteCount_ = 0;
  int seriesLength_ = 0;
  int restoreIndex_ = 0;
  bool deletedInKey_ = false;
  bool restoredInKey_ = false;

  int tickCount_ = 0;
  int ticksSinceKey_ = 0;
  int ticksSinceChar_ = 0;
  int ticksSincePrefix_ = 0;
  bool tickBusy_ = false;
  bool reformatRequested_ = false;
  int reformatRequests_ = 0;

  // Wrap commands among the paragraphs' first lines (line 0 included),
  // counted as the lines change: those that switch wrapping on and off.
  struct WrapCommandCount {
    int on = 0;
    int off = 0;
  };
  WrapCommandCount wrapCommands_;
  WrapCommandCount leavingCommands_;
  WrapCommandCount CountWrapCommands(int first, int count) const;
};

}  // namespace editor
