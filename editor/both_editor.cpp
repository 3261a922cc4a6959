/*
 * Adds to TWrapEditor the program's key commands, undelete, tab alignment, wrap regions, the
 * status title, timed work, file conversion and spell checking. Keys enter through HandleKey or
 * HandleChar, which settle the undelete series before the base class acts on them. Edits come back
 * through LinesWillChange, LinesChanged and TextChanged, which keep the wrap counts, colouring,
 * backup schedule and disk watch current. Work that can wait is flagged and done by TIMER at a
 * later tick. Loading, saving and reloading hand a file stamp to the watch, so that the window's
 * own save does not look like a foreign one.
 */
#include "editor/both_editor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "core/reporter.h"
#include "editor/char_tables.h"
#include "editor/wordstar_file.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace editor {

namespace {

constexpr std::string_view kSentenceMarks = "!,.:?";
constexpr int kNoWrapMargin = 250;
constexpr std::size_t kTitleLength = 59;

bool IsSentenceMark(char ch) { return kSentenceMarks.find(ch) != std::string_view::npos; }

}  // namespace

// Builds the fixed part first and gives the file name what is left of kTitleLength. A name that
// does not fit keeps its first three characters and its tail: "(1,1) Par 1 " takes 12 characters,
// so a name of 60 becomes 3 + "..." + its last 41, 59 in all. From a fixed part of 53 characters
// on, no tail is left.
std::string StatusLineTitle(const StatusLineState& state) {
  std::string title(1, '(');
  title += std::to_string(state.cursor.col);
  title += ',';
  title += std::to_string(state.cursor.line + 1);
  if (state.modified) title += " *";
  title += ")";
  if (state.readOnly) title += state.german ? " NUR LESEN! " : " READ ONLY! ";
  title += state.german ? " Abs " : " Par ";
  title += std::to_string(state.fileLine) + " ";
  if (state.columnMode) title += state.german ? "SPALTE " : "COLUMN ";
  std::string name = state.fileName;
  if (title.size() + name.size() > kTitleLength && name.size() > 3) {
    const std::size_t room = kTitleLength > title.size() + 6 ? kTitleLength - title.size() - 6 : 0;
    name = name.substr(0, 3) + "..." + name.substr(name.size() - std::min(room, name.size() - 3));
  }
  return title + name;
}

// Returns true or false for a line that switches wrapping on or off, and nothing for other lines,
// so callers can tell "off" from "no command". The value of ".AW" starts at index 4, behind one
// separator, and must match exactly: ".AW ON" gives true, a bare ".AW" gives false.
std::optional<bool> WrapCommandOf(std::string_view line) {
  if (line.size() <= 2 || line[0] != '.') return std::nullopt;
  const std::string command = UpperCaseStr(line.substr(1, 2));
  if (command == "BE") return true;
  if (command == "BA" || command == "BD") return false;
  if (command == "AW") {
    const std::string value = line.size() > 4 ? UpperCaseStr(line.substr(4, 199)) : std::string();
    return value == "ON" || value == "AN" || value == "EIN" || value == "1";
  }
  return std::nullopt;
}

// Works in two passes, carets first, so a "#" that a caret has consumed cannot start a number
// code. "^M" becomes 77 % 32 = 13 and "#065" becomes "A". A caret at the very end, a "#" without
// three digits and a code above 255 such as "#256" stay as they are.
std::string ConvertControlNotation(std::string_view text) {
  std::string carets;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size()) {
      carets += static_cast<char>(static_cast<unsigned char>(text[i + 1]) % 32);
      ++i;
    } else {
      carets += text[i];
    }
  }
  std::string result;
  for (std::size_t i = 0; i < carets.size(); ++i) {
    const auto digit = [&](std::size_t at) { return at < carets.size() && std::isdigit(static_cast<unsigned char>(carets[at])); };
    if (carets[i] == '#' && digit(i + 1) && digit(i + 2) && digit(i + 3)) {
      const int code = std::stoi(carets.substr(i + 1, 3));
      if (code <= 255) {
        result += static_cast<char>(code);
        i += 3;
        continue;
      }
    }
    result += carets[i];
  }
  return result;
}

// Needs at least two line breaks and a last line that is not empty, so text ending in a break is
// no column. The lines before it must be empty or as long as the last: "ab", "", "cd" passes,
// "ab", "c", "de" does not.
bool TextIsColumn(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string_view::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (lines.size() < 2) return false;
  const std::string_view last = text.substr(start);
  if (last.empty()) return false;
  for (std::string_view line : lines)
    if (!line.empty() && line.size() != last.size()) return false;
  return true;
}

TBothEditor::TBothEditor() {
  IndentChar = kIndentChar;
  TabStops[0] = 4;
}

// --- Input ---

void TBothEditor::HandleKey(KeyCode key) {
  if (IsBareModifier(key)) return;
  HideSpecialTitle();
  // Deletions of consecutive keys form one series of the undelete ring.
  if (!(deletedInKey_ || restoredInKey_) || key == CtrlLetter('u')) CloseUndeleteSeries();
  // Until this line the flags describe the previous key; the call below sets them again if its
  // command deletes or restores. Ctrl-U closes the series even right after a deletion, because
  // Undelete needs seriesLength_ to know where to start over.
  deletedInKey_ = restoredInKey_ = false;
  TWrapEditor::HandleKey(key);
  ticksSinceKey_ = 0;
  UpdateStatusLine(true);
}

void TBothEditor::HandleChar(unsigned char ch) {
  // The second key of a prefix command can arrive as a character; it goes through HandleKey so
  // that it completes the command instead of being typed.
  if (PendingPrefix() != 0) {
    HandleKey(Ch(ch));
    return;
  }
  if (!(deletedInKey_ || restoredInKey_)) CloseUndeleteSeries();
  deletedInKey_ = restoredInKey_ = false;
  TWrapEditor::HandleChar(ch);
  HideSpecialTitle();
  ticksSinceKey_ = 0;
  // The title is not refreshed here. TIMER does it once ticksSinceChar_ has reached 1, so fast
  // typing does not rebuild the title for every character.
  ticksSinceChar_ = 0;
}

bool TBothEditor::TranslateKey(KeyCode key, KeyCode keyAsTyped) {
  switch (KeystrokeMap()) {
    case KeyMap::WordStar:
      return TranslateKeyCommand(key);
    case KeyMap::Cua:
      return TranslateCuaKey(key);
    case KeyMap::Mixed:
      break;
  }
  return TWrapEditor::TranslateKey(key, keyAsTyped);
}

// The listed keys run this program's own commands also under the CUA map, because they delete,
// undelete or reflow in ways that the mapped commands do not know. Ctrl-T has no case in
// TranslateKeyCommand and is resolved by the fallbacks at its end.
bool TBothEditor::TranslateCuaKey(KeyCode key) {
  static constexpr KeyCode kProgramKeys[] = {Vk(kVkBackspace), Vk(kVkDelete), Vk(kVkLeft, kAlt), Vk(kVkRight, kAlt),
                                             CtrlLetter('b'),  CtrlLetter('t'), CtrlLetter('u'),  CtrlLetter('y')};
  if (std::find(std::begin(kProgramKeys), std::end(kProgramKeys), key) != std::end(kProgramKeys))
    return TranslateKeyCommand(key);
  return RunMappedKey(KeyMap::Cua, key);
}

// Runs one key and returns whether it was handled. A prefix key only stores itself in prefix_ and
// shows its title; the key after it is matched here as a Prefixed code. BlockMarking is adjusted
// ahead of the switch because several of those block keys have no case of their own and fall
// through to the general handlers.
bool TBothEditor::TranslateKeyCommand(KeyCode key) {
  ticksSincePrefix_ = 0;
  if (key == Prefixed(kPrefixK, 'b') || key == Prefixed(kPrefixK, 'e') || key == Prefixed(kPrefixK, 'k') ||
      key == Prefixed(kPrefixK, 'l'))
    BlockMarking = true;
  if (key == Prefixed(kPrefixK, 'y') || key == Prefixed(kPrefixK, 'h')) BlockMarking = false;
  auto prefix = [&](KeyCode value, char letter) {
    prefix_ = value;
    const std::string german = std::string("Strng-") + letter + "...";
    const std::string english = std::string("Ctrl-") + letter + "...";
    ShowPrefixText(FDEUENG(german, english));
  };
  using C = EditorCommand;
  switch (key) {
    case CtrlLetter('k'): prefix(kPrefixK, 'K'); return true;
    case CtrlLetter('q'): prefix(kPrefixQ, 'Q'); return true;
    case CtrlLetter('o'): prefix(kPrefixO, 'O'); return true;
    case CtrlLetter('p'): prefix(kPrefixP, 'P'); return true;
    case Prefixed(kPrefixK, 'd'):
    case Prefixed(kPrefixK, 'x'): SaveAndClose(); return true;
    case Prefixed(kPrefixK, 'q'): CloseWindow(); return true;
    case Prefixed(kPrefixK, 'e'): ExecuteCommand({C::BlockEndAtCursor}); return true;
    case Prefixed(kPrefixK, 'g'): ExecuteCommand({C::MarkAll}); return true;
    case Prefixed(kPrefixK, 'j'): ExecuteCommand({C::BlockUpper}); return true;
    case Prefixed(kPrefixK, 'z'): ExecuteCommand({C::BlockLower}); return true;
    case Prefixed(kPrefixQ, 'j'): ExecuteCommand({C::WordUpper}); return true;
    case Prefixed(kPrefixQ, 'z'): ExecuteCommand({C::WordLower}); return true;
    case Prefixed(kPrefixK, 'n'):
      SetColumnBlockMode(!ColumnBlockMode());
      UpdateStatusLine(true);
      return true;
    case Prefixed(kPrefixQ, 'g'): ExecuteCommand({C::IncrementalSearch}); return true;
    case Prefixed(kPrefixQ, 'l'):
      if (SpellCheckingOn())
        SaveSpellDictionary();
      else
        EnableSpellChecking();
      return true;
    case Prefixed(kPrefixQ, 'o'): AbsorbWords(true); return true;
    case Prefixed(kPrefixQ, 't'): DeleteToSentenceEnd(); return true;
    case Prefixed(kPrefixQ, 'v'):
      if (OldBlockStart.line >= 0) SetCursor(OldBlockStart);
      return true;
    case Prefixed(kPrefixO, 'f'): ReformatNow(); return true;
    case Prefixed(kPrefixO, 'g'):
    case Vk(kVkTab): InsertTabOrIndent(); return true;
    case Prefixed(kPrefixO, 't'): UEBERSETZENEINAUS(); return true;
    // Turns the line's end from hard to soft or back. This joins or parts two paragraphs, so the
    // following line is reported as edited too, limited to the last line of the text.
    case Prefixed(kPrefixO, 'w'):
      if (EditAllowed()) {
        const int line = Cursor().line;
        SetLineEnd(line, !IsHardLineEnd(line));
        ParagraphsEdited(line, std::min(line + 1, LineCount() - 1));
      }
      return true;
    case Prefixed(kPrefixO, 'x'): CursorInTextArea = !CursorInTextArea; return true;
    case CtrlLetter('b'): ReflowByHand(); return true;
    case CtrlLetter('i'):
      if (FILEISTXT(FileName()))
        ExecuteCommand({C::InsertTab});
      else
        InsertCharacter(IndentChar);
      return true;
    case CtrlLetter('y'): ExecuteCommand({C::DeleteLine}); return true;
    case CtrlLetter('u'): Undelete(); return true;
    case Vk(kVkBackspace):
      // A finished block that ends at the cursor is deleted as a whole; while BlockMarking is set
      // the key still deletes a single character. The Delete key below mirrors this with the
      // block's beginning.
      if (HasBlock() && Cursor() == BlockEnd() && !BlockMarking && EditAllowed())
        DeleteBlockText();
      else
        Backspace();
      return true;
    case Vk(kVkDelete):
      if (HasBlock() && Cursor() == BlockBegin() && !BlockMarking && EditAllowed())
        DeleteBlockText();
      else
        DeleteChar();
      return true;
    // Reported as handled although nothing is done, which keeps these keys from reaching the
    // WordStar map below.
    case Vk(kVkLeft, kAlt):
    case Vk(kVkRight, kAlt): return true;
    default: break;
  }
  if (OTHERWORDSTARCOMMANDS(key)) return true;
  return RunMappedKey(KeyMap::WordStar, key);
}

void TBothEditor::SaveAndClose() {
  if (Modified())
    SaveCommand();
  else
    ShowMessage(FDEUENG("Datei wurde nicht ver\x84ndert.", "File was not changed."), 2);
  CloseWindow();
}

// Codes from 32 up take the normal typing path. Lower codes are put into the line directly, as an
// edit step of their own, at a column that is never inside the line's prefix.
void TBothEditor::InsertCharacter(unsigned char ch) {
  if (ch >= 32) {
    HandleChar(ch);
    return;
  }
  if (!EditAllowed()) return;
  BeginEditStep();
  TextPos at = Cursor();
  at.col = std::max(at.col, LinePrefix(at.line) + 1);
  const int size = LineLength(at.line);
  std::string text(1, static_cast<char>(ch));
  if (at.col - 1 > size + 1) {
    // More than one column behind the end: one blank before it.
    text.insert(text.begin(), ' ');
    at.col = size + 1;
  }
  // Worked out after the column was corrected: behind the last character there is nothing to
  // replace, so overwrite mode inserts there as well.
  const bool overwrite = !InsertMode() && at.col <= size;
  cursor_ = ReplaceInLine(at.line, at.col, overwrite ? 1 : 0, text);
  EndEditStep();
  UpdateStatusLine(true);
  Repaint();
}

// Inserts without moving the user's cursor. Unusable arguments return before the edit step opens,
// so BeginEditStep and EndEditStep stay paired. A column outside the text is moved to the nearest
// one between the end of the prefix and the end of the line.
void TBothEditor::InsertInLine(int line, int col, std::string_view text) {
  if (text.empty() || line < 0 || line >= LineCount() || !EditAllowed()) return;
  BeginEditStep();
  const TextPos keep = Cursor();
  col = std::clamp(col, LinePrefix(line) + 1, LineLength(line) + 1);
  ReplaceInLine(line, col, 0, text);
  ParagraphsEdited(line, line);
  SetCursor(keep);
  EndEditStep();
  UpdateStatusLine(true);
  Repaint();
}

// Runs a key on the program's behalf, with everything it changes in one edit step. Unlike
// HandleKey it neither closes the undelete series beforehand nor resets ticksSinceKey_.
void TBothEditor::RunProgramKey(KeyCode key) {
  BeginEditStep();
  TranslateKeyCommand(key);
  EndEditStep();
  ScrollToCursor();
  UpdateStatusLine(true);
  Repaint();
}

// --- Deleting ---

void TBothEditor::PushDeleted(std::string text, bool wholeLine, bool hardEnd) {
  // A count of zero means that the last series is closed, so this deletion starts a new one and
  // the old texts are dropped. The list thus holds one series at a time, newest deletion first,
  // and restoring begins again at index 0.
  if (undeleteCount_ == 0) undelete_.clear();
  undelete_.push_front(UndeleteEntry{hardEnd, wholeLine, std::move(text)});
  deletedInKey_ = true;
  ++undeleteCount_;
  restoreIndex_ = 0;
}

// Fixes the number of entries that Undelete cycles through. Without an open series it does
// nothing, so closing twice keeps the earlier length.
void TBothEditor::CloseUndeleteSeries() {
  if (undeleteCount_ == 0) return;
  seriesLength_ = undeleteCount_;
  undeleteCount_ = 0;
}

// Closing before and after makes the text a series of one: it replaces what was held, and repeated
// Undelete calls insert the same text again.
void TBothEditor::OfferForUndelete(std::string_view text) {
  CloseUndeleteSeries();
  PushDeleted(std::string(text), false, true);
  CloseUndeleteSeries();
}

void TBothEditor::DeleteLine() {
  if (!EditAllowed()) return;
  const int line = Cursor().line;
  // The line's text and its kind of end are copied before the base class removes them. Undelete
  // needs the end to restore a soft line as a soft one.
  PushDeleted(std::string(Content(line)), true, IsHardLineEnd(line));
  TWrapEditor::DeleteLine();
}

void TBothEditor::DeleteToLineEnd() {
  if (!EditAllowed()) return;
  const TextPos at = Cursor();
  const int from = std::max(at.col, LinePrefix(at.line) + 1);
  // With the cursor behind the last character there is no text to keep, and no empty entry is
  // pushed; the base class still gets the command.
  if (from <= LineLength(at.line)) PushDeleted(std::string(LineText(at.line).substr(static_cast<std::size_t>(from - 1))), false, true);
  TWrapEditor::DeleteToLineEnd();
}

// Deletes from the cursor to a word limit within one line and keeps the text for Undelete. Behind
// the end of a line it depends on that end: a hard one is joined with the next line, a soft one
// makes the deletion start at the next line's first text column.
void TBothEditor::DeleteWordRight() {
  if (!EditAllowed()) return;
  TextPos at = Cursor();
  at.col = std::max(at.col, LinePrefix(at.line) + 1);
  const int size = LineLength(at.line);
  if (at.col > size) {
    // On a line without text of its own, or on the last line, there is no following word to pull
    // up, so this acts as a plain DeleteChar.
    if (size == LinePrefix(at.line) || at.line + 1 >= LineCount()) {
      DeleteChar();
      return;
    }
    if (IsHardLineEnd(at.line)) {
      // The next line joins behind one blank.
      const std::string_view text = LineText(at.line);
      // One blank must part the two lines' words. It is added when the line does not end in one,
      // or when the cursor stands further out than the first column behind the text.
      if (at.col - 1 > size || text.back() != ' ') ReplaceInLine(at.line, size + 1, 0, " ");
      JoinWithNext(at.line);
      cursor_ = {at.line, std::min(at.col, LineLength(at.line) + 1)};
      ParagraphsEdited(at.line, at.line);
      return;
    }
    at = {at.line + 1, LinePrefix(at.line + 1) + 1};
    cursor_ = at;
  }
  const std::string_view text = LineText(at.line);
  auto blank = [&](std::size_t i) {
    const unsigned char ch = static_cast<unsigned char>(text[i]);
    return ch == ' ' || (IndentChar != 0 && ch == IndentChar);
  };
  const std::size_t from = static_cast<std::size_t>(at.col - 1);
  std::size_t end = from;  // the last character deleted, inclusive
  bool correctBlanks = false;
  for (std::size_t j = from;; ++j) {
    // With DeleteWordMode 1 or 2 a sentence mark ends the word and stays, unless the cursor stands
    // on it. In "foo, bar" the deletion from column 1 takes "foo" and leaves the comma.
    if (DeleteWordMode >= 1 && IsSentenceMark(text[j])) {
      if (j == from) {
        end = j;  // standing on the mark: the mark goes
      } else {
        end = j - 1;
        correctBlanks = DeleteWordMode == 2;
      }
      break;
    }
    if (j + 1 >= text.size()) {
      end = j;  // the line's end
      break;
    }
    // Stops where text and blanks meet. From column 1 of "foo  bar" the change lies between
    // indexes 2 and 3, so end becomes 3 and "foo " goes, leaving " bar"; starting on a blank, the
    // run of blanks goes and the word stays.
    if (blank(j) != blank(j + 1)) {
      // A word goes with one blank after it; blanks alone up to the word.
      end = blank(j + 1) ? j + 1 : j;
      break;
    }
  }
  // Copied now, because text is a view of the line that the next replacement alters.
  std::string deleted(text.substr(from, end - from + 1));
  int col = at.col;
  cursor_ = ReplaceInLine(at.line, col, static_cast<int>(deleted.size()), {});
  // Mode 2 also removes the blank that would be left before the mark: deleting "foo" in "a foo,
  // bar" gives "a , bar" and then "a, bar". The blank is kept at the end of the deleted text,
  // where Undelete looks for it.
  if (correctBlanks && col > LinePrefix(at.line) + 1 && LineText(at.line)[static_cast<std::size_t>(col - 2)] == ' ') {
    cursor_ = ReplaceInLine(at.line, col - 1, 1, {});
    deleted += ' ';
  }
  PushDeleted(std::move(deleted), false, true);
  ParagraphsEdited(at.line, at.line);
}

// Works on the whole paragraph, so the deletion can run over several wrapped lines, and stops at
// the paragraph's end if no mark follows.
void TBothEditor::DeleteToSentenceEnd() {
  if (!EditAllowed()) return;
  const TextPos at = Cursor();
  const TextOffset from = OffsetOf(at);
  const std::string paragraph = ParagraphText(at.line);
  std::size_t start = static_cast<std::size_t>(from.offset);
  std::size_t end = paragraph.size();
  // Starting one character further on keeps a mark under the cursor from ending the search at
  // once. The mark that is found stays: from offset 4 of "One two. Three" the end is 7 and "two"
  // goes.
  for (std::size_t i = start + 1; i < paragraph.size(); ++i) {
    if (IsSentenceMark(paragraph[i])) {
      end = i;
      break;
    }
  }
  if (end <= start) return;
  const TextPos to = PositionOf({from.paragraph, static_cast<int>(end), 0});
  PushDeleted(paragraph.substr(start, end - start), false, true);
  cursor_ = ReplaceExternal({at.line, std::max(at.col, LinePrefix(at.line) + 1)}, to, {});
}

// Inserts one entry per call, newest first, and leaves the cursor in front of it. After deleting
// "one ", "two " and "three " in turn, three calls insert "three ", "two " and "one ", each before
// the last, which restores the old order.
void TBothEditor::Undelete() {
  restoredInKey_ = true;
  if (undelete_.empty() || !EditAllowed()) return;
  if (restoreIndex_ >= static_cast<int>(undelete_.size())) {
    Beep(100, 300);
    return;
  }
  const UndeleteEntry entry = undelete_[static_cast<std::size_t>(restoreIndex_)];
  ++restoreIndex_;
  // Past the last entry of the series the index returns to 0, so further calls insert the same
  // texts once more.
  if (seriesLength_ > 0 && restoreIndex_ >= seriesLength_) restoreIndex_ = 0;
  const TextPos at = Cursor();
  // In column 1 the line comes back as a line above the current one. The neighbours on both sides
  // are reported too, since the new line end can change which paragraph they belong to.
  if (entry.wholeLine && at.col <= 1) {
    InsertLine(at.line, entry.text, entry.hardEnd);
    cursor_ = {at.line, 1};
    ParagraphsEdited(std::max(0, at.line - 1), at.line + 1);
    return;
  }
  if (entry.wholeLine) {
    const int size = LineLength(at.line);
    std::string text = entry.text;
    if (at.col - 1 > size) text.insert(text.begin(), ' ');
    // In mid-line the current line is split and the restored text ends its first part: "abcdef" at
    // column 4 with a deleted line "XY" becomes "abcXY" and "def". The first part takes over the
    // deleted line's kind of end.
    SplitLine(at.line, std::min(at.col, size + 1));
    ReplaceInLine(at.line, LineLength(at.line) + 1, 0, text);
    SetLineEnd(at.line, entry.hardEnd);
    cursor_ = {at.line, std::min(at.col, LineLength(at.line) + 1)};
    ParagraphsEdited(at.line, at.line + 1);
    return;
  }
  std::string text = entry.text;
  TextPos where = at;
  where.col = std::max(where.col, LinePrefix(where.line) + 1);
  const std::string_view line = LineText(where.line);
  if (where.col - 1 > static_cast<int>(line.size())) {
    text.insert(text.begin(), ' ');
    where.col = static_cast<int>(line.size()) + 1;
  } else if (DeleteWordMode == 2 && where.col <= static_cast<int>(line.size()) &&
             IsSentenceMark(line[static_cast<std::size_t>(where.col - 1)]) && !text.empty() && text.back() == ' ') {
    // Reverses the blank correction of DeleteWordRight. Restoring "foo " at column 2 of "a, bar"
    // drops the blank at the end and puts one in front, which gives "a foo, bar" again.
    text.pop_back();
    if (where.col > 1 && line[static_cast<std::size_t>(where.col - 2)] != ' ') text.insert(text.begin(), ' ');
  }
  ReplaceInLine(where.line, where.col, 0, text);
  cursor_ = at;
  ParagraphsEdited(where.line, where.line);
}

void TBothEditor::PasteClipboard() {
  // The question comes before the base class pastes, because the block mode decides how the text
  // goes in. Answering no still pastes, in the mode that is set.
  if (!ColumnBlockMode()) {
    if (const std::optional<std::string> text = PasteFromClipboard(); text && TextIsColumn(*text)) {
      if (AskYesNo(FDEUENG("Der einzuf\x81gende Text stellt eine Spalte dar, der Editor ist aber nicht auf "
                           "Spaltenblock gesetzt. Jetzt auf Spaltenblock umschalten?",
                           "The text to insert represents a column, but the editor is not set to column block "
                           "mode. Switch to column block mode now?")))
        SetColumnBlockMode(true);
    }
  }
  TWrapEditor::PasteClipboard();
}

std::string TBothEditor::ConvertSearchText(std::string_view text) const { return ConvertControlNotation(text); }

// --- Reflow by hand, tabs ---

void TBothEditor::ReflowByHand() {
  const int line = Cursor().line;
  AlignToTabStops(false, line);
  WrapParagraph(Cursor().line);
  // Goes to the start of the next paragraph, or to the last line, so that repeating the key
  // reflows one paragraph after another. The line is asked for again, as the steps above may have
  // moved the cursor.
  SetCursor({std::min(ParagraphEnd(Cursor().line) + 1, LineCount() - 1), 1});
}

void TBothEditor::InsertTabOrIndent() {
  if (FILEISTXT(FileName())) {
    ExecuteCommand({EditorCommand::InsertTab});
    return;
  }
  if (!EditAllowed()) return;
  const TextPos at = Cursor();
  bool onStop = false;
  for (const std::uint8_t stop : TabStops) {
    // A zero ends the list of stops.
    if (stop == 0) break;
    if (stop == at.col) onStop = true;
  }
  // The blank keeps the new indent character out of a run that already reaches this stop. With
  // stops 4 and 8 and a run in columns 2 and 3, a new one at column 4 would join that run and be
  // cut off again; behind a blank at 4 it starts its own run at 5, which is filled up to column 8.
  if (at.col > 1 && onStop) InsertCharacter(' ');
  InsertCharacter(IndentChar);
  AlignToTabStops(true, Cursor().line);
}

// Lengthens or shortens each run of indent characters so that the text behind it starts at a tab
// stop. Only a paragraph's first line is treated; the function returns for other lines. TabStops
// is rebuilt on each such call, since another ".TB" line may apply here.
void TBothEditor::AlignToTabStops(bool moveCursor, int line) {
  if (line < 0 || line >= LineCount() || ParagraphStart(line) != line) return;
  // The stops of the nearest ".TB" line above.
  TabStops.fill(0);
  std::size_t stops = 0;
  for (int above = line - 1; above >= 0; --above) {
    const std::string_view text = LineText(above);
    if (text.size() <= 2 || text[0] != '.' || UpperCaseStr(text.substr(1, 2)) != "TB") continue;
    // The condition leaves the last element zero, as the end mark that InsertTabOrIndent relies
    // on.
    for (std::size_t i = 3; i < text.size() && stops + 1 < TabStops.size();) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
        ++i;
        continue;
      }
      int value = 0;
      while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) value = std::min(1000, value * 10 + (text[i++] - '0'));
      // A stop must fit into one byte and column 0 does not exist, so ".TB 5 300 12" yields 5 and
      // 12. The cap of 1000 above keeps a long row of digits from overflowing.
      if (value >= 1 && value <= 255) TabStops[stops++] = static_cast<std::uint8_t>(value);
    }
    break;
  }
  // Applies without a ".TB" line and also when the nearest one holds no usable number, so at least
  // one stop exists from here on.
  if (stops == 0) TabStops[stops++] = 4;
  std::string shown = ".TB ";
  for (std::size_t k = 0; k < stops; ++k) shown += std::to_string(TabStops[k]) + " ";
  ShowPrefixText(shown);

  std::string text(LineText(line));
  const char indent = static_cast<char>(IndentChar);
  int col = 1;
  std::size_t k = 0;
  int cursorTarget = 0;
  while (col <= static_cast<int>(text.size())) {
    if (text[static_cast<std::size_t>(col - 1)] != indent) {
      ++col;
      continue;
    }
    // Runs use the stops in order, at least one each; when the stops are used up, the remaining
    // runs stay as they are.
    if (k >= stops) break;
    ++k;
    const int runStart = col;
    while (col <= static_cast<int>(text.size()) && text[static_cast<std::size_t>(col - 1)] == indent) ++col;
    while (k < stops && TabStops[k] <= col) ++k;
    // With stops 4 and 8, a single indent character in column 1 ends before column 2 and is
    // widened to three, so the text starts at column 4. A run of five is cut to three. A run that
    // starts at or behind its stop shrinks to one character, never to none.
    const int target = TabStops[k - 1];
    if (target > col) {
      text.insert(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(target - col), indent);
      col = target;
    } else if (target < col) {
      const int keep = target > runStart ? target : runStart + 1;
      text.erase(static_cast<std::size_t>(keep - 1), static_cast<std::size_t>(col - keep));
      col = keep;
    }
    cursorTarget = col;
  }
  const TextPos keep = Cursor();
  // Unchanged text is not written back, so aligning a line that already fits makes no edit.
  if (text != LineText(line)) {
    ReplaceInLine(line, 1, LineLength(line), text);
    ParagraphsEdited(line, line);
  }
  cursor_ = keep;
  if (moveCursor && cursorTarget > 0) SetCursor({line, cursorTarget});
}

// --- Wrap regions ---

std::optional<int> TBothEditor::MarginSetBy(std::string_view paragraph) const {
  const std::optional<bool> on = WrapCommandOf(paragraph);
  if (!on) return std::nullopt;
  return *on ? WindowMargin : kNoWrapMargin;
}

// Finds the nearest wrap command above the line and sets WorkingMargin from it; without one the
// window's margin applies. Lines that merely continue a paragraph do not count as commands, even
// if they start with a dot.
int TBothEditor::SetWorkingMargin(int line) const {
  WorkingMargin = WindowMargin;
  // The counts kept by LinesWillChange and LinesChanged spare the search upwards in a text without
  // wrap commands.
  if (wrapCommands_.on + wrapCommands_.off == 0) return WorkingMargin;
  for (int above = line - 1; above >= 1; --above) {
    if (!IsParagraphStart(above)) continue;
    if (const std::optional<bool> on = WrapCommandOf(LineText(above))) {
      WorkingMargin = *on ? WindowMargin : kNoWrapMargin;
      break;
    }
  }
  return WorkingMargin;
}

TBothEditor::WrapCommandCount TBothEditor::CountWrapCommands(int first, int count) const {
  WrapCommandCount found;
  const int last = std::min(first + count, LineCount() - 1);
  for (int line = std::max(0, first); line <= last; ++line) {
    if (!IsParagraphStart(line)) continue;
    if (const std::optional<bool> on = WrapCommandOf(LineText(line))) ++(*on ? found.on : found.off);
  }
  return found;
}

void TBothEditor::LinesWillChange(int first, int count) {
  TWrapEditor::LinesWillChange(first, count);
  colourer_.LinesChanged(first);
  // Counted while the old lines are still in place; LinesChanged adds what stands there
  // afterwards. The number is also kept, so that a mere edit inside the lines does not trigger a
  // reformat there.
  const WrapCommandCount leaving = CountWrapCommands(first, count);
  wrapCommands_.on -= leaving.on;
  wrapCommands_.off -= leaving.off;
  leavingCommands_ = leaving;
}

void TBothEditor::LinesChanged(int first, int count) {
  TWrapEditor::LinesChanged(first, count);
  const WrapCommandCount coming = CountWrapCommands(first, count);
  wrapCommands_.on += coming.on;
  wrapCommands_.off += coming.off;
  // A wrap command that came, went or turned: the text below it follows at
  // a later tick.
  if ((coming.on != leavingCommands_.on || coming.off != leavingCommands_.off) && !ReplacingWholeText()) ReformatAll();
}

// --- Title ---

void TBothEditor::ShowPrefixText(std::string_view text) {
  if (text.empty()) return;
  // The text holds the title until HideSpecialTitle; meanwhile UpdateStatusLine shows it instead
  // of the status.
  specialTitle_ = std::string(text);
  specialTitleShown_ = true;
  SetWindowTitle(specialTitle_);
}

void TBothEditor::IncrementalSearchChanged() {
  if (IncrementalSearchActive())
    ShowPrefixText(FDEUENG("Suchen: ", "Search: ") + IncrementalSearchText());
  else
    HideSpecialTitle();
}

// Rebuilds the window title unless something else owns it: an incremental search, a special title
// or the minimised state. Without force it returns early when neither the cursor nor the modified
// flag has changed, which makes it cheap enough for every tick.
bool TBothEditor::UpdateStatusLine(bool force) {
  if (IncrementalSearchActive()) return false;
  if (specialTitleShown_) {
    if (title_ != specialTitle_) SetWindowTitle(specialTitle_);
    return true;
  }
  if (statusSuspended_ || IsMinimised()) return false;
  if (!force && Cursor() == lastStatusCursor_ && Modified() == lastStatusModified_) return false;
  // The logical line is looked up again only on a forced update or after a change of line; moving
  // within a line reuses the last number.
  if (force || Cursor().line != lastStatusCursor_.line) lastFileLine_ = LogicalLineOf(Cursor());
  StatusLineState state;
  state.cursor = Cursor();
  state.modified = Modified();
  state.readOnly = ReadOnly();
  state.columnMode = ColumnBlockMode();
  state.fileLine = lastFileLine_;
  state.fileName = FileName();
  state.german = GermanTexts();
  const std::string title = StatusLineTitle(state);
  if (title != title_) SetWindowTitle(title);
  lastStatusCursor_ = Cursor();
  lastStatusModified_ = Modified();
  return true;
}

// --- Tick ---

void TBothEditor::ReformatAll() {
  reformatRequested_ = true;
  ++reformatRequests_;
}

void TBothEditor::TIMER() {
  // Keeps a nested call out, for instance one that arrives while a question raised by
  // CheckDiskChange is waiting for its answer.
  if (tickBusy_) return;
  tickBusy_ = true;
  if (ticksSinceChar_ >= 1) UpdateStatusLine(false);
  ++tickCount_;
  ++ticksSinceKey_;
  ++ticksSinceChar_;
  ++ticksSincePrefix_;
  if (Backup.Tick(Modified(), ticksSinceKey_)) WriteBackupCopy();
  // At four ticks a second this checks every two seconds. With ChangeWatchOn every sixth tick
  // counts as well, so checks fall on ticks 6, 8, 12, 16, 18 and 24.
  if (tickCount_ % 8 == 0 || (ChangeWatchOn && tickCount_ % 6 == 0)) CheckDiskChange();
  RecolourTick();
  // A burst of requests (a drag) waits for a quiet tick; the window's first
  // ticks keep the request for later instead of dropping it.
  if (reformatRequested_ && reformatRequests_ <= 1 && tickCount_ > 4) {
    ReformatNow();
    // Cleared after the work, so requests that ReformatNow's own edits raise through LinesChanged
    // do not start another round. Resetting reformatRequests_ below does the same for their count.
    reformatRequested_ = false;
  }
  if (WrapPending && ticksSinceKey_ > WrapDelay) {
    WrapParagraph(Cursor().line);
    Repaint();
  }
  reformatRequests_ = 0;
  tickBusy_ = false;
  if (IsMinimised() && !statusSuspended_) {
    SetWindowTitle("Tovrin - " + platform::FileNamePart(FileName()));
    // From now on UpdateStatusLine leaves the short title alone; the forced update below brings
    // the full one back when the window is restored.
    statusSuspended_ = true;
  } else if (!IsMinimised() && statusSuspended_) {
    statusSuspended_ = false;
    UpdateStatusLine(true);
  }
}

// --- Files ---

FileResult TBothEditor::ReadFileHook(std::string_view name, std::string& bytes) {
  // Plain text files are read as they are; other files are converted from their raw bytes. The
  // messages about the conversion do not fail the load, and bytes is assigned at the end, so a
  // read error leaves it untouched.
  if (FILEISTXT(name)) return TWrapEditor::ReadFileHook(name, bytes);
  std::string raw;
  const platform::IoStatus status = platform::ReadWholeFile(name, raw);
  if (!status.ok()) return FileResult{false, status.Message()};
  WordStarImport converted = ImportWordStar(raw, IndentChar, WordStarImportHook());
  if (converted.sequenceTooLong)
    ShowMessage(FDEUENG("Tovrin hat Probleme, diese WS5, WS6 oder WS7-Datei zu lesen. Bitte senden Sie diese Datei "
                        "an den Autor!",
                        "Tovrin has got problems in reading this WS5, WS5 or WS7 file. Please send this file to the "
                        "author!"),
                1);
  if (converted.softHyphens > 0) {
    const std::string count = std::to_string(converted.softHyphens);
    ShowMessage(FDEUENG("Diese WS-Datei enth\x84lt " + count +
                            " Trennzeichen. Formatierung und Trennzeichen gehen bei erneutem Abspeichern verloren. "
                            "Verwenden Sie den Dateinamen *.FMT statt *.WS",
                        "This WS file has got " + count +
                            " hyphens. Formatting and hyphens will get lost if you save this file again. Use filename "
                            "*.FMT instead of *.WS"),
                2);
  }
  bytes = std::move(converted.text);
  return FileResult{};
}

FileResult TBothEditor::WriteFileHook(std::string_view name, std::string_view bytes) {
  if (FILEISTXT(name)) return TWrapEditor::WriteFileHook(name, bytes);
  // The exporter is given WrapCommandOf, so that the file's wrap regions follow the same rule as
  // the ones on screen.
  const std::string document = ExportWordStar(bytes, IndentChar, [](std::string_view line) { return WrapCommandOf(line); });
  return TWrapEditor::WriteFileHook(name, document);
}

FileResult TBothEditor::LoadFile(std::string_view name) {
  SetWindowTitle(FDEUENG("Laden von ", "loading ") + std::string(name));
  // Taken before the file is read: if another program writes during the load, the next check sees
  // a different stamp and asks for a reload.
  const std::optional<FileStamp> stamp = FileStampOf(name);
  const FileResult result = TWrapEditor::LoadFile(name);
  if (result.ok) {
    watch_.Seen(stamp);
    Backup.Restart();
  }
  lastStatusCursor_ = TextPos{-1, 0};
  UpdateStatusLine(true);
  return result;
}

FileResult TBothEditor::SaveFile(std::string_view name) {
  SetWindowTitle(FDEUENG("Speichern von ", "saving ") + std::string(name));
  const FileResult result = TWrapEditor::SaveFile(name);
  if (result.ok) {
    // The window's own save is no change made by another program.  (`name`
    // may have viewed the file name that the save replaced.)
    watch_.Seen(FileStampOf(FileName()));
    Backup.Restart();
  }
  UpdateStatusLine(true);
  return result;
}

// --- The file on disk ---

void TBothEditor::TextChanged() {
  TWrapEditor::TextChanged();
  Backup.TextChanged();
  watch_.TextChanged();
}

// Writes the same bytes as a save would, but leaves the modified flag and the watch alone.
// Backup.Tick has already restarted its interval, so after a failed copy the next attempt needs a
// new change and another full interval.
bool TBothEditor::WriteBackupCopy() {
  const std::string name = BackupFileName(FileName());
  if (name.empty() || !WorthABackup(WholeText())) return false;
  const FileResult written = WriteFileHook(name, FileBytes());
  if (!written.ok) ShowMessage("Error writing: " + name + " (" + written.reason + ")", 1);
  return written.ok;
}

void TBothEditor::CheckDiskChange() {
  const std::optional<FileStamp> now = FileStampOf(FileName());
  switch (watch_.Check(now, Modified())) {
    case DiskChange::None: return;
    case DiskChange::AskFirst:
      if (!AskYesNo(FDEUENG("Die Datei " + FileName() +
                                " wurde von einem externen Editor abgespeichert, im Quillmark-Editor sind aber auch "
                                "\x8Enderungen gemacht worden! Sollen die \x8Enderungen vom externen Editor in den "
                                "Quillmark-Editor \x81" "bernommen werden?",
                            "The file " + FileName() +
                                " was saved by an external editor, and there were also made changes in the Quillmark "
                                "Editor. Do you want to employ the changes made by the external editor and loose the "
                                "changes of ther Quillmark-internal editor?"))) {
        // Recording the declined version stops the question from returning at each check; a
        // further write to the file raises it again.
        watch_.Seen(now);
        return;
      }
      // If the reload below finds the file still being written, the next check answers Reload
      // without a second question, unless the text is edited in between.
      watch_.Agreed();
      break;
    case DiskChange::Reload: break;
  }
  ReloadFromDisk();
}

// Replaces the text with the file's present content while keeping the cursor and the top line. The
// file is read completely before the text is touched, so each early return leaves the window's
// text as it was.
FileResult TBothEditor::ReloadFromDisk() {
  const std::string name = FileName();
  const std::optional<FileStamp> before = FileStampOf(name);
  if (!before) return FileResult{false, FDEUENG("nicht vorhanden", "not there")};
  std::string bytes;
  const FileResult read = ReadFileHook(name, bytes);
  if (!read.ok) {
    ReportUnreadable(name, read.reason);
    // The unreadable version counts as seen, so the error is reported once and not at every check.
    watch_.Seen(before);
    return read;
  }
  // A file that another program is still writing is read again later.
  if (FileStampOf(name) != before) return FileResult{false, FDEUENG("wird gerade geschrieben", "being written")};
  const TextPos keep = Cursor();
  const int top = TopLine();
  BeginUpdate();
  TakeFileBytes(std::move(bytes), name);
  SetTopLine(top);
  SetCursor(keep);
  EndUpdate();
  // Recorded only after the text was taken. The early return for a changing file skips this on
  // purpose: the watch still holds the old stamp and asks for the reload again.
  watch_.Seen(before);
  Backup.Restart();
  lastStatusCursor_ = TextPos{-1, 0};
  UpdateStatusLine(true);
  Repaint();
  return read;
}

// --- Colouring ---

void TBothEditor::ColourLine(int line, int first, int last, std::vector<ColourPair>& out) {
  SpellMarking spelling;
  if (spellCheckingOn_) {
    spelling.dictionary = dictionary_;
    // While the user is typing, the cursor's line is marked for deferral, as its last word may be
    // unfinished. When the colourer reports that it put something off, RecolourTick repaints after
    // the pause.
    spelling.deferLine = line == Cursor().line && ticksSinceChar_ < kRecolourTicks;
  }
  if (colourer_.ColourLine(line, first, last, spelling, out)) recolourPending_ = true;
}

void TBothEditor::SetColour(int number, std::uint32_t rgb) {
  if (number >= 0 && number < kColourTableSize) colours_[static_cast<std::size_t>(number)] = rgb;
}

std::uint32_t TBothEditor::GetColour(int number) const {
  return number >= 0 && number < kColourTableSize ? colours_[static_cast<std::size_t>(number)] : 0;
}

void TBothEditor::ApplyColourScheme(const ColourScheme& scheme) {
  // The whole table is copied first, because the text and background entries are then overwritten
  // with the scheme's separate values.
  colours_ = scheme.Colours;
  colours_[kColourText] = scheme.TextColour;
  colours_[kColourBackground] = scheme.Colours[kColourWindow];
  Repaint();
}

void TBothEditor::RecolourTick() {
  if (!recolourPending_ || ticksSinceChar_ < kRecolourTicks) return;
  recolourPending_ = false;
  Repaint();
}

// --- Spelling ---

void TBothEditor::EnableSpellChecking() {
  if (spellCheckingOn_) return;
  SpellingDictionary& list = *dictionary_;
  // Words learnt in another window and not yet written stay.
  if (!list.Loaded() || !list.Modified()) {
    list.SetEndings(FWORTENDUNGEN());
    // The user's own file comes first, and the shipped one serves as a start when it is missing.
    // SaveSpellDictionary writes to the user's file in either case, not to the shipped one.
    std::string file = FWOERTERBUCH_DATEINAME();
    if (const std::string shipped = ShippedDictionaryFile();
        !platform::FileExists(file) && !shipped.empty() && platform::FileExists(shipped))
      file = shipped;
    BusyPointer(true);
    const platform::IoStatus read = list.Load(file);
    BusyPointer(false);
    if (read.error == ENOENT || read.error == ENOTDIR || file.empty()) {
      if (!AskYesNo(FDEUENG("Wortpr\x81" "fungsdatei nicht gefunden. Soll eine neue Wortpr\x81" "fungsdatei angelegt werden?",
                            "Spell checking file not found. Create a new one?")))
        return;
      // An agreed new dictionary exists only in memory until SaveSpellDictionary writes it.
      // Refusing it, or another read error, leaves spelling off, so callers test spellCheckingOn_
      // afterwards.
      list.SetLoaded(true);
    } else if (!read.ok()) {
      ShowMessage(FDEUENG("Die Wortpr\x81" "fungsdatei " + file + " kann nicht gelesen werden (" + read.Message() + ")",
                          "The spell checking file " + file + " cannot be read (" + read.Message() + ")"),
                  1);
      return;
    }
  }
  spellCheckingOn_ = true;
  Repaint();
}

void TBothEditor::SaveSpellDictionary() {
  SpellingDictionary& list = *dictionary_;
  // An unchanged list is not written. Spelling is switched off below even if the write fails; the
  // message then tells the user.
  if (list.Modified()) {
    const std::string file = FWOERTERBUCH_DATEINAME();
    const platform::IoStatus written = list.Save(file);
    if (!written.ok())
      ShowMessage(FDEUENG("Die Wortpr\x81" "fungsdatei " + file + " kann nicht geschrieben werden (" + written.Message() + ")",
                          "The spell checking file " + file + " cannot be written (" + written.Message() + ")"),
                  1);
  }
  spellCheckingOn_ = false;
  Repaint();
}

// Adds the words of the text to the dictionary, up to and including the cursor's line or to the
// end. The partial form needs spelling to be on already, whereas the full form turns it on and
// gives up if that fails.
void TBothEditor::AbsorbWords(bool upToCursor) {
  if (upToCursor && !spellCheckingOn_) return;
  if (!spellCheckingOn_) EnableSpellChecking();
  if (!spellCheckingOn_) return;
  SpellingDictionary& list = *dictionary_;
  BusyPointer(true);
  const int last = upToCursor ? Cursor().line : LineCount() - 1;
  constexpr int kProgressLines = 500;
  bool inCommand = false;
  for (int line = 0; line <= last; ++line) {
    // Decided at a paragraph's first line and kept for its continuation lines, so the wrapped rest
    // of a dot command is not learnt as text.
    if (IsParagraphStart(line)) inCommand = !LineText(line).empty() && LineText(line)[0] == '.';
    if (!inCommand) {
      const std::string_view content = Content(line);
      for (const WordSpan& word : SplitIntoWords(content))
        if (word.length >= 2) list.AddWord(list.NormalWordForm(content.substr(word.start, word.length)));
    }
    if ((line + 1) % kProgressLines == 0) SetWindowTitle(FDEUENG("Zeile ", "Line ") + std::to_string(line + 1));
  }
  BusyPointer(false);
  UpdateStatusLine(true);
  Repaint();
}

void TBothEditor::RemoveDictionaryWord() {
  const TextPos at = Cursor();
  const std::string_view content = Content(at.line);
  // Zero-based index into Content, which starts behind the line's prefix: column 5 with a prefix
  // of 2 gives 2. Inside the prefix it is negative and no word is meant.
  const int index = at.col - 1 - LinePrefix(at.line);
  if (index < 0 || !spellCheckingOn_) return;
  const WordSpan word = WordAround(content, static_cast<std::size_t>(index));
  if (word.length == 0) return;
  dictionary_->RemoveWord(dictionary_->NormalWordForm(content.substr(word.start, word.length)));
  Repaint();
}

void TBothEditor::ImportDctDictionary() {
  const std::optional<std::string> file = ChooseDictionaryFile();
  if (!file) return;
  if (!spellCheckingOn_) EnableSpellChecking();
  if (!spellCheckingOn_) return;
  std::size_t added = 0;
  BusyPointer(true);
  const platform::IoStatus read = dictionary_->Import(*file, added);
  BusyPointer(false);
  if (!read.ok()) {
    ShowMessage(FDEUENG("W\x94rterbuchdatei nicht gefunden!", "dictionary file not found"), 1);
  } else {
    // Marks the imported words as unsaved, so SaveSpellDictionary writes them and
    // EnableSpellChecking does not load the file over them.
    dictionary_->SetModified(true);
    ShowMessage(std::to_string(added) + FDEUENG(" neue W\x94rter gefunden.", " new words found."), 2);
  }
  Repaint();
  BringToFront();
}

// Searches from the cursor to the end of the text, without starting over at the top, and puts the
// cursor on the first unknown word. The command state is taken from the start of the cursor's
// paragraph, as the search may begin on a continuation line.
bool TBothEditor::FindNextMissingWord() {
  const TextPos at = Cursor();
  const std::string_view head = LineText(ParagraphStart(at.line));
  bool inCommand = !head.empty() && head[0] == '.';
  for (int line = at.line; line < LineCount(); ++line) {
    if (IsParagraphStart(line)) inCommand = !LineText(line).empty() && LineText(line)[0] == '.';
    if (inCommand) continue;
    const std::string_view content = Content(line);
    const int prefix = LinePrefix(line);
    for (const WordSpan& word : SplitIntoWords(content)) {
      const int col = prefix + 1 + static_cast<int>(word.start);
      // Words that start at or before the cursor are passed over, so a repeated search moves on
      // from the word it found last.
      if (line == at.line && col <= at.col) continue;
      if (dictionary_->IsKnownWord(content.substr(word.start, word.length))) continue;
      SetCursor({line, col});
      ScrollToCursor();
      return true;
    }
  }
  NotFound();
  return false;
}

void TBothEditor::ExecuteCommand(const KeyAction& action) {
  // With spelling on, the key for repeating a search looks for the next unknown word instead.
  if (action.command == EditorCommand::FindAgain && spellCheckingOn_) {
    FindNextMissingWord();
    return;
  }
  TWrapEditor::ExecuteCommand(action);
}

}  // namespace editor
