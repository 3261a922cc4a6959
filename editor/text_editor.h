// The text model of an editor window: lines with their flags, the cursor
// (which may stand past a line's end), stream and column blocks, ten
// markers, insert and overwrite, undo and redo, search and replace, key
// recording, the key maps, and loading and saving through two hooks.  It
// is the plain multi-line editor that the wrap layer (`TWrapEditor`) and the
// program's key layer (`TBothEditor`) build on, and it knows no window: the
// view draws it and hands it keys, a test drives it directly.
//
// Lines and paragraphs.  The text is a list of display lines.  A line whose
// end is soft (`kLineSoftEnd`) continues in the next line; a run of lines of
// which all but the last end soft is one paragraph of the saved text.  A
// continuation line may begin with a hanging indentation (`EditorLine::
// Prefix`) that is shown only.  The saved form of the text ("external"
// text) is every paragraph's lines joined exactly, without their
// indentation, with CR LF between paragraphs: a soft line end adds no
// character, so whatever the lines' breaks are, the saved bytes are what was
// typed.
//
// Undo.  Every change of the saved text is recorded as a replacement in
// saved-text terms (paragraph, offset, removed, inserted); changes of the
// line breaks alone are not recorded.  So a reflow is never an undo step,
// and undoing after a reflow gives the text back however it is wrapped now.
// One key (or one command) is one step; `UndoLimit` steps are kept.
//
// Positions: lines are counted from 0, columns from 1.  Every member runs
// in the caller's thread; the model is not shared between threads.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/key_codes.h"
#include "editor/layout.h"
#include "editor/line_store.h"

namespace editor {

struct TextPos {
  int line = 0;  // from 0
  int col = 1;   // from 1
  friend bool operator==(const TextPos&, const TextPos&) = default;
  friend bool operator<(const TextPos& a, const TextPos& b) {
    return a.line != b.line ? a.line < b.line : a.col < b.col;
  }
  friend bool operator<=(const TextPos& a, const TextPos& b) { return !(b < a); }
};

// A place in the saved text: the paragraph (from 0), the byte offset in it,
// and the columns the cursor stands behind the end of its line.
struct TextOffset {
  int paragraph = 0;
  int offset = 0;
  int beyond = 0;
};

// One change of the saved text.
struct TextDelta {
  int paragraph = 0;
  int offset = 0;
  std::string removed;
  std::string inserted;
};

// What a find or a replace looks for and how.
struct SearchOptions {
  std::string text;
  std::string replacement;
  bool ignoreCase = true;
  bool wholeWords = false;
  bool backwards = false;
  bool fromCursor = true;  // false: from the start (or end) of the text or block
  bool inBlock = false;    // only inside the marked block
  bool ask = true;         // a replace asks before each replacement
  bool all = false;        // a replace goes on to the last match
};

// The answer to "replace this one?".
enum class ReplaceAnswer { Yes, No, All, Cancel };

// The outcome of reading or writing a file.
struct FileResult {
  bool ok = true;
  // The system's reason of a failure (empty on success).
  std::string reason;
};

// The longest line the wrap layer makes, and the column the cursor may stand
// at past a line's end.
inline constexpr int kMaxLineLength = 255;

class TextEditor {
 public:
  TextEditor();
  virtual ~TextEditor() = default;
  TextEditor(const TextEditor&) = delete;
  TextEditor& operator=(const TextEditor&) = delete;

  // --- The text ---
  int LineCount() const { return static_cast<int>(lines_.Count()); }
  // The line's text as shown (with its hanging indentation); empty for a
  // line that does not exist.
  std::string_view LineText(int line) const;
  int LineLength(int line) const { return static_cast<int>(LineText(line).size()); }
  // The length of the line's hanging indentation (0 for a missing line).
  int LinePrefix(int line) const;
  // True when the line ends its paragraph; a missing line counts as hard.
  bool IsHardLineEnd(int line) const;
  // True for line 0 and for every line after a hard end.
  bool IsParagraphStart(int line) const { return line <= 0 || IsHardLineEnd(line - 1); }
  // The first and last line of the paragraph of `line`.
  int ParagraphStart(int line) const;
  int ParagraphEnd(int line) const;
  // The paragraph (from 0) of `line`: the hard ends before it.
  int ParagraphIndexOf(int line) const;
  // The first line of paragraph `paragraph`; the last line's paragraph when
  // the text has fewer.
  int FirstLineOfParagraph(int paragraph) const;
  int ParagraphCount() const;
  // The saved text of the paragraph of `line` (its lines joined without
  // indentation).
  std::string ParagraphText(int line) const;

  // Replaces the whole text by the saved-form `text` (paragraphs separated
  // by CR LF), laid out by the layer in force.  No undo step; the history is
  // emptied, the text counts as unchanged, cursor and block go to the start.
  void SetText(std::string_view text);
  // The whole text in saved form.
  std::string WholeText() const;
  // The block in saved form: a stream block from its start to its end, a
  // column block as its columns of every line, each line ended by CR LF but
  // the last; nothing without a block.
  std::optional<std::string> BlockText() const;
  // Bytes of memory the text and its undo history hold.
  std::size_t MemoryBytes() const;

  // --- Cursor and view ---
  TextPos Cursor() const { return cursor_; }
  // Puts the cursor there: the line is held to the text, the column to 1 and
  // the larger of the line's end and `kMaxLineLength`.
  void SetCursor(TextPos pos);
  // The view's size in rows and columns of characters; the first shown line
  // and column.  A page move goes by the rows less one.
  virtual void SetViewSize(int rows, int columns);
  int VisibleRows() const { return rows_; }
  int VisibleColumns() const { return columns_; }
  int TopLine() const { return topLine_; }
  int LeftColumn() const { return leftColumn_; }
  void SetTopLine(int line);
  void SetLeftColumn(int col) { leftColumn_ = std::max(1, col); }
  // Puts the cursor there; `extendBlock` makes the block follow (a drag).
  void MoveCursorTo(TextPos pos, bool extendBlock) { MoveCursor(pos, extendBlock); }
  // Scrolls so that the cursor is shown.
  void ScrollToCursor();

  // --- Block ---
  // A block is marked and shown: its begin lies before its end (a column
  // block: on different columns).
  bool HasBlock() const;
  TextPos BlockBegin() const { return blockBegin_; }
  TextPos BlockEnd() const { return blockEnd_; }
  bool ColumnBlockMode() const { return columnMode_; }
  void SetColumnBlockMode(bool on) { columnMode_ = on; }
  // Marks the block from `begin` to `end` and shows it.
  void SetBlock(TextPos begin, TextPos end);
  void ClearBlock();
  // True when the character at `pos` lies in the shown block.
  bool InBlock(TextPos pos) const;

  // --- Markers ---
  // Marker n (0 to 9): its place, or nothing when it is not set.
  std::optional<TextPos> Marker(int n) const;

  // --- States ---
  bool Modified() const { return modified_; }
  // Sets or clears the modified flag; clearing marks the present text as
  // the one saved (undo back to it clears the flag again).
  virtual void SetModified(bool modified);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  bool InsertMode() const { return insertMode_; }
  KeyMap KeystrokeMap() const { return keyMap_; }
  // Key map 0 WordStar, 1 CUA, 2 mixed; another value makes every key beep.
  void SetKeystrokeMap(int map) { keyMapValue_ = map; keyMap_ = static_cast<KeyMap>(map >= 0 && map <= 2 ? map : 2); }
  const std::string& FileName() const { return fileName_; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  // The file is stored in ISO 8859-1 (else code page 850): loading and
  // saving convert.
  bool IsoCodePage() const { return isoCodePage_; }
  void SetIsoCodePage(bool iso) { isoCodePage_ = iso; }

  // --- Input ---
  // A key (key_codes.h) as the view gives it; a pending prefix is combined.
  virtual void HandleKey(KeyCode key);
  // A typed character; with a prefix pending it counts as that key.
  virtual void HandleChar(unsigned char ch);
  // Runs one command of the key maps as its own undo step.
  void RunCommand(const KeyAction& action);
  void RunCommand(EditorCommand command, int argument = 0) { RunCommand(KeyAction{command, static_cast<std::uint8_t>(argument)}); }
  KeyCode PendingPrefix() const { return prefix_; }

  // --- Undo ---
  int UndoCount() const { return static_cast<int>(undo_.size()); }
  int RedoCount() const { return static_cast<int>(redo_.size()); }
  // At most `steps` steps are kept (0: none); older ones are dropped.
  void SetUndoLimit(int steps);
  // Undoes (redoes) up to `steps` steps; returns how many were done.
  int Undo(int steps = 1);
  int Redo(int steps = 1);
  // Groups the changes between the outermost begin and end into one step
  // (keys and commands do this themselves).
  void BeginEditStep();
  void EndEditStep();

  // --- Repainting ---
  // While the update count is above 0 the text is not repainted; at 0 once.
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }

  // --- Files ---
  // Reads the file through `ReadFileHook`, converts ISO 8859-1 when so set,
  // and makes it the text (as `SetText`).  A file whose lines all end in a
  // bare LF is edited in paragraphs and saved with bare LFs again; in a
  // file that mixes both, a bare LF stays a character of its line.  So a
  // file saved without an edit gets its bytes back.  A file that cannot be
  // read leaves the text as it was and gives the reason.
  virtual FileResult LoadFile(std::string_view name);
  // Writes the whole text through `WriteFileHook` (converted to ISO 8859-1
  // when so set, with the file's line ends).  Success clears the modified
  // flag and makes `name` the file name; a failure leaves the text modified.
  virtual FileResult SaveFile(std::string_view name);
  // The bytes a save would hand to `WriteFileHook`: the whole text with the
  // file's line ends, in the file's code page.
  std::string FileBytes() const;

  // --- Search ---
  // Finds the next match from the cursor; the match becomes the block and
  // the cursor stands behind it.  False when there is none.
  bool Find(const SearchOptions& options);
  // Replaces matches as the options say (asking through `AskReplace`);
  // returns the number replaced.
  int Replace(const SearchOptions& options);
  // Repeats the last find or replace from the cursor.
  bool FindAgain();
  const SearchOptions& LastSearch() const { return lastSearch_; }
  bool IncrementalSearchActive() const { return incremental_; }
  const std::string& IncrementalSearchText() const { return incrementalText_; }

  // --- Editing at a place (each is part of the current step) ---
  // Inserts saved-form text at `pos` (CR LF starts a new paragraph); returns
  // the position behind the inserted text.  A read-only text is unchanged.
  virtual TextPos InsertText(TextPos pos, std::string_view text);
  // Deletes the text from `from` up to `to` (a stream range); the cursor
  // goes there.
  void DeleteRange(TextPos from, TextPos to);

 protected:
  // --- Hooks for the layers above and the window ---
  // The key map's handling of a key (`key` combined with the pending
  // prefix, `keyAsTyped` as it came): looks it up in the map in force and
  // runs it; false when the map does not handle it.
  virtual bool TranslateKey(KeyCode key, KeyCode keyAsTyped);
  // Runs the command that `map` binds to `key`; false when the map does not
  // handle the key.
  bool RunMappedKey(KeyMap map, KeyCode key);
  // Runs one command (the body of `RunCommand` and of every mapped key).
  virtual void ExecuteCommand(const KeyAction& action);
  // A typed character (the base types it at the cursor).
  virtual void CharEvent(unsigned char ch);
  // Called before and after every key and typed character (0 for a character).
  virtual void BeforeKey() {}
  virtual void AfterKey(KeyCode /*key*/) {}
  // A character was typed into the text; the saved text changed.
  virtual void CharTyped() {}
  virtual void TextChanged() {}
  // The incremental search started, ended or changed its text.
  virtual void IncrementalSearchChanged() {}
  // The layout of paragraphs: the wrap margin of the paragraph beginning at
  // `firstLine`, the margin a paragraph sets for the ones after it (a wrap
  // command), the longest line and the hanging-indentation character.  The
  // base lays out one line per paragraph.
  virtual int ParagraphMargin(int firstLine) const;
  virtual std::optional<int> MarginSetBy(std::string_view /*paragraph*/) const { return std::nullopt; }
  virtual int MaxLineLength() const;
  virtual unsigned char IndentCharacter() const { return 0; }
  // The paragraphs of lines `firstLine` to `lastLine` were changed by an
  // edit: the wrap layer reflows them.
  virtual void ParagraphsEdited(int /*firstLine*/, int /*lastLine*/) {}
  // Lines [first, first + count) are about to be replaced, and have been
  // replaced by `count` lines; a layer that keeps line caches follows.
  virtual void LinesWillChange(int first, int count);
  virtual void LinesChanged(int /*first*/, int /*count*/) {}

  virtual void Beep(int /*hz*/, int /*ms*/) {}
  // A message (code page 850) of a message-dialog kind (0 warning, 1 error,
  // 2 information).
  virtual void ShowMessage(std::string_view /*text*/, int /*kind*/) {}
  virtual bool AskYesNo(std::string_view /*text*/) { return false; }
  // The German or the English text, by the message language (English here).
  virtual std::string FDEUENG(std::string_view german, std::string_view english) const;
  // A file to read into the text or to write the block to; nothing when the
  // user cancels.
  virtual std::optional<std::string> ChooseFile(bool /*forWriting*/) { return std::nullopt; }
  // The find or replace dialog; false when cancelled.
  virtual bool ShowSearchDialog(SearchOptions& /*options*/, bool /*replace*/) { return false; }
  virtual ReplaceAnswer AskReplace() { return ReplaceAnswer::Yes; }
  // A search or replacement text as the user typed it, made into the
  // characters it stands for.
  virtual std::string ConvertSearchText(std::string_view text) const { return std::string(text); }
  // Nothing was found.
  virtual void NotFound();
  // The clipboard: the block's saved form out, text in (nothing: empty).
  virtual bool CopyToClipboard(std::string_view text);
  virtual std::optional<std::string> PasteFromClipboard();
  // The save key of the key maps, and the window's repaint.
  virtual void SaveCommand() {}
  virtual void Repaint() {}
  // The bytes of a file, and the writing of a file (no code-page work).
  virtual FileResult ReadFileHook(std::string_view name, std::string& bytes);
  virtual FileResult WriteFileHook(std::string_view name, std::string_view bytes);

  // --- The editing operations of the key maps ---
  virtual void CursorLeft();
  virtual void CursorRight();
  virtual void TypeCharacter(unsigned char ch);
  virtual void Backspace();
  virtual void DeleteChar();
  virtual void NewLine();
  virtual void DeleteWordRight();
  virtual void DeleteWordLeft();
  virtual void DeleteLine();
  virtual void DeleteToLineEnd();
  virtual void InsertTab();
  virtual void CopyBlock();
  virtual void MoveBlock();
  virtual void DeleteBlockText();
  virtual void PasteClipboard();
  void WordLeft();
  void WordRight();
  void ShiftBlock(bool right);
  void ToggleCharCase();
  void ConvertBlockCase(const unsigned char* table);
  void ReadBlockFromFile();
  // Reports as an error that file `name` cannot be read, with the system's
  // reason.
  void ReportUnreadable(std::string_view name, std::string_view reason);
  void WriteBlockToFile();
  // Inserts column-block text at `at` (each line at the same column) and
  // marks it as a column block.
  bool InsertColumn(TextPos at, std::string_view text);

  // --- Recorded edits: every change of the saved text goes through these ---
  // Replaces `count` characters of `line` from `col` by `text` (blanks fill
  // up to a column behind the line's end); returns the position behind the
  // new text.
  TextPos ReplaceInLine(int line, int col, int count, std::string_view text);
  // Splits `line` at `col`: the text from there becomes the next line, which
  // takes the line's end kind; the line ends hard.
  void SplitLine(int line, int col);
  // Appends the next line's text (without its indentation) to `line`, which
  // takes the next line's end kind; the next line goes.
  void JoinWithNext(int line);
  // Inserts a line so that it becomes `at`, with its end kind.
  void InsertLine(int at, std::string_view text, bool hardEnd);
  // Removes the line; when it ended its paragraph, the line before ends it.
  void RemoveLine(int line);
  void SetLineEnd(int line, bool hard);
  // Replaces the stream range [from, to) by saved-form `text`, laying the
  // paragraphs out anew; returns the position behind the new text.
  TextPos ReplaceExternal(TextPos from, TextPos to, std::string_view text);

  // --- Changes of the layout, never recorded ---
  // Breaks the paragraph of `line` anew from the lines an edit of lines
  // `fromLine` to `toLine` can change, stopping where the old lines are
  // right again; every position keeps its character.  Returns the
  // paragraph's new last line.
  int RelayoutParagraph(int line, int fromLine, int toLine);
  // Lays out lines [first, last] anew from saved-form `text`, which replaces
  // theirs; `mapOffset` takes a position's offset in the old region to its
  // offset in `text`.  Returns the region's new last line.
  int ReplaceRegion(int first, int last, std::string_view text, const std::function<int(int)>& mapOffset);

  // Makes the bytes that `ReadFileHook` gave for file `name` the text (the
  // second half of `LoadFile`).
  void TakeFileBytes(std::string bytes, std::string_view name);

  // --- Helpers ---
  // `SetText` is laying the whole text out.
  bool ReplacingWholeText() const { return replacingWholeText_; }
  // The line's text without its hanging indentation.
  std::string_view Content(int line) const;
  // The position's column counted in the line's text without indentation (from 0).
  int ColumnInContent(TextPos pos) const;
  TextOffset OffsetOf(TextPos pos) const;
  TextPos PositionOf(const TextOffset& offset) const;
  // Registers a position that every change keeps on its character.
  void RegisterAnchor(TextPos* pos) { anchors_.push_back(pos); }
  // True unless the text is read-only (then a beep).
  bool EditAllowed();
  void MoveCursor(TextPos pos, bool extend);
  // The block follows the cursor's move from `old`.
  void ExtendBlock(TextPos old);
  // The rectangle that the block's corners span: lines [top, bottom] and
  // columns [left, right) (a column block's lines and columns).
  struct BlockSpan {
    int top = 0;
    int bottom = 0;
    int left = 1;
    int right = 1;
  };
  BlockSpan SpanOfBlock() const;
  // The word at or before `pos`: columns [first, last).
  std::pair<int, int> WordAt(TextPos pos) const;
  // Changes the case of the characters of the line's columns [first, last).
  void ConvertCase(int line, int first, int last, const unsigned char* table);
  bool SearchFrom(const SearchOptions& options, TextPos start, TextPos& matchBegin, TextPos& matchEnd) const;
  TextPos SearchStart(const SearchOptions& options) const;
  // Marks a match as a stream block, whatever the block mode.
  void MarkMatch(TextPos begin, TextPos end);
  LayoutRules Rules(int margin) const;
  void LayoutInto(std::string_view paragraph, int margin, std::vector<EditorLine>& out) const;
  std::vector<int> MarginsFor(int firstLine, const std::vector<std::string_view>& paragraphs) const;
  std::string ExternalOfLines(int first, int last) const;

  LineStore lines_;
  TextPos cursor_;
  TextPos blockBegin_;
  TextPos blockEnd_;
  bool blockHidden_ = true;
  bool columnMode_ = false;
  std::array<TextPos, 10> markers_{};
  bool modified_ = false;
  bool readOnly_ = false;
  bool insertMode_ = true;
  KeyMap keyMap_ = KeyMap::Mixed;
  int keyMapValue_ = 2;
  KeyCode prefix_ = 0;
  std::string fileName_;
  bool isoCodePage_ = false;
  bool bareLineFeeds_ = false;
  int rows_ = 25;
  int columns_ = 80;
  int topLine_ = 0;
  int leftColumn_ = 1;
  int updateCount_ = 0;
  SearchOptions lastSearch_;
  bool lastWasReplace_ = false;
  bool incremental_ = false;
  std::string incrementalText_;
  TextPos incrementalStart_;

 private:
  struct UndoStep {
    std::vector<TextDelta> deltas;
    TextOffset cursorBefore;
    TextOffset cursorAfter;
    std::uint64_t serial = 0;
  };

  std::uint64_t CurrentSerial() const { return undo_.empty() ? baseSerial_ : undo_.back().serial; }
  // Drops the oldest steps beyond the limit.
  void TrimUndo();
  void MoveParagraphAnchor(int line) const;
  void ShiftAnchorsForInsert(int at, int count);
  void ShiftAnchorsForRemove(int at, int count);
  void ClampAnchors();
  // Unrecorded single-line changes that keep every position on its character.
  void RawReplace(int line, int col, int count, std::string_view text);
  void RawSplit(int line, int col);
  void RawJoin(int line);
  void RawSetSoftEnd(int line, bool soft);
  void DropPrefix(int line);
  void SplitAtEmbeddedLineEnds(int line);
  void ReplaceLines(int first, int oldCount, std::vector<EditorLine>&& newLines, const std::function<int(int)>& mapOffset);
  // The position of `offset` in the region of lines from `first` to `last`.
  TextPos LocateInRegion(int first, int last, int offset, int beyond) const;
  void RecordDelta(int firstLine, std::string_view before, std::string_view after);
  // Undoes (`undoing`) or redoes up to `steps` steps of `from` onto `to`.
  int Replay(std::deque<UndoStep>& from, std::deque<UndoStep>& to, int steps, bool undoing);
  // False when the text no longer holds what the delta replaced (the
  // history is then given up).
  bool ApplyReplacement(const TextDelta& delta, bool inverse);
  void IncrementalSearchStep();
  bool IncrementalSearchKey(KeyCode key);
  bool IncrementalSearchChar(unsigned char ch);
  void EndIncrementalSearch();
  void PlayBack();

  std::vector<TextPos*> anchors_;
  TextPos extendAnchor_;
  TextPos lastExtendCursor_;
  // The internal clipboard of a model without a window.
  std::string clipboard_;
  std::deque<UndoStep> undo_;
  std::deque<UndoStep> redo_;
  UndoStep openStep_;
  int stepDepth_ = 0;
  int undoLimit_ = 1000;
  bool recording_ = true;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t savedSerial_ = 0;
  // The text as the oldest kept step found it (0: the loaded text).
  std::uint64_t baseSerial_ = 0;
  // The paragraph index of `paraAnchorLine_`, kept near the last question.
  mutable int paraAnchorLine_ = 0;
  mutable int paraAnchorIndex_ = 0;
  bool recordingKeys_ = false;
  bool playing_ = false;
  bool replacingWholeText_ = false;
  std::vector<std::pair<bool, KeyCode>> recordedKeys_;
};

}  // namespace editor
