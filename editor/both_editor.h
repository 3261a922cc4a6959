// The program's layer over the wrapping text model: its own key commands
// over the WordStar and CUA key maps, the undelete ring, word and sentence
// deletion, the column-block question on paste, the control-character
// notation of search texts, wrap regions set by dot commands, the tab stops
// of ".TB" lines, WordStar documents, the status line that the window shows
// as its title, the quarter-second tick that drives the delayed reflow, and
// the care of the file on disk: the backup copy while the author pauses and
// the reload of a file that another program saved.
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

#include "editor/backup_watch.h"
#include "editor/spelling_dictionary.h"
#include "editor/syntax_colouring.h"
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

// A line being typed is checked for spelling once typing paused this many ticks.
inline constexpr int kRecolourTicks = 8;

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
  // A tick is being handled (a question of the tick is open).
  bool TickBusy() const { return tickBusy_; }
  // Reflows the whole text at a later tick (a resize, a new font).
  void ReformatAll() override;
  bool ReformatRequested() const { return reformatRequested_; }

  // --- Colouring ---
  // How the text is coloured (a window sets it when it opens a file).
  void SetColouring(const ColouringSettings& settings) { colourer_.SetSettings(settings); }
  const ColouringSettings& Colouring() const { return colourer_.Settings(); }
  // The colours of columns `first` to `last` (from 1) of display line
  // `line`, with the words the spelling list lacks while checking is on.
  // The line being typed gets its spelling marks once typing has paused.
  void ColourLine(int line, int first, int last, std::vector<ColourPair>& out);
  // The colour table (0xRRGGBB by colour number); a scheme fills it.
  void SetColour(int number, std::uint32_t rgb);
  std::uint32_t GetColour(int number) const;
  void ApplyColourScheme(const ColourScheme& scheme);
  // A line was drawn without its spelling marks; the tick repaints it.
  bool RecolourPending() const { return recolourPending_; }

  // --- Spelling ---
  // The word list the window checks against, shared by all windows; until
  // one is given the text has a list of its own.
  void SetSpellingDictionary(SpellingDictionary* dictionary) { dictionary_ = dictionary; }
  SpellingDictionary& Dictionary() { return *dictionary_; }
  bool SpellCheckingOn() const { return spellCheckingOn_; }
  // Checking on: the list is read from its file unless it holds words not
  // yet written (learnt in another window).  A missing file is offered to
  // be made; No leaves checking off.
  void EnableSpellChecking();
  // Writes a modified list back (a failure is reported and the words stay
  // to be written later) and switches checking off.
  void SaveSpellDictionary();
  // Takes the words of every line (up to the cursor's with `upToCursor`)
  // outside dot commands into the list; switches checking on first.
  void AbsorbWords(bool upToCursor);
  // Removes the word at the cursor from the list.
  void RemoveDictionaryWord();
  // Adds the words of another word list that the list lacks.
  void ImportDctDictionary();
  // The cursor to the next word the list lacks, outside dot commands (on
  // the cursor's line only behind the cursor); false when there is none.
  bool FindNextMissingWord();

  // --- Files ---
  FileResult LoadFile(std::string_view name) override;
  FileResult SaveFile(std::string_view name) override;

  // --- The file on disk ---
  // When the backup copy is written (editor/backup_watch.h).
  BackupSchedule Backup;
  // The file is checked every sixth tick as well (HTML, RTF and IPF files,
  // which other programs write); every file is checked every eighth.  A
  // changed file is reloaded, after the question "was saved by an external
  // editor ..." when the text holds changes of its own.
  bool ChangeWatchOn = false;
  // Writes the backup copy of the text beside its file (`BackupFileName`),
  // in the file's own form and code page, through a temporary file.  A text
  // not `WorthABackup` is not copied; a failed write is reported ("Error
  // writing: " and the name) and leaves the text alone.  True when written.
  bool WriteBackupCopy();
  // Reads the file again and, only when the read succeeded and the file did
  // not change while it was read, makes it the text with the cursor where it
  // stood.  A file still being written is tried again at the next check; one
  // that cannot be read is reported.  Either way the text stays as it was.
  FileResult ReloadFromDisk();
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
  // The spelling list's file, and the list read while that file does not
  // exist yet (the one that comes with the program).
  virtual std::string FWOERTERBUCH_DATEINAME() const { return {}; }
  virtual std::string ShippedDictionaryFile() const { return {}; }
  // Another word list to import; nothing when the user cancels.
  virtual std::optional<std::string> ChooseDictionaryFile() { return std::nullopt; }
  // The busy mouse pointer while a long task runs, and the window brought
  // to the front.
  virtual void BusyPointer(bool /*busy*/) {}
  virtual void BringToFront() {}
  virtual std::string FUEBERSETZUNGS_DATEINAME() const { return {}; }
  virtual std::string FWORTENDUNGEN() const { return {}; }
  virtual void UEBERSETZENEINAUS() {}
  // The window's title and minimised state; closing the window.
  virtual void SetWindowTitle(const std::string& title) { title_ = title; }
  virtual bool IsMinimised() const { return false; }
  virtual void CloseWindow() {}
  // The part of a tick that other layers add (deferred recolouring).
  virtual void RecolourTick();
  // The stamp of a file on disk (the watch and the reload ask it).
  virtual std::optional<FileStamp> FileStampOf(std::string_view name) const { return ReadFileStamp(name); }

  // --- Overrides of the lower layers ---
  bool TranslateKey(KeyCode key, KeyCode keyAsTyped) override;
  // Find again looks for the next unknown word while checking is on.
  void ExecuteCommand(const KeyAction& action) override;
  void DeleteWordRight() override;
  void DeleteToLineEnd() override;
  void DeleteLine() override;
  void PasteClipboard() override;
  std::string ConvertSearchText(std::string_view text) const override;
  int SetWorkingMargin(int line) const override;
  std::optional<int> MarginSetBy(std::string_view paragraph) const override;
  void LinesWillChange(int first, int count) override;
  void LinesChanged(int first, int count) override;
  void TextChanged() override;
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

  LineColourer colourer_{*this};
  std::array<std::uint32_t, kColourTableSize> colours_ = NormalColourScheme().Colours;
  bool recolourPending_ = false;
  SpellingDictionary ownDictionary_;
  SpellingDictionary* dictionary_ = &ownDictionary_;
  bool spellCheckingOn_ = false;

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

  ChangeWatch watch_;
  // Compares the file on disk with the version the window holds.
  void CheckDiskChange();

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
