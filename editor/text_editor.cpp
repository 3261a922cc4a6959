/*
 * Holds a text as display lines that end hard, at a paragraph's end, or soft, inside one, and
 * edits, searches, saves and undoes on that form. Commands call recorded edits such as
 * ReplaceInLine and ReplaceExternal; these change lines through the Raw functions or ReplaceRegion
 * and give RecordDelta the text before and after. A new layout makes line and column stale, so
 * lasting places are stored as paragraph and offset or sit in `anchors_`, which the edits move
 * along. The edits call LinesWillChange before they touch `lines_` and LinesChanged afterwards.
 * BeginEditStep and EndEditStep gather the changes of one command into one undo step.
 */
#include "editor/text_editor.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "editor/char_tables.h"
#include "editor/key_maps.h"
#include "editor/layout.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "platform/text_files.h"

namespace editor {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsBlank(char ch) { return ch == ' '; }
bool IsWordChar(char ch) { return IsWordCharCp850(static_cast<unsigned char>(ch)); }

// The paragraphs of saved-form text.
std::vector<std::string_view> SplitParagraphs(std::string_view text) {
  // The result has one entry more than there are line ends: empty text gives one empty paragraph,
  // and "a" with a CR LF gives "a" and an empty one. A CR or LF on its own stays inside its
  // paragraph. The views point into `text`, which has to outlive them.
  std::vector<std::string_view> paragraphs;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(kCrLf, start);
    if (end == std::string_view::npos) {
      paragraphs.push_back(text.substr(start));
      return paragraphs;
    }
    paragraphs.push_back(text.substr(start, end - start));
    start = end + 2;
  }
}

// Where an offset of a text goes when its range [from, to) is replaced by
// `inserted` characters: behind the range it moves with the range's end,
// inside the range it goes to the range's start.
std::function<int(int)> OffsetAfterReplacing(int from, int to, int inserted) {
  // With from 3, to 5 and 4 characters inserted, offset 7 becomes 9, offset 4 becomes 3 and offset
  // 3 stays. In a pure insertion `from` equals `to`, so an offset right at that place goes behind
  // the new text.
  return [=](int offset) {
    if (offset >= to) return offset + inserted - (to - from);
    if (offset > from) return from;
    return offset;
  };
}

}  // namespace

TextEditor::TextEditor() {
  // The text has at least one line from here on; the many clamps to LineCount() - 1 depend on
  // that.
  lines_.Append(EditorLine());
  // The list holds the addresses of this object's own members, so the edits can move them all in
  // one loop. An anchor with line -1 is unset, as the markers are at first.
  anchors_ = {&cursor_, &blockBegin_, &blockEnd_, &extendAnchor_, &lastExtendCursor_, &incrementalStart_};
  for (TextPos& marker : markers_) {
    marker.line = -1;
    anchors_.push_back(&marker);
  }
}

// --- The text ---

std::string_view TextEditor::LineText(int line) const {
  // A line number outside the text reads as an empty line without prefix that ends hard. Callers
  // use this to look one line above or below without a test of their own.
  if (line < 0 || line >= LineCount()) return {};
  return lines_.At(static_cast<std::size_t>(line)).Text();
}

// The prefix is the indentation LayoutInto puts in front of a continuation line. It counts in the
// columns of LineText but is not part of Content, so it gets into neither saved text nor offsets.
int TextEditor::LinePrefix(int line) const {
  if (line < 0 || line >= LineCount()) return 0;
  return lines_.At(static_cast<std::size_t>(line)).Prefix();
}

bool TextEditor::IsHardLineEnd(int line) const {
  // RemoveLine relies on this answer for line -1: the first line of the text counts as the start
  // of a paragraph.
  if (line < 0 || line >= LineCount()) return true;
  return !lines_.At(static_cast<std::size_t>(line)).SoftEnd();
}

std::string_view TextEditor::Content(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  return lines_.At(static_cast<std::size_t>(line)).Content();
}

int TextEditor::ParagraphStart(int line) const {
  line = std::clamp(line, 0, LineCount() - 1);
  while (line > 0 && !IsHardLineEnd(line - 1)) --line;
  return line;
}

int TextEditor::ParagraphEnd(int line) const {
  line = std::clamp(line, 0, LineCount() - 1);
  while (line < LineCount() - 1 && !IsHardLineEnd(line)) ++line;
  return line;
}

// Keeps one pair in step: `paraAnchorIndex_` is the number of hard ends above `paraAnchorLine_`.
// The pair walks from where it last stood, so a question near the last one costs only the distance
// between them.
void TextEditor::MoveParagraphAnchor(int line) const {
  line = std::clamp(line, 0, LineCount() - 1);
  if (paraAnchorLine_ >= LineCount()) {
    paraAnchorLine_ = 0;
    paraAnchorIndex_ = 0;
  }
  while (paraAnchorLine_ < line) {
    if (IsHardLineEnd(paraAnchorLine_)) ++paraAnchorIndex_;
    ++paraAnchorLine_;
  }
  while (paraAnchorLine_ > line) {
    --paraAnchorLine_;
    if (IsHardLineEnd(paraAnchorLine_)) --paraAnchorIndex_;
  }
}

int TextEditor::ParagraphIndexOf(int line) const {
  MoveParagraphAnchor(line);
  return paraAnchorIndex_;
}

int TextEditor::FirstLineOfParagraph(int paragraph) const {
  paragraph = std::max(0, paragraph);
  // Moving the anchor to its own line changes nothing unless it is past the end, in which case it
  // starts again at the top.
  MoveParagraphAnchor(paraAnchorLine_);
  // A paragraph number beyond the last one stops at the last line, so the answer is then the first
  // line of the last paragraph.
  while (paraAnchorIndex_ < paragraph && paraAnchorLine_ < LineCount() - 1) {
    if (IsHardLineEnd(paraAnchorLine_)) ++paraAnchorIndex_;
    ++paraAnchorLine_;
  }
  while (paraAnchorIndex_ > paragraph) {
    --paraAnchorLine_;
    if (IsHardLineEnd(paraAnchorLine_)) --paraAnchorIndex_;
  }
  while (paraAnchorLine_ > 0 && !IsHardLineEnd(paraAnchorLine_ - 1)) --paraAnchorLine_;
  return paraAnchorLine_;
}

int TextEditor::ParagraphCount() const { return ParagraphIndexOf(LineCount() - 1) + 1; }

std::string TextEditor::ExternalOfLines(int first, int last) const {
  std::string text;
  // CR LF stands between two lines where the first ends hard, and not behind `last`, even if that
  // ends hard. "ab" soft, "cd" hard and "e" give "abcd", CR LF, "e". A change of a line's end
  // therefore shows only if the next line is in the range as well.
  for (int line = first; line <= last && line < LineCount(); ++line) {
    if (line < 0) continue;
    text += Content(line);
    if (line < last && IsHardLineEnd(line)) text += kCrLf;
  }
  return text;
}

std::string TextEditor::ParagraphText(int line) const { return ExternalOfLines(ParagraphStart(line), ParagraphEnd(line)); }

std::string TextEditor::WholeText() const {
  std::string text;
  std::size_t size = 0;
  // Two more per line allows for a CR LF behind each, so the text is gathered without a second
  // allocation.
  for (int line = 0; line < LineCount(); ++line) size += Content(line).size() + 2;
  text.reserve(size);
  for (int line = 0; line < LineCount(); ++line) {
    text += Content(line);
    if (line + 1 < LineCount() && IsHardLineEnd(line)) text += kCrLf;
  }
  return text;
}

std::optional<std::string> TextEditor::BlockText() const {
  if (!HasBlock()) return std::nullopt;
  std::string text;
  // In column mode a row is cut or filled with blanks to the width right - left, as `right` is the
  // column behind the block. Columns 3 to 6 of "abcd" give "cd" and one blank; a row that ends
  // before the block gives blanks alone.
  if (columnMode_) {
    const auto [top, bottom, left, right] = SpanOfBlock();
    for (int line = top; line <= bottom; ++line) {
      std::string_view shown = LineText(line);
      std::string piece;
      if (static_cast<int>(shown.size()) >= left) piece = std::string(shown.substr(static_cast<std::size_t>(left - 1), static_cast<std::size_t>(right - left)));
      piece.resize(static_cast<std::size_t>(right - left), ' ');
      text += piece;
      if (line < bottom) text += kCrLf;
    }
    return text;
  }
  for (int line = blockBegin_.line; line <= blockEnd_.line; ++line) {
    std::string_view content = Content(line);
    std::size_t from = 0;
    std::size_t to = content.size();
    // The ends of a block can stand behind the text of their lines, or inside the prefix, so both
    // are clipped to the content.
    if (line == blockBegin_.line) from = std::min(content.size(), static_cast<std::size_t>(std::max(0, ColumnInContent(blockBegin_))));
    if (line == blockEnd_.line) to = std::min(content.size(), static_cast<std::size_t>(std::max(0, ColumnInContent(blockEnd_))));
    if (to > from) text += content.substr(from, to - from);
    if (line < blockEnd_.line && IsHardLineEnd(line)) text += kCrLf;
  }
  return text;
}

std::size_t TextEditor::MemoryBytes() const {
  std::size_t bytes = lines_.MemoryBytes();
  for (const auto* history : {&undo_, &redo_})
    for (const UndoStep& step : *history)
      for (const TextDelta& delta : step.deltas) bytes += sizeof(TextDelta) + delta.removed.capacity() + delta.inserted.capacity();
  return bytes;
}

// Counts from 0 and takes columns inside the prefix as 0: with a prefix of 4, column 7 gives 2 and
// column 2 gives 0. The result can exceed the content's size; callers clip it and treat the rest
// as columns beyond the end.
int TextEditor::ColumnInContent(TextPos pos) const { return std::max(0, pos.col - 1 - LinePrefix(pos.line)); }

// --- Laying out ---

LayoutRules TextEditor::Rules(int margin) const {
  LayoutRules rules;
  rules.margin = margin;
  rules.maxLine = MaxLineLength();
  rules.indent = IndentCharacter();
  return rules;
}

// This version gives the same margin for any paragraph, the greatest length a stored line may
// have.
int TextEditor::ParagraphMargin(int /*firstLine*/) const { return static_cast<int>(kMaxStoredLine); }

int TextEditor::MaxLineLength() const { return static_cast<int>(kMaxStoredLine); }

// Appends the lines of one paragraph to `out`. The first line is broken without a prefix; its
// indentation then sets the prefix of the lines below, which narrows them for NextBreak. An empty
// paragraph still gives one line. The last piece ends hard, the others soft. The prefix is stored
// in one byte, so the width has to fit in it.
void TextEditor::LayoutInto(std::string_view paragraph, int margin, std::vector<EditorLine>& out) const {
  const LayoutRules rules = Rules(margin);
  const std::size_t firstEnd = NextBreak(paragraph, 0, 0, rules);
  const int indent = IndentWidth(paragraph.substr(0, firstEnd), rules);
  out.emplace_back(paragraph.substr(0, firstEnd), firstEnd < paragraph.size() ? kLineSoftEnd : 0, 0);
  std::size_t start = firstEnd;
  std::string shown;
  // The loop ends because NextBreak moves forward; a break at `start` itself would repeat without
  // end.
  while (start < paragraph.size()) {
    const std::size_t end = NextBreak(paragraph, start, indent, rules);
    shown.assign(static_cast<std::size_t>(indent), static_cast<char>(rules.indent));
    shown += paragraph.substr(start, end - start);
    out.emplace_back(shown, end < paragraph.size() ? kLineSoftEnd : 0, static_cast<std::uint8_t>(indent));
    start = end;
  }
}

// A paragraph gets the margin in force before it, and a margin it sets counts from the next
// paragraph on. The very first paragraph of the text changes nothing, and SetText keeps to the
// same rule through its test of `start`.
std::vector<int> TextEditor::MarginsFor(int firstLine, const std::vector<std::string_view>& paragraphs) const {
  std::vector<int> margins;
  margins.reserve(paragraphs.size());
  int margin = ParagraphMargin(firstLine);
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    margins.push_back(margin);
    const bool textStart = firstLine == 0 && i == 0;
    if (!textStart)
      if (const std::optional<int> set = MarginSetBy(paragraphs[i])) margin = *set;
  }
  return margins;
}

void TextEditor::SetText(std::string_view text) {
  replacingWholeText_ = true;
  // The notice goes out while the old lines are still there, because LineCount() has to give the
  // old number here and the new one in the notice after the loop.
  LinesWillChange(0, LineCount());
  lines_.Clear();
  // One paragraph after the other, each with the margin the wrap commands
  // before it set.
  int margin = ParagraphMargin(0);
  std::vector<EditorLine> laid;
  // Text that ends with CR LF runs the loop once more with an empty paragraph, and empty text runs
  // it once. Either way the text ends up with at least one line.
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find(kCrLf, start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    laid.clear();
    LayoutInto(paragraph, margin, laid);
    for (EditorLine& line : laid) lines_.Append(std::move(line));
    if (start > 0)
      if (const std::optional<int> set = MarginSetBy(paragraph)) margin = *set;
    if (end >= text.size()) break;
    start = end + 2;
  }
  // No remembered place survives a new text, and this pair is right for any.
  paraAnchorLine_ = 0;
  paraAnchorIndex_ = 0;
  LinesChanged(0, LineCount());
  replacingWholeText_ = false;
  // The recorded changes name places in the old text, so both histories go. The new base serial
  // marks the state without steps, and the saved serial is taken after it, so that the fresh text
  // counts as unchanged.
  undo_.clear();
  redo_.clear();
  baseSerial_ = nextSerial_++;
  openStep_ = UndoStep();
  // Set anchors go to the start of the text. The markers among them are then unset altogether by
  // the loop below.
  for (TextPos* anchor : anchors_) {
    if (anchor->line >= 0) *anchor = TextPos{};
  }
  for (TextPos& marker : markers_) marker.line = -1;
  blockHidden_ = true;
  topLine_ = 0;
  leftColumn_ = 1;
  modified_ = false;
  savedSerial_ = CurrentSerial();
  Repaint();
}

// --- Positions ---

TextOffset TextEditor::OffsetOf(TextPos pos) const {
  // The result counts characters of the paragraph, so it outlives a new layout. With "abc" soft
  // and "de" below it, column 5 of the second line gives offset 3 + 2 = 5 and 2 columns beyond the
  // end.
  pos.line = std::clamp(pos.line, 0, LineCount() - 1);
  TextOffset result;
  result.paragraph = ParagraphIndexOf(pos.line);
  const int start = ParagraphStart(pos.line);
  for (int line = start; line < pos.line; ++line) result.offset += static_cast<int>(Content(line).size());
  const int inContent = ColumnInContent(pos);
  const int size = static_cast<int>(Content(pos.line).size());
  result.offset += std::min(inContent, size);
  result.beyond = std::max(0, inContent - size);
  return result;
}

TextPos TextEditor::PositionOf(const TextOffset& offset) const {
  int line = FirstLineOfParagraph(offset.paragraph);
  const int last = ParagraphEnd(line);
  int rest = std::max(0, offset.offset);
  // An offset that falls on a soft end has two possible places. It goes to the start of the next
  // line, except when columns beyond the end are kept too: for "abc" soft and "de", offset 3 is
  // column 1 of the second line, but with 2 beyond it is column 6 of the first.
  while (line < last) {
    const int size = static_cast<int>(Content(line).size());
    if (rest < size || (rest == size && offset.beyond > 0)) break;
    rest -= size;
    ++line;
  }
  rest = std::min(rest, static_cast<int>(Content(line).size()));
  return TextPos{line, LinePrefix(line) + rest + offset.beyond + 1};
}

// --- Anchors ---

void TextEditor::ShiftAnchorsForInsert(int at, int count) {
  // An anchor on line `at` moves down with its text. Unset anchors have line -1 and stay.
  for (TextPos* anchor : anchors_)
    if (anchor->line >= at) anchor->line += count;
}

void TextEditor::ShiftAnchorsForRemove(int at, int count) {
  // The lines are gone by the time this runs, so LineCount() is the new number. An anchor in a
  // removed line goes to the start of the line now in its place, or behind the end of the last
  // line if nothing follows.
  const int newCount = LineCount();
  for (TextPos* anchor : anchors_) {
    if (anchor->line < at) continue;
    if (anchor->line >= at + count) {
      anchor->line -= count;
    } else if (at < newCount) {
      *anchor = TextPos{at, 1};
    } else {
      *anchor = TextPos{newCount - 1, LineLength(newCount - 1) + 1};
    }
  }
}

void TextEditor::ClampAnchors() {
  for (TextPos* anchor : anchors_) {
    // Unset anchors keep their -1; clamping them would turn them into places in the text. Columns
    // have no upper limit here, since a place may stand behind a line's end.
    if (anchor->line < 0) continue;
    anchor->line = std::min(anchor->line, LineCount() - 1);
    anchor->col = std::max(1, anchor->col);
  }
  topLine_ = std::clamp(topLine_, 0, LineCount() - 1);
}

void TextEditor::LinesWillChange(int first, int /*count*/) {
  // Has to run while the old line ends are in place. Going back to `first` leaves a count made up
  // of lines above the change alone, which stays right whatever happens below.
  if (paraAnchorLine_ > first) MoveParagraphAnchor(first);
}

// --- Unrecorded changes of single lines ---

void TextEditor::RawReplace(int line, int col, int count, std::string_view text) {
  // `col` counts the prefix, and col - 1 must not exceed the length of the shown text, or the
  // string's replace throws. Nothing is recorded here; the caller does that.
  EditorLine& node = lines_.At(static_cast<std::size_t>(line));
  std::string shown(node.Text());
  const std::size_t at = static_cast<std::size_t>(col - 1);
  shown.replace(at, static_cast<std::size_t>(count), text);
  LinesWillChange(line, 1);
  node.SetText(shown, node.Prefix());
  LinesChanged(line, 1);
  // Replacing 2 characters at column 3 by 5 gives a growth of 3: an anchor at column 5 goes to 8,
  // one at column 4 goes back to 3 and one at column 3 stays. With `count` 0 an anchor right at
  // `col` moves behind the inserted text.
  const int growth = static_cast<int>(text.size()) - count;
  for (TextPos* anchor : anchors_) {
    if (anchor->line != line) continue;
    if (anchor->col >= col + count) {
      anchor->col += growth;
    } else if (anchor->col > col) {
      anchor->col = col;
    }
  }
}

void TextEditor::RawSplit(int line, int col) {
  EditorLine& node = lines_.At(static_cast<std::size_t>(line));
  // The text is copied because both halves are cut from it after the line has been rewritten.
  const std::string shown(node.Text());
  const std::size_t at = std::min(shown.size(), static_cast<std::size_t>(col - 1));
  const bool soft = node.SoftEnd();
  LinesWillChange(line, 1);
  // The second half takes over the old line's end and has no prefix, as it now starts a paragraph.
  // The first half ends hard. A column behind the text gives an empty second half.
  EditorLine tail(std::string_view(shown).substr(at), soft ? kLineSoftEnd : 0, 0);
  node.SetText(std::string_view(shown).substr(0, at), node.Prefix());
  node.SetSoftEnd(false);
  lines_.Insert(static_cast<std::size_t>(line + 1), std::move(tail));
  LinesChanged(line, 2);
  // Lines below are tested first, before an anchor on this line is sent to line + 1. Split at
  // column 4, an anchor at column 6 lands in column 3 of the new line.
  for (TextPos* anchor : anchors_) {
    if (anchor->line > line) {
      ++anchor->line;
    } else if (anchor->line == line && anchor->col >= col) {
      *anchor = TextPos{line + 1, anchor->col - col + 1};
    }
  }
}

void TextEditor::RawJoin(int line) {
  if (line + 1 >= LineCount()) return;
  EditorLine& node = lines_.At(static_cast<std::size_t>(line));
  const EditorLine& next = lines_.At(static_cast<std::size_t>(line + 1));
  // Size, prefix and end are read before the line is changed and its neighbour removed, since the
  // anchors are placed from the old values.
  const int size = static_cast<int>(node.Size());
  const int nextPrefix = next.Prefix();
  std::string joined(node.Text());
  // The next line's prefix is left out, otherwise layout blanks would become text. The joined line
  // ends as the next one did.
  joined += next.Content();
  const bool soft = next.SoftEnd();
  LinesWillChange(line, 2);
  node.SetText(joined, node.Prefix());
  node.SetSoftEnd(soft);
  lines_.Remove(static_cast<std::size_t>(line + 1), 1);
  LinesChanged(line, 1);
  // With 5 characters in the first line and a prefix of 2 in the next, column 4 there becomes 5 +
  // 2 = 7. A place inside the prefix goes to the first character taken over.
  for (TextPos* anchor : anchors_) {
    if (anchor->line == line + 1) {
      *anchor = TextPos{line, size + std::max(1, anchor->col - nextPrefix)};
    } else if (anchor->line > line + 1) {
      --anchor->line;
    }
  }
}

void TextEditor::RawSetSoftEnd(int line, bool soft) {
  // The line below is reported as changed too: its own text is the same, but it now starts or
  // continues a paragraph.
  const int count = std::min(2, LineCount() - line);
  LinesWillChange(line, count);
  lines_.At(static_cast<std::size_t>(line)).SetSoftEnd(soft);
  LinesChanged(line, count);
  // A line that begins a paragraph has no prefix, so the indentation of the former continuation
  // line goes.
  if (!soft) DropPrefix(line + 1);
}

void TextEditor::DropPrefix(int line) {
  if (line < 0 || line >= LineCount()) return;
  EditorLine& node = lines_.At(static_cast<std::size_t>(line));
  const int prefix = node.Prefix();
  if (prefix == 0) return;
  // Copied first, since the line is about to be rewritten from its own content.
  const std::string content(node.Content());
  LinesWillChange(line, 1);
  node.SetText(content, 0);
  LinesChanged(line, 1);
  for (TextPos* anchor : anchors_)
    if (anchor->line == line) anchor->col = std::max(1, anchor->col - prefix);
}

// A paragraph never holds CR LF: where an edit brought a CR and a LF
// together, the paragraph ends there instead (the saved bytes stay the same).
void TextEditor::SplitAtEmbeddedLineEnds(int line) {
  bool split = false;
  // A pass deals with one pair: inside the line, split over the end of the line above, or split
  // over the end of this line. It then starts again, because `content` views text that has
  // changed. Nothing is recorded, as the saved form keeps the same bytes.
  for (int pass = 0; pass < 4 && line >= 0 && line < LineCount(); ++pass) {
    const int prefix = LinePrefix(line);
    std::string_view content = Content(line);
    if (const std::size_t at = content.find(kCrLf); at != std::string_view::npos) {
      // In "ab", CR LF, "cd" the pair is at index 2, so both characters are cut out at column 3
      // and the line is split there into "ab" and "cd".
      const int col = prefix + static_cast<int>(at) + 1;
      RawReplace(line, col, 2, {});
      RawSplit(line, col);
      split = true;
      continue;
    }
    if (line > 0 && !IsHardLineEnd(line - 1) && !content.empty() && content.front() == '\n' &&
        !Content(line - 1).empty() && Content(line - 1).back() == '\r') {
      RawReplace(line, prefix + 1, 1, {});
      RawReplace(line - 1, LineLength(line - 1), 1, {});
      RawSetSoftEnd(line - 1, false);
      split = true;
      continue;
    }
    if (!IsHardLineEnd(line) && line + 1 < LineCount() && !content.empty() && content.back() == '\r' &&
        !Content(line + 1).empty() && Content(line + 1).front() == '\n') {
      RawReplace(line + 1, LinePrefix(line + 1) + 1, 1, {});
      RawReplace(line, LineLength(line), 1, {});
      RawSetSoftEnd(line, false);
      split = true;
      continue;
    }
    break;
  }
  // The paragraphs around the new end are laid out for it.
  if (split) ParagraphsEdited(std::max(0, line - 1), std::min(LineCount() - 1, line + 2));
}

// --- Recorded edits ---

void TextEditor::RecordDelta(int firstLine, std::string_view before, std::string_view after) {
  // Expects `before` and `after` to begin with the first content character of `firstLine`, and the
  // lines above it to be as they were. Equal texts leave no trace, so a join at a soft end, for
  // example, makes no undo step. The text counts as modified even when recording is off or the
  // limit is 0.
  if (before == after) return;
  modified_ = true;
  TextChanged();
  if (!recording_ || undoLimit_ == 0) return;
  // Only what differs is kept. For "abcd" and "abXd" two characters agree in front and one behind,
  // so the change is "c" to "X" at offset 2.
  std::size_t common = 0;
  const std::size_t shorter = std::min(before.size(), after.size());
  while (common < shorter && before[common] == after[common]) ++common;
  // A line end is never cut in two.
  if (common > 0 && before[common - 1] == '\r' &&
      ((common < before.size() && before[common] == '\n') || (common < after.size() && after[common] == '\n')))
    --common;
  // The limit shorter - common keeps the two agreeing parts from overlapping: for "aa" and "aaa"
  // the front takes both characters, the tail none, and "a" is inserted at offset 2.
  std::size_t tail = 0;
  while (tail < shorter - common && before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) ++tail;
  TextDelta delta;
  delta.paragraph = ParagraphIndexOf(firstLine);
  const int start = ParagraphStart(firstLine);
  for (int line = start; line < firstLine; ++line) delta.offset += static_cast<int>(Content(line).size());
  // Walks over the agreeing front to find where the change lies. A CR LF in it counts as one
  // paragraph more and sets the offset back: a front of "ab", CR LF, "c" gives the next paragraph
  // and offset 1.
  for (std::size_t i = 0; i < common; ++i) {
    if (before[i] == '\r' && i + 1 < common && before[i + 1] == '\n') {
      ++delta.paragraph;
      delta.offset = 0;
      ++i;
    } else {
      ++delta.offset;
    }
  }
  delta.removed = std::string(before.substr(common, before.size() - common - tail));
  delta.inserted = std::string(after.substr(common, after.size() - common - tail));
  if (stepDepth_ == 0) {
    // A change outside any step is a step of its own.
    BeginEditStep();
    // The edit may have moved the cursor before this runs, so an undo goes to the place of the
    // change instead.
    openStep_.cursorBefore = TextOffset{delta.paragraph, delta.offset, 0};
    openStep_.deltas.push_back(std::move(delta));
    EndEditStep();
    return;
  }
  openStep_.deltas.push_back(std::move(delta));
}

// Replaces characters within one line and returns the place behind the new text. The column is
// moved out of the prefix and `count` is cut to what the line holds, so callers may pass a place
// in the indentation or behind the end.
TextPos TextEditor::ReplaceInLine(int line, int col, int count, std::string_view text) {
  line = std::clamp(line, 0, LineCount() - 1);
  const int prefix = LinePrefix(line);
  col = std::max(col, prefix + 1);
  const int size = LineLength(line);
  std::string inserted;
  if (col - 1 > size) {
    // Behind the line's end: blanks up to the column.
    inserted.assign(static_cast<std::size_t>(col - 1 - size), ' ');
    col = size + 1;
    count = 0;
  }
  count = std::clamp(count, 0, size - (col - 1));
  inserted += text;
  const std::string before(Content(line));
  if (static_cast<std::size_t>(size - count) + inserted.size() > kMaxStoredLine) {
    // Too long for one line: the piece goes in through the whole paragraph.
    const TextPos from{line, col};
    const TextPos to{line, col + count};
    // ReplaceExternal records the change itself, so this way out must not reach RecordDelta below
    // as well.
    return ReplaceExternal(from, to, inserted);
  }
  RawReplace(line, col, count, inserted);
  RecordDelta(line, before, Content(line));
  TextPos behind{line, col + static_cast<int>(inserted.size())};
  // Splitting can move the text behind the edit to another line. `behind` is a local variable, so
  // it joins the anchors for that time and has to leave the list before the function returns.
  if (Content(line).find_first_of("\r\n") != std::string_view::npos) {
    anchors_.push_back(&behind);
    SplitAtEmbeddedLineEnds(line);
    anchors_.pop_back();
  }
  return behind;
}

void TextEditor::SplitLine(int line, int col) {
  line = std::clamp(line, 0, LineCount() - 1);
  col = std::clamp(col, LinePrefix(line) + 1, LineLength(line) + 1);
  // The new line end lies between the two halves, so the text after the split is read over both
  // lines. Splitting "abcd" at column 3 is recorded as a CR LF inserted at offset 2.
  const std::string before = ExternalOfLines(line, line);
  RawSplit(line, col);
  RecordDelta(line, before, ExternalOfLines(line, line + 1));
}

void TextEditor::JoinWithNext(int line) {
  if (line < 0 || line + 1 >= LineCount()) return;
  const std::string before = ExternalOfLines(line, line + 1);
  RawJoin(line);
  RecordDelta(line, before, ExternalOfLines(line, line));
  // The join can put a CR next to a LF, which has to become a line end again.
  SplitAtEmbeddedLineEnds(line);
}

void TextEditor::InsertLine(int at, std::string_view text, bool hardEnd) {
  at = std::clamp(at, 0, LineCount());
  // The line above is included in both texts, since ExternalOfLines shows a line end only between
  // two lines of its range.
  const int first = std::max(0, at - 1);
  const int lastBefore = std::min(at, LineCount() - 1);
  const std::string before = ExternalOfLines(first, lastBefore);
  // The last line of the text always ends hard.
  if (at == LineCount()) hardEnd = true;
  LinesWillChange(at, 0);
  lines_.Insert(static_cast<std::size_t>(at), EditorLine(text, hardEnd ? 0 : kLineSoftEnd, 0));
  LinesChanged(at, 1);
  ShiftAnchorsForInsert(at, 1);
  // Behind a hard end the following line starts a paragraph, so a prefix it had as a continuation
  // goes.
  if (hardEnd) DropPrefix(at + 1);
  RecordDelta(first, before, ExternalOfLines(first, std::min(at + 1, LineCount() - 1)));
}

void TextEditor::RemoveLine(int line) {
  if (line < 0 || line >= LineCount()) return;
  // The text has to keep one line, so the only one is emptied rather than removed.
  if (LineCount() == 1) {
    ReplaceInLine(0, 1, LineLength(0), {});
    return;
  }
  const int first = std::max(0, line - 1);
  const std::string before = ExternalOfLines(first, std::min(line + 1, LineCount() - 1));
  const bool hard = IsHardLineEnd(line);
  // If the line carries its paragraph's hard end, the end passes to the line above. Without that
  // the rest of the paragraph would run into the next one.
  if (hard && line > 0 && !IsHardLineEnd(line - 1)) RawSetSoftEnd(line - 1, false);
  LinesWillChange(line, 1);
  lines_.Remove(static_cast<std::size_t>(line), 1);
  LinesChanged(line, 0);
  ShiftAnchorsForRemove(line, 1);
  // The line that moved up may now be the first of its paragraph, for instance when the first line
  // of several was removed, and then has no prefix.
  if (line < LineCount() && IsHardLineEnd(line - 1)) DropPrefix(line);
  // The last line of the text ends hard, so a soft end that has lost its continuation is changed.
  if (line == LineCount() && !IsHardLineEnd(line - 1)) RawSetSoftEnd(line - 1, false);
  RecordDelta(first, before, ExternalOfLines(first, std::min(line, LineCount() - 1)));
  SplitAtEmbeddedLineEnds(first);
}

void TextEditor::SetLineEnd(int line, bool hard) {
  if (line < 0 || line >= LineCount() || IsHardLineEnd(line) == hard) return;
  const int last = std::min(line + 1, LineCount() - 1);
  // The next line is part of the range because a change of this end shows in the text only between
  // the two.
  const std::string before = ExternalOfLines(line, last);
  RawSetSoftEnd(line, !hard);
  RecordDelta(line, before, ExternalOfLines(line, last));
  // With the CR LF gone, a CR before it and a LF behind it may now meet.
  if (!hard) SplitAtEmbeddedLineEnds(line);
}

TextPos TextEditor::ReplaceExternal(TextPos from, TextPos to, std::string_view text) {
  // The edit for any range: the whole paragraphs around both ends become one string, the part
  // between the ends is exchanged, and the result is laid out afresh. The ends may come in either
  // order. The return value is the place behind the new text, found in the new layout.
  if (to < from) std::swap(from, to);
  const int first = ParagraphStart(from.line);
  const int last = ParagraphEnd(to.line);
  const std::string before = ExternalOfLines(first, last);
  // Offsets inside the region of the two ends.
  auto regionOffset = [&](TextPos pos) {
    pos.line = std::clamp(pos.line, first, last);
    int offset = 0;
    for (int line = first; line < pos.line; ++line) {
      offset += static_cast<int>(Content(line).size());
      if (IsHardLineEnd(line)) offset += 2;
    }
    return offset + std::min(ColumnInContent(pos), static_cast<int>(Content(pos.line).size()));
  };
  const int a = regionOffset(from);
  const int b = std::max(a, regionOffset(to));
  // Text put behind a line's end follows blanks up to its column.
  std::string padded(text);
  // A pure deletion gets no blanks, even when it begins behind a line's end.
  const int beyond = std::max(0, ColumnInContent(from) - static_cast<int>(Content(from.line).size()));
  if (beyond > 0 && !text.empty()) padded.insert(0, static_cast<std::size_t>(beyond), ' ');
  std::string after = before;
  after.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), padded);
  const int behind = a + static_cast<int>(padded.size());
  // The mapping tells the anchors inside the region where their old offsets have gone, so cursor,
  // block ends and markers stay with their text.
  const int newLast = ReplaceRegion(first, last, after, OffsetAfterReplacing(a, b, static_cast<int>(padded.size())));
  RecordDelta(first, before, after);
  return LocateInRegion(first, newLast, behind, 0);
}

// --- Replacing regions of lines, unrecorded ---

void TextEditor::ReplaceLines(int first, int oldCount, std::vector<EditorLine>&& newLines,
                              const std::function<int(int)>& mapOffset) {
  struct Saved {
    TextPos* anchor;
    int offset;
    int beyond;
  };
  // Anchors in the old lines are turned into offsets of the region while those lines still exist,
  // passed through `mapOffset`, and looked up in the new lines at the end.
  std::vector<Saved> saved;
  const int oldLast = first + oldCount - 1;
  {
    std::vector<int> starts;
    int offset = 0;
    for (int line = first; line <= oldLast; ++line) {
      starts.push_back(offset);
      // Counts a hard end as 2, but not behind the last line, exactly as ExternalOfLines builds
      // the text the offsets refer to.
      offset += static_cast<int>(Content(line).size()) + (IsHardLineEnd(line) && line < oldLast ? 2 : 0);
    }
    for (TextPos* anchor : anchors_) {
      if (anchor->line < first || anchor->line > oldLast) continue;
      const int inContent = ColumnInContent(*anchor);
      const int size = static_cast<int>(Content(anchor->line).size());
      saved.push_back({anchor, mapOffset(starts[static_cast<std::size_t>(anchor->line - first)] + std::min(inContent, size)),
                       std::max(0, inContent - size)});
    }
  }
  const int newCount = static_cast<int>(newLines.size());
  LinesWillChange(first, oldCount);
  lines_.Remove(static_cast<std::size_t>(first), static_cast<std::size_t>(oldCount));
  lines_.Insert(static_cast<std::size_t>(first), std::move(newLines));
  LinesChanged(first, newCount);
  for (TextPos* anchor : anchors_) {
    if (anchor->line > oldLast) anchor->line += newCount - oldCount;
  }
  const int newLast = first + newCount - 1;
  for (const Saved& s : saved) *s.anchor = LocateInRegion(first, newLast, s.offset, s.beyond);
  ClampAnchors();
}

TextPos TextEditor::LocateInRegion(int first, int last, int offset, int beyond) const {
  last = std::clamp(last, first, LineCount() - 1);
  int line = first;
  int rest = std::max(0, offset);
  // At a hard end an offset equal to the line's size stays on the line. One that falls between CR
  // and LF leaves `rest` at -1, which the clamp below turns into the start of the next line.
  while (line < last) {
    const int size = static_cast<int>(Content(line).size());
    const int separator = IsHardLineEnd(line) ? 2 : 0;
    if (rest < size) break;
    // At a soft end the place is the next line's start, unless it stands
    // behind the line's end.
    if (rest == size && (separator > 0 || beyond > 0)) break;
    rest -= size + separator;
    ++line;
  }
  rest = std::clamp(rest, 0, static_cast<int>(Content(line).size()));
  return TextPos{line, LinePrefix(line) + rest + beyond + 1};
}

int TextEditor::ReplaceRegion(int first, int last, std::string_view text, const std::function<int(int)>& mapOffset) {
  // The region has to consist of whole paragraphs, because the last line laid out ends hard.
  // Returns the last new line; nothing is recorded.
  const std::vector<std::string_view> paragraphs = SplitParagraphs(text);
  const std::vector<int> margins = MarginsFor(first, paragraphs);
  std::vector<EditorLine> laid;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) LayoutInto(paragraphs[i], margins[i], laid);
  const int count = static_cast<int>(laid.size());
  ReplaceLines(first, last - first + 1, std::move(laid), mapOffset);
  return first + count - 1;
}

// Breaks a paragraph's lines again after an edit in lines `fromLine` to `toLine`. The text does
// not change, so nothing is recorded. To save work in long paragraphs it starts a little above the
// edit, stops where the old breaks fit again, and replaces only the lines that differ. Returns the
// paragraph's last line in the new count.
int TextEditor::RelayoutParagraph(int line, int fromLine, int toLine) {
  const int paragraphFirst = ParagraphStart(line);
  const int paragraphLast = ParagraphEnd(line);
  fromLine = std::clamp(fromLine, paragraphFirst, paragraphLast);
  toLine = std::clamp(toLine, fromLine, paragraphLast);
  const LayoutRules rules = Rules(ParagraphMargin(paragraphFirst));
  const int reach = rules.maxLine + 2;

  // The first line whose break an edit from `fromLine` on can change.
  int start = fromLine;
  {
    int back = 0;
    // An edit can also change a break above it, as when a shortened word now fits on the line
    // before. Going back by more characters than one line can hold covers that.
    while (start > paragraphFirst && back <= reach) {
      --start;
      back += static_cast<int>(Content(start).size());
    }
  }
  int indent = 0;
  if (start > paragraphFirst) {
    // A new indentation width changes every continuation line.
    indent = IndentWidth(Content(paragraphFirst), rules);
    // A second line exists here because `start` lies behind the first. If its prefix no longer
    // fits the first line's indentation, none of the continuation lines do, so the work starts
    // right below the first line.
    if (LinePrefix(paragraphFirst + 1) != indent) start = paragraphFirst + 1;
  }

  // The text from `start` on, gathered as far as the breaks need it.
  std::string text;
  std::vector<int> oldStarts;
  int next = start;
  // Adds whole old lines until `text` has the wanted length or the paragraph ends. oldStarts[k] is
  // the offset at which old line start + k begins, which lets new breaks be compared with old
  // ones.
  auto gather = [&](std::size_t upTo) {
    while (text.size() < upTo && next <= paragraphLast) {
      oldStarts.push_back(static_cast<int>(text.size()));
      text += Content(next);
      ++next;
    }
  };
  auto complete = [&] { return next > paragraphLast; };
  gather(static_cast<std::size_t>(reach) * 2);
  // The prefix for the following lines depends on the first line's indentation, which is known
  // once that line's own end is.
  if (start == paragraphFirst) {
    const std::size_t firstEnd = NextBreak(text, 0, 0, rules);
    indent = IndentWidth(std::string_view(text).substr(0, firstEnd), rules);
  }

  std::vector<EditorLine> laid;
  std::size_t position = 0;
  int prefix = start == paragraphFirst ? 0 : indent;
  int keptFrom = paragraphLast + 1;  // the first old line that stays
  std::size_t oldIndex = 0;
  std::string shown;
  while (true) {
    gather(position + static_cast<std::size_t>(reach));
    const std::size_t end = NextBreak(text, position, prefix, rules);
    // Reaching the end of `text` means the end of the paragraph only if all its lines have been
    // gathered; otherwise the text just has not been read any further.
    const bool last = end >= text.size() && complete();
    shown.assign(static_cast<std::size_t>(prefix), static_cast<char>(rules.indent));
    shown += std::string_view(text).substr(position, end - position);
    laid.emplace_back(shown, last ? 0 : kLineSoftEnd, static_cast<std::uint8_t>(prefix));
    if (last) break;
    position = end;
    prefix = indent;
    // Is an old line starting here, past the edited lines, already right?
    while (oldIndex < oldStarts.size() && oldStarts[oldIndex] < static_cast<int>(position)) ++oldIndex;
    if (oldIndex < oldStarts.size() && oldStarts[oldIndex] == static_cast<int>(position)) {
      const int oldLine = start + static_cast<int>(oldIndex);
      // From an old line that starts at the same offset with the same prefix, and would break at
      // the same place, all further breaks repeat. The loop stops there and the lines from it on
      // stay. The edited lines themselves do not qualify, as their ends may have moved.
      if (oldLine > toLine && LinePrefix(oldLine) == indent) {
        gather(position + static_cast<std::size_t>(reach) + Content(oldLine).size());
        const std::size_t oldEnd = position + Content(oldLine).size();
        const std::size_t wanted = NextBreak(text, position, indent, rules);
        const bool oldLast = oldLine == paragraphLast;
        // The paragraph's last line has to reach the end of the text as well, since it ends hard.
        if (wanted == oldEnd && (oldLast ? complete() && oldEnd >= text.size() : true)) {
          keptFrom = oldLine;
          break;
        }
      }
    }
  }
  // Only the lines that differ are replaced.
  int oldFirst = start;
  int oldEnd = keptFrom;  // exclusive
  std::size_t newFirst = 0;
  std::size_t newEnd = laid.size();
  auto same = [&](int oldLine, const EditorLine& fresh) {
    const EditorLine& old = lines_.At(static_cast<std::size_t>(oldLine));
    return old.Text() == fresh.Text() && old.Prefix() == fresh.Prefix() && old.SoftEnd() == fresh.SoftEnd();
  };
  // Trims lines that came out unchanged from the front and then from the back, so that
  // LinesChanged reports as few lines as possible.
  while (oldFirst < oldEnd && newFirst < newEnd && same(oldFirst, laid[newFirst])) {
    ++oldFirst;
    ++newFirst;
  }
  while (oldEnd > oldFirst && newEnd > newFirst && same(oldEnd - 1, laid[newEnd - 1])) {
    --oldEnd;
    --newEnd;
  }
  const int newLast = paragraphLast + static_cast<int>(laid.size()) - (keptFrom - start);
  if (oldFirst == oldEnd && newFirst == newEnd) return newLast;
  std::vector<EditorLine> middle;
  middle.reserve(newEnd - newFirst);
  for (std::size_t i = newFirst; i < newEnd; ++i) middle.push_back(std::move(laid[i]));
  // The old and new lines hold the same text, so each anchor keeps its offset and just moves to
  // the line that now contains it.
  ReplaceLines(oldFirst, oldEnd - oldFirst, std::move(middle), [](int offset) { return offset; });
  return newLast;
}

// --- Undo ---

void TextEditor::BeginEditStep() {
  // Steps nest, and the outermost call alone opens one. The cursor is stored as paragraph and
  // offset because the step may lay out its lines anew.
  if (stepDepth_++ > 0) return;
  openStep_ = UndoStep();
  openStep_.cursorBefore = OffsetOf(cursor_);
}

void TextEditor::EndEditStep() {
  // A call without an open step is ignored. A step without changes is dropped, so moving the
  // cursor leaves the redo history alone; a real change empties it, since its steps no longer
  // follow from the text.
  if (stepDepth_ == 0 || --stepDepth_ > 0) return;
  if (openStep_.deltas.empty()) return;
  openStep_.cursorAfter = OffsetOf(cursor_);
  openStep_.serial = nextSerial_++;
  undo_.push_back(std::move(openStep_));
  openStep_ = UndoStep();
  redo_.clear();
  TrimUndo();
}

void TextEditor::TrimUndo() {
  while (static_cast<int>(undo_.size()) > undoLimit_) {
    // The base serial names the state below the oldest step that can still be undone. With steps
    // 5, 6, 7 and a limit of 2, step 5 goes and 5 becomes the base.
    baseSerial_ = undo_.front().serial;
    undo_.pop_front();
  }
}

void TextEditor::SetUndoLimit(int steps) {
  // Redo takes steps from the back, so the ones dropped at the front are the farthest from the
  // present text. A limit of 0 also keeps RecordDelta from storing anything.
  undoLimit_ = std::max(0, steps);
  TrimUndo();
  while (static_cast<int>(redo_.size()) > undoLimit_) redo_.pop_front();
}

void TextEditor::SetModified(bool modified) {
  modified_ = modified;
  // Remembers which state was saved, so that Replay can clear the modified flag when it comes back
  // to it.
  if (!modified) savedSerial_ = CurrentSerial();
}

// Applies one change or, with `inverse`, takes it back by swapping the two texts: a change of "c"
// to "X" is undone by putting "c" where "X" stands.
bool TextEditor::ApplyReplacement(const TextDelta& delta, bool inverse) {
  const std::string& remove = inverse ? delta.inserted : delta.removed;
  const std::string& insert = inverse ? delta.removed : delta.inserted;
  // Each line end in the text to remove joins one more paragraph to the region. One further
  // paragraph is taken in if there is one, and the offset counts from the start of the first.
  const int breaks = static_cast<int>(std::count(remove.begin(), remove.end(), '\n'));
  const int first = FirstLineOfParagraph(delta.paragraph);
  const int lastParagraph = std::min(ParagraphCount() - 1, delta.paragraph + breaks + 1);
  const int last = ParagraphEnd(FirstLineOfParagraph(lastParagraph));
  std::string text = ExternalOfLines(first, last);
  const std::size_t at = static_cast<std::size_t>(delta.offset);
  // The text to remove has to stand exactly where the change says it does.
  if (at > text.size() || text.compare(at, remove.size(), remove) != 0) {
    // The history no longer fits the text: it is given up rather than
    // applied to the wrong place.
    undo_.clear();
    redo_.clear();
    baseSerial_ = nextSerial_++;
    Beep(100, 300);
    return false;
  }
  text.replace(at, remove.size(), insert);
  ReplaceRegion(first, last, text,
                OffsetAfterReplacing(delta.offset, delta.offset + static_cast<int>(remove.size()),
                                     static_cast<int>(insert.size())));
  return true;
}

int TextEditor::Undo(int steps) { return Replay(undo_, redo_, steps, true); }

int TextEditor::Redo(int steps) { return Replay(redo_, undo_, steps, false); }

int TextEditor::Replay(std::deque<UndoStep>& from, std::deque<UndoStep>& to, int steps, bool undoing) {
  int done = 0;
  while (done < steps && !from.empty()) {
    // The step leaves its list before it is applied, because ApplyReplacement clears both
    // histories when a change does not fit.
    UndoStep step = std::move(from.back());
    from.pop_back();
    recording_ = false;
    bool applied = true;
    if (undoing) {
      // Each change was recorded against the text its predecessors left, so undoing runs from the
      // last to the first and redoing in the recorded order.
      for (auto delta = step.deltas.rbegin(); applied && delta != step.deltas.rend(); ++delta)
        applied = ApplyReplacement(*delta, true);
    } else {
      for (auto delta = step.deltas.begin(); applied && delta != step.deltas.end(); ++delta)
        applied = ApplyReplacement(*delta, false);
    }
    recording_ = true;
    if (!applied) break;
    // The places are offsets and are looked up after the last change, when the layout is the one
    // they should be found in.
    cursor_ = PositionOf(undoing ? step.cursorBefore : step.cursorAfter);
    to.push_back(std::move(step));
    ++done;
  }
  if (done > 0) {
    blockHidden_ = true;
    // Compared rather than set to true, so undoing back to the saved state clears the flag.
    modified_ = CurrentSerial() != savedSerial_;
    TextChanged();
    ScrollToCursor();
    Repaint();
  }
  return done;
}

void TextEditor::EndUpdate() {
  // Updates nest, and the repaint comes with the outermost end. A call too many does nothing.
  if (updateCount_ > 0 && --updateCount_ == 0) Repaint();
}

// --- Cursor and view ---

void TextEditor::SetCursor(TextPos pos) {
  pos.line = std::clamp(pos.line, 0, LineCount() - 1);
  // The cursor may stand behind a line's text, up to kMaxLineLength or one column past a longer
  // line. Blanks are put in only when something is inserted there.
  pos.col = std::clamp(pos.col, 1, std::max(LineLength(pos.line) + 1, kMaxLineLength));
  cursor_ = pos;
}

void TextEditor::SetViewSize(int rows, int columns) {
  rows_ = std::max(1, rows);
  columns_ = std::max(1, columns);
}

void TextEditor::SetTopLine(int line) { topLine_ = std::clamp(line, 0, LineCount() - 1); }

void TextEditor::ScrollToCursor() {
  if (cursor_.line < topLine_) topLine_ = cursor_.line;
  if (cursor_.line >= topLine_ + rows_) topLine_ = cursor_.line - rows_ + 1;
  if (cursor_.col < leftColumn_) leftColumn_ = cursor_.col;
  if (cursor_.col >= leftColumn_ + columns_) leftColumn_ = cursor_.col - columns_ + 1;
  topLine_ = std::clamp(topLine_, 0, LineCount() - 1);
}

void TextEditor::MoveCursor(TextPos pos, bool extend) {
  const TextPos old = cursor_;
  SetCursor(pos);
  if (extend) ExtendBlock(old);
}

void TextEditor::ExtendBlock(TextPos old) {
  // The block grows from its old fixed end only if the cursor still stands where the last
  // extension left it. Otherwise a new block starts at the place the cursor came from.
  const bool continues = HasBlock() && old == lastExtendCursor_;
  if (!continues) extendAnchor_ = old;
  TextPos begin = extendAnchor_;
  TextPos end = cursor_;
  // A column block keeps its corners as they are, since SpanOfBlock sorts lines and columns
  // separately.
  if (!columnMode_ && end < begin) std::swap(begin, end);
  blockBegin_ = begin;
  blockEnd_ = end;
  blockHidden_ = false;
  lastExtendCursor_ = cursor_;
}

// --- Block ---

bool TextEditor::HasBlock() const {
  // Hiding keeps the two ends, so the same block can be shown again. A column block needs a width
  // but may lie on one line; a stream block needs its begin before its end.
  if (blockHidden_) return false;
  if (columnMode_) return blockBegin_.col != blockEnd_.col;
  return blockBegin_ < blockEnd_;
}

void TextEditor::SetBlock(TextPos begin, TextPos end) {
  if (!columnMode_ && end < begin) std::swap(begin, end);
  blockBegin_ = begin;
  blockEnd_ = end;
  blockHidden_ = false;
}

void TextEditor::ClearBlock() {
  // Unlike hiding, this also gives up the old ends.
  blockHidden_ = true;
  blockBegin_ = blockEnd_ = cursor_;
}

TextEditor::BlockSpan TextEditor::SpanOfBlock() const {
  return BlockSpan{std::min(blockBegin_.line, blockEnd_.line), std::max(blockBegin_.line, blockEnd_.line),
                   std::min(blockBegin_.col, blockEnd_.col), std::max(blockBegin_.col, blockEnd_.col)};
}

bool TextEditor::InBlock(TextPos pos) const {
  if (!HasBlock()) return false;
  if (columnMode_) {
    const auto [top, bottom, left, right] = SpanOfBlock();
    return pos.line >= top && pos.line <= bottom && pos.col >= left && pos.col < right;
  }
  // The end is exclusive, so a place right behind the block is not in it; the right column of a
  // column block works the same way.
  return blockBegin_ <= pos && pos < blockEnd_;
}

std::optional<TextPos> TextEditor::Marker(int n) const {
  if (n < 0 || n > 9 || markers_[static_cast<std::size_t>(n)].line < 0) return std::nullopt;
  return markers_[static_cast<std::size_t>(n)];
}

// --- Input ---

void TextEditor::HandleKey(KeyCode key) {
  // Handles a key from start to end as one undo step. A running incremental search sees the key
  // first; what it does not use up goes on to the key map. The view follows the cursor after the
  // step is closed.
  if (IsBareModifier(key)) return;
  BeginEditStep();
  if (recordingKeys_ && !playing_) recordedKeys_.emplace_back(false, key);
  BeforeKey();
  if (!(incremental_ && IncrementalSearchKey(key))) {
    const KeyCode combined = CombineWithPrefix(prefix_, key);
    // Cleared before the key is translated, because the command it runs may itself be a prefix and
    // set a new one.
    prefix_ = 0;
    if (keyMapValue_ < 0 || keyMapValue_ > 2) {
      Beep(100, 100);
    } else {
      TranslateKey(combined, key);
    }
  }
  AfterKey(key);
  EndEditStep();
  ScrollToCursor();
  if (updateCount_ == 0) Repaint();
}

void TextEditor::HandleChar(unsigned char ch) {
  // After a prefix the character is the second half of a key combination, not text. HandleKey
  // opens its own step and records the key, so nothing is done here before.
  if (prefix_ != 0) {
    HandleKey(Ch(ch));
    return;
  }
  BeginEditStep();
  if (recordingKeys_ && !playing_) recordedKeys_.emplace_back(true, ch);
  BeforeKey();
  if (!(incremental_ && IncrementalSearchChar(ch))) CharEvent(ch);
  AfterKey(0);
  EndEditStep();
  ScrollToCursor();
  if (updateCount_ == 0) Repaint();
}

void TextEditor::CharEvent(unsigned char ch) { TypeCharacter(ch); }

void TextEditor::RunCommand(const KeyAction& action) {
  BeginEditStep();
  ExecuteCommand(action);
  EndEditStep();
  ScrollToCursor();
  if (updateCount_ == 0) Repaint();
}

bool TextEditor::TranslateKey(KeyCode key, KeyCode /*keyAsTyped*/) { return RunMappedKey(keyMap_, key); }

bool TextEditor::RunMappedKey(KeyMap map, KeyCode key) {
  const KeyAction* action = LookUpKey(map, key);
  if (action == nullptr) return false;
  ExecuteCommand(*action);
  return true;
}

bool TextEditor::EditAllowed() {
  if (!readOnly_) return true;
  Beep(100, 100);
  return false;
}

void TextEditor::ExecuteCommand(const KeyAction& action) {
  using C = EditorCommand;
  // The mode is switched before any move, since ExtendBlock and HasBlock read it.
  if (action.columnOn) columnMode_ = true;
  const bool extend = action.extend;
  const TextPos at = cursor_;
  auto moveTo = [&](TextPos pos) { MoveCursor(pos, extend); };
  // For moves whose target is found by the method itself: the old place is saved first, because
  // ExtendBlock needs it after the cursor has gone.
  auto moveBy = [&](void (TextEditor::*move)()) {
    const TextPos old = cursor_;
    (this->*move)();
    if (extend) ExtendBlock(old);
  };
  switch (action.command) {
    case C::None: return;
    case C::CharLeft: moveBy(&TextEditor::CursorLeft); return;
    case C::CharRight: moveBy(&TextEditor::CursorRight); return;
    case C::LineUp: moveTo({at.line - 1, at.col}); return;
    case C::LineDown: moveTo({at.line + 1, at.col}); return;
    case C::PageUp:
      // Paging goes by one row less than the view has, so one line stays in sight.
      topLine_ = std::max(0, topLine_ - (rows_ - 1));
      moveTo({at.line - (rows_ - 1), at.col});
      return;
    case C::PageDown:
      topLine_ = std::clamp(topLine_ + (rows_ - 1), 0, LineCount() - 1);
      moveTo({at.line + (rows_ - 1), at.col});
      return;
    case C::LineStart: moveTo({at.line, 1}); return;
    case C::LineEnd: moveTo({at.line, LineLength(at.line) + 1}); return;
    case C::WordLeft: moveBy(&TextEditor::WordLeft); return;
    case C::WordRight: moveBy(&TextEditor::WordRight); return;
    case C::TextStart: moveTo({0, 1}); return;
    case C::TextEnd: moveTo({LineCount() - 1, LineLength(LineCount() - 1) + 1}); return;
    case C::WindowTop: moveTo({topLine_, at.col}); return;
    case C::WindowBottom: moveTo({std::min(LineCount() - 1, topLine_ + rows_ - 1), at.col}); return;
    case C::ScrollUp:
      topLine_ = std::max(0, topLine_ - 1);
      // The cursor is moved only if scrolling has pushed it out of the view.
      if (at.line >= topLine_ + rows_) moveTo({topLine_ + rows_ - 1, at.col});
      return;
    case C::ScrollDown:
      topLine_ = std::min(LineCount() - 1, topLine_ + 1);
      if (at.line < topLine_) moveTo({topLine_, at.col});
      return;
    case C::ToBlockBegin: moveTo(blockBegin_); return;
    case C::ToBlockEnd: moveTo(blockEnd_); return;
    case C::ToggleInsert: insertMode_ = !insertMode_; return;
    case C::DeleteChar: DeleteChar(); return;
    case C::Backspace: Backspace(); return;
    case C::InsertTab: InsertTab(); return;
    // Goes back to the nearest of the columns 1, 9, 17 and so on: column 12 gives 9, and column 9
    // gives 1.
    case C::BackTab: SetCursor({at.line, at.col > 1 ? ((at.col - 2) / 8) * 8 + 1 : 1}); return;
    case C::NewLine: NewLine(); return;
    case C::SplitLineStay:
      if (!EditAllowed()) return;
      SplitLine(at.line, std::min(at.col, LineLength(at.line) + 1));
      // The split moves the cursor, as an anchor, to the new line; this puts it back.
      cursor_ = at;
      ParagraphsEdited(at.line, at.line + 1);
      return;
    case C::TypeBlank: CharEvent(' '); return;
    case C::DeleteWordLeft: DeleteWordLeft(); return;
    case C::DeleteWordRight: DeleteWordRight(); return;
    case C::DeleteLine: DeleteLine(); return;
    case C::DeleteToLineEnd: DeleteToLineEnd(); return;
    case C::BlockBeginAtCursor:
      blockBegin_ = cursor_;
      // In stream mode the other end is pulled along when the new begin passes it, which leaves an
      // empty block instead of a reversed one.
      if (!columnMode_ && blockEnd_ < blockBegin_) blockEnd_ = blockBegin_;
      blockHidden_ = false;
      return;
    case C::BlockEndAtCursor:
      blockEnd_ = cursor_;
      if (!columnMode_ && blockEnd_ < blockBegin_) blockBegin_ = blockEnd_;
      blockHidden_ = false;
      return;
    case C::MarkWord: {
      const auto [first, last] = WordAt(at);
      if (last > first) SetBlock({at.line, first}, {at.line, last});
      return;
    }
    case C::MarkLine:
      // Ending at column 1 of the next line takes in the line's own end. The last line has no next
      // one, so there the block stops behind its text.
      SetBlock({at.line, 1}, at.line + 1 < LineCount() ? TextPos{at.line + 1, 1} : TextPos{at.line, LineLength(at.line) + 1});
      return;
    case C::MarkAll: SetBlock({0, 1}, {LineCount() - 1, LineLength(LineCount() - 1) + 1}); return;
    case C::Unmark: blockHidden_ = true; return;
    case C::HideBlock: blockHidden_ = !blockHidden_; return;
    case C::CopyBlock: CopyBlock(); return;
    case C::MoveBlock: MoveBlock(); return;
    case C::DeleteBlock:
      if (HasBlock() && EditAllowed()) DeleteBlockText();
      return;
    case C::BlockRight: ShiftBlock(true); return;
    case C::BlockLeft: ShiftBlock(false); return;
    case C::BlockUpper: ConvertBlockCase(UpperCp850().data()); return;
    case C::BlockLower: ConvertBlockCase(LowerCp850().data()); return;
    case C::WordUpper:
    case C::WordLower: {
      const auto [first, last] = WordAt(at);
      if (last > first && EditAllowed())
        ConvertCase(at.line, first, last, (action.command == C::WordUpper ? UpperCp850() : LowerCp850()).data());
      return;
    }
    case C::ToggleCharCase: ToggleCharCase(); return;
    case C::ReadBlock: ReadBlockFromFile(); return;
    case C::WriteBlock: WriteBlockToFile(); return;
    case C::ColumnMode: columnMode_ = true; return;
    case C::StreamMode: columnMode_ = false; return;
    case C::ClipboardCopy:
      if (const auto text = BlockText()) CopyToClipboard(*text);
      return;
    case C::ClipboardCut:
      if (HasBlock() && EditAllowed()) {
        if (const auto text = BlockText()) CopyToClipboard(*text);
        DeleteBlockText();
      }
      return;
    case C::ClipboardPaste:
      if (EditAllowed()) PasteClipboard();
      return;
    case C::Undo: Undo(1); return;
    case C::Redo: Redo(1); return;
    case C::Save: SaveCommand(); return;
    case C::Find:
    case C::Replace: {
      SearchOptions options = lastSearch_;
      const bool replace = action.command == C::Replace;
      if (!ShowSearchDialog(options, replace)) return;
      if (replace) {
        Replace(options);
      } else if (!Find(options)) {
        NotFound();
      }
      return;
    }
    case C::FindAgain:
      if (!FindAgain()) NotFound();
      return;
    case C::IncrementalSearch:
      incremental_ = true;
      incrementalText_.clear();
      // The start is an anchor of its own, from which each later step of the search begins.
      incrementalStart_ = cursor_;
      IncrementalSearchChanged();
      return;
    case C::SetMarker:
      // A line carries one marker at most, so others on it are removed before this one is set.
      for (TextPos& marker : markers_)
        if (marker.line == at.line) marker.line = -1;
      markers_[action.argument % 10] = at;
      return;
    case C::GotoMarker:
      if (const auto marker = Marker(action.argument % 10)) SetCursor(*marker);
      return;
    case C::ClearMarker: markers_[action.argument % 10].line = -1; return;
    case C::ClearAllMarkers:
      for (TextPos& marker : markers_) marker.line = -1;
      return;
    case C::RecordKeys:
      if (recordingKeys_) {
        recordingKeys_ = false;
        if (!recordedKeys_.empty()) recordedKeys_.pop_back();  // the key that ended it
      } else {
        recordingKeys_ = true;
        recordedKeys_.clear();
      }
      return;
    case C::PlayKeys: PlayBack(); return;
    case C::PrefixK: prefix_ = kPrefixK; return;
    case C::PrefixQ: prefix_ = kPrefixQ; return;
    case C::PrefixO: prefix_ = kPrefixO; return;
    case C::PrefixU: prefix_ = kPrefixU; return;
  }
}

void TextEditor::NotFound() { Beep(100, 100); }

// --- Cursor moves ---

void TextEditor::CursorLeft() { SetCursor({cursor_.line, cursor_.col - 1}); }

void TextEditor::CursorRight() { SetCursor({cursor_.line, cursor_.col + 1}); }

void TextEditor::WordRight() {
  TextPos pos = cursor_;
  std::string_view text = LineText(pos.line);
  std::size_t i = static_cast<std::size_t>(pos.col - 1);
  // Behind the text the cursor goes to the first word of the next line, starting after its prefix.
  // Inside the text it skips the rest of the word and then what separates words: in "foo  bar"
  // column 1 leads to column 6.
  if (i >= text.size()) {
    if (pos.line + 1 < LineCount()) {
      pos = {pos.line + 1, 1};
      text = LineText(pos.line);
      i = static_cast<std::size_t>(LinePrefix(pos.line));
      while (i < text.size() && !IsWordChar(text[i])) ++i;
      SetCursor({pos.line, static_cast<int>(i) + 1});
    }
    return;
  }
  while (i < text.size() && IsWordChar(text[i])) ++i;
  while (i < text.size() && !IsWordChar(text[i])) ++i;
  SetCursor({pos.line, static_cast<int>(i) + 1});
}

void TextEditor::WordLeft() {
  TextPos pos = cursor_;
  std::string_view text = LineText(pos.line);
  int i = std::min(pos.col - 1, static_cast<int>(text.size()));
  // From the line's start, or from inside the prefix, the search goes on at the end of the line
  // above. Otherwise separators are skipped before the word: in "foo  bar" column 6 leads to
  // column 1.
  if (i <= LinePrefix(pos.line)) {
    if (pos.line > 0) {
      const int line = pos.line - 1;
      text = LineText(line);
      i = static_cast<int>(text.size());
      while (i > 0 && !IsWordChar(text[static_cast<std::size_t>(i - 1)])) --i;
      while (i > 0 && IsWordChar(text[static_cast<std::size_t>(i - 1)])) --i;
      SetCursor({line, i + 1});
    } else {
      SetCursor({0, 1});
    }
    return;
  }
  while (i > 0 && !IsWordChar(text[static_cast<std::size_t>(i - 1)])) --i;
  while (i > 0 && IsWordChar(text[static_cast<std::size_t>(i - 1)])) --i;
  SetCursor({pos.line, i + 1});
}

std::pair<int, int> TextEditor::WordAt(TextPos pos) const {
  std::string_view text = LineText(pos.line);
  int i = std::min(pos.col - 1, static_cast<int>(text.size()));
  // A place right behind a word still counts as on it: in "ab cd" column 3 gives columns 1 to 3,
  // the second exclusive. Without a word both numbers are equal, which callers take as nothing to
  // do.
  if (i == static_cast<int>(text.size()) || !IsWordChar(text[static_cast<std::size_t>(i)])) {
    if (i > 0 && IsWordChar(text[static_cast<std::size_t>(i - 1)])) --i;
    else return {i + 1, i + 1};
  }
  int first = i;
  while (first > 0 && IsWordChar(text[static_cast<std::size_t>(first - 1)])) --first;
  int last = i;
  while (last < static_cast<int>(text.size()) && IsWordChar(text[static_cast<std::size_t>(last)])) ++last;
  return {first + 1, last + 1};
}

// --- Editing ---

void TextEditor::TypeCharacter(unsigned char ch) {
  if (!EditAllowed()) return;
  TextPos at = cursor_;
  at.col = std::max(at.col, LinePrefix(at.line) + 1);
  // Overwriting needs a character under the cursor; at or behind the line's end the new one is
  // added even in overwrite mode.
  const bool overwrite = !insertMode_ && at.col <= LineLength(at.line);
  const char text[1] = {static_cast<char>(ch)};
  cursor_ = ReplaceInLine(at.line, at.col, overwrite ? 1 : 0, std::string_view(text, 1));
  CharTyped();
}

void TextEditor::Backspace() {
  if (!EditAllowed()) return;
  const TextPos at = cursor_;
  const int prefix = LinePrefix(at.line);
  const int size = LineLength(at.line);
  // Behind the text there is nothing to delete, so just the cursor moves.
  if (at.col - 1 > size) {
    cursor_.col = at.col - 1;
    return;
  }
  if (at.col - 1 > prefix) {
    cursor_ = ReplaceInLine(at.line, at.col - 1, 1, {});
    ParagraphsEdited(at.line, at.line);
    return;
  }
  if (at.line == 0) return;
  const int previous = at.line - 1;
  const int previousSize = LineLength(previous);
  // At a line's start the kind of the end above decides. A hard end is removed and the cursor
  // stays at the seam. A soft end is no character of the text, so the last character of the line
  // above is deleted instead.
  if (IsHardLineEnd(previous)) {
    JoinWithNext(previous);
    cursor_ = {previous, previousSize + 1};
  } else if (previousSize > LinePrefix(previous)) {
    cursor_ = ReplaceInLine(previous, previousSize, 1, {});
  }
  ParagraphsEdited(previous, previous);
}

void TextEditor::DeleteChar() {
  if (!EditAllowed()) return;
  TextPos at = cursor_;
  at.col = std::max(at.col, LinePrefix(at.line) + 1);
  const int size = LineLength(at.line);
  if (at.col <= size) {
    cursor_ = ReplaceInLine(at.line, at.col, 1, {});
    ParagraphsEdited(at.line, at.line);
    return;
  }
  if (at.line + 1 >= LineCount()) return;
  // At a soft end the next character of the text is the first one behind the next line's prefix,
  // so that one is deleted.
  if (!IsHardLineEnd(at.line)) {
    const int next = at.line + 1;
    cursor_ = {next, LinePrefix(next) + 1};
    if (LineLength(next) > LinePrefix(next)) cursor_ = ReplaceInLine(next, LinePrefix(next) + 1, 1, {});
    ParagraphsEdited(at.line, next);
    return;
  }
  // With the cursor behind the line's end, blanks fill the gap so that the joined text begins
  // under it: 3 characters and column 6 give two blanks.
  if (at.col - 1 > size) ReplaceInLine(at.line, size + 1, 0, std::string(static_cast<std::size_t>(at.col - 1 - size), ' '));
  JoinWithNext(at.line);
  cursor_ = at;
  ParagraphsEdited(at.line, at.line);
}

void TextEditor::NewLine() {
  // In overwrite mode the key just moves down and changes the text only at its last line, where it
  // adds an empty one.
  if (!insertMode_) {
    if (cursor_.line + 1 >= LineCount()) {
      if (!EditAllowed()) return;
      InsertLine(LineCount(), {}, true);
    }
    SetCursor({cursor_.line + 1, 1});
    return;
  }
  if (!EditAllowed()) return;
  TextPos at = cursor_;
  // Behind the text the split happens at the line's end, so no blanks are added.
  at.col = std::clamp(at.col, LinePrefix(at.line) + 1, LineLength(at.line) + 1);
  SplitLine(at.line, at.col);
  cursor_ = {at.line + 1, 1};
  ParagraphsEdited(at.line, at.line + 1);
}

void TextEditor::DeleteWordRight() {
  if (!EditAllowed()) return;
  const TextPos at = cursor_;
  std::string_view text = LineText(at.line);
  // Characters of the prefix are no text and are passed over. With nothing left on the line,
  // DeleteChar takes the line end or the next line's first character.
  const std::size_t from = static_cast<std::size_t>(std::max(at.col - 1, LinePrefix(at.line)));
  if (from >= text.size()) {
    DeleteChar();
    return;
  }
  std::size_t to = from;
  // Takes a word, or one other character, together with the blanks behind it. At the start of
  // "foo, bar" the first call removes "foo" and the second the comma and its blank.
  if (IsWordChar(text[to])) {
    while (to < text.size() && IsWordChar(text[to])) ++to;
  } else if (!IsBlank(text[to])) {
    ++to;
  }
  while (to < text.size() && IsBlank(text[to])) ++to;
  cursor_ = ReplaceInLine(at.line, static_cast<int>(from) + 1, static_cast<int>(to - from), {});
  ParagraphsEdited(at.line, at.line);
}

void TextEditor::DeleteWordLeft() {
  if (!EditAllowed()) return;
  const TextPos at = cursor_;
  std::string_view text = LineText(at.line);
  int to = std::min(at.col - 1, static_cast<int>(text.size()));
  // At the start of the content Backspace does the work across the line end.
  if (to <= LinePrefix(at.line)) {
    Backspace();
    return;
  }
  int from = to;
  while (from > LinePrefix(at.line) && IsBlank(text[static_cast<std::size_t>(from - 1)])) --from;
  if (from > 0 && IsWordChar(text[static_cast<std::size_t>(from - 1)])) {
    while (from > LinePrefix(at.line) && IsWordChar(text[static_cast<std::size_t>(from - 1)])) --from;
  } else if (from > LinePrefix(at.line)) {
    --from;
  }
  cursor_ = ReplaceInLine(at.line, from + 1, to - from, {});
  ParagraphsEdited(at.line, at.line);
}

void TextEditor::DeleteLine() {
  if (!EditAllowed()) return;
  const TextPos at = cursor_;
  RemoveLine(at.line);
  SetCursor({std::min(at.line, LineCount() - 1), at.col});
  // The line above is included because it can have taken over the removed line's hard end.
  ParagraphsEdited(std::max(0, std::min(at.line, LineCount() - 1) - 1), std::min(at.line, LineCount() - 1));
}

void TextEditor::DeleteToLineEnd() {
  if (!EditAllowed()) return;
  const TextPos at = cursor_;
  const int from = std::max(at.col, LinePrefix(at.line) + 1);
  if (from <= LineLength(at.line)) ReplaceInLine(at.line, from, LineLength(at.line) - from + 1, {});
  cursor_ = at;
  ParagraphsEdited(at.line, at.line);
}

void TextEditor::InsertTab() {
  // Reaches the next of the columns 9, 17 and so on: column 6 gives a width of 3 and column 1
  // gives 8. In overwrite mode the cursor moves without a change to the text.
  const int width = 8 - (cursor_.col - 1) % 8;
  if (!insertMode_) {
    SetCursor({cursor_.line, cursor_.col + width});
    return;
  }
  if (!EditAllowed()) return;
  cursor_ = ReplaceInLine(cursor_.line, cursor_.col, 0, std::string(static_cast<std::size_t>(width), ' '));
  CharTyped();
}

void TextEditor::ToggleCharCase() {
  const TextPos at = cursor_;
  // Behind the line's end there is nothing to change, and the test order avoids the beep there.
  // The cursor moves on in any case, so repeated keys walk along the line.
  if (at.col > LineLength(at.line) || !EditAllowed()) {
    SetCursor({at.line, at.col + 1});
    return;
  }
  const unsigned char ch = static_cast<unsigned char>(LineText(at.line)[static_cast<std::size_t>(at.col - 1)]);
  unsigned char changed = ch;
  constexpr unsigned char kCapitalUmlauts[] = {0x8E, 0x99, 0x9A};  // Ä Ö Ü
  // Going down covers A to Z and the three umlauts listed; going up covers a to z. Other
  // characters stay as they are.
  if ((ch >= 'A' && ch <= 'Z') || std::find(std::begin(kCapitalUmlauts), std::end(kCapitalUmlauts), ch) != std::end(kCapitalUmlauts))
    changed = ToLowerCp850(ch);
  else if (ch >= 'a' && ch <= 'z')
    changed = static_cast<unsigned char>(ch - 32);
  if (changed != ch) ReplaceInLine(at.line, at.col, 1, std::string(1, static_cast<char>(changed)));
  SetCursor({at.line, at.col + 1});
}

void TextEditor::ConvertCase(int line, int first, int last, const unsigned char* table) {
  std::string_view text = LineText(line);
  // The range is clipped to the content, with `last` exclusive. `table` is indexed by any byte, so
  // it needs 256 entries.
  first = std::max(first, LinePrefix(line) + 1);
  last = std::min(last, static_cast<int>(text.size()) + 1);
  if (last <= first) return;
  std::string piece(text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first)));
  const std::string original = piece;
  for (char& ch : piece) ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
  // Unchanged text is not written back, which avoids an empty replacement. The replacement can
  // move the cursor as an anchor, so the cursor is put back.
  if (piece != original) {
    const TextPos keep = cursor_;
    ReplaceInLine(line, first, last - first, piece);
    cursor_ = keep;
  }
}

void TextEditor::ConvertBlockCase(const unsigned char* table) {
  if (!HasBlock() || !EditAllowed()) return;
  if (columnMode_) {
    const BlockSpan span = SpanOfBlock();
    for (int line = span.top; line <= span.bottom; ++line) ConvertCase(line, span.left, span.right, table);
    return;
  }
  for (int line = blockBegin_.line; line <= blockEnd_.line; ++line) {
    const int first = line == blockBegin_.line ? blockBegin_.col : 1;
    const int last = line == blockEnd_.line ? blockEnd_.col : LineLength(line) + 1;
    ConvertCase(line, first, last, table);
  }
}

// --- Blocks ---

void TextEditor::DeleteBlockText() {
  if (!HasBlock()) return;
  if (columnMode_) {
    // The span is copied first, because the deletions below move the block's own ends. Lines that
    // end before the block are left alone, and `right` is cut to each line's length.
    const auto [top, bottom, left, right] = SpanOfBlock();
    const TextPos keep = cursor_;
    for (int line = top; line <= bottom; ++line) {
      const int size = LineLength(line);
      if (left <= size) ReplaceInLine(line, left, std::min(right, size + 1) - left, {});
    }
    cursor_ = keep;
    blockHidden_ = true;
    ParagraphsEdited(top, bottom);
    return;
  }
  cursor_ = ReplaceExternal(blockBegin_, blockEnd_, {});
  blockHidden_ = true;
}

void TextEditor::CopyBlock() {
  if (!HasBlock() || !EditAllowed()) return;
  const std::string text = *BlockText();
  if (columnMode_) {
    InsertColumn(cursor_, text);
    return;
  }
  // Inserting into the middle of the block would tear it apart; at its very begin the copy simply
  // goes in front.
  if (InBlock(cursor_) && cursor_ != blockBegin_) {
    Beep(100, 100);
    return;
  }
  // Inserting can lay out the lines anew, so the begin is kept as an offset and turned back into a
  // place afterwards. `end` comes from the new layout already.
  const TextOffset begin = OffsetOf(cursor_);
  const TextPos end = InsertText(cursor_, text);
  SetBlock(PositionOf(begin), end);
  cursor_ = blockBegin_;
}

void TextEditor::MoveBlock() {
  if (!HasBlock() || !EditAllowed()) return;
  const std::string text = *BlockText();
  if (columnMode_) {
    DeleteBlockText();
    InsertColumn(cursor_, text);
    return;
  }
  if (InBlock(cursor_) || cursor_ == blockEnd_) {
    Beep(100, 100);
    return;
  }
  DeleteBlockText();
  const TextOffset begin = OffsetOf(cursor_);
  const TextPos end = InsertText(cursor_, text);
  SetBlock(PositionOf(begin), end);
  cursor_ = blockBegin_;
}

bool TextEditor::InsertColumn(TextPos at, std::string_view text) {
  if (!EditAllowed()) return false;
  const std::vector<std::string_view> pieces = SplitParagraphs(text);
  int width = 0;
  for (std::string_view piece : pieces) width = std::max(width, static_cast<int>(piece.size()));
  const TextPos keep = at;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const int line = at.line + static_cast<int>(k);
    // Rows that reach past the text add lines at its end. ReplaceInLine fills a short line with
    // blanks up to the column.
    if (line >= LineCount()) InsertLine(LineCount(), {}, true);
    ReplaceInLine(line, at.col, 0, pieces[k]);
  }
  const bool column = columnMode_;
  // SetBlock would swap the corners in stream mode if needed, so column mode is on for this call
  // alone.
  columnMode_ = true;
  SetBlock(keep, {keep.line + static_cast<int>(pieces.size()) - 1, keep.col + width});
  columnMode_ = column;
  cursor_ = keep;
  ParagraphsEdited(at.line, at.line + static_cast<int>(pieces.size()) - 1);
  return true;
}

void TextEditor::ShiftBlock(bool right) {
  if (!HasBlock() || !EditAllowed()) return;
  const BlockSpan span = SpanOfBlock();
  const int top = span.top;
  int bottom = span.bottom;
  // A stream block that ends in column 1 holds nothing of that last line, so the line is not
  // shifted.
  if (!columnMode_ && blockEnd_.col == 1 && bottom > top) --bottom;
  const int col = columnMode_ ? span.left : blockBegin_.col;
  const TextPos keep = cursor_;
  for (int line = top; line <= bottom; ++line) {
    // Lines that do not reach the column are skipped, so no blanks are added behind their ends. To
    // the left, the character at the column is deleted whatever it is.
    if (right) {
      if (col <= LineLength(line) + 1) ReplaceInLine(line, col, 0, " ");
    } else if (col <= LineLength(line)) {
      ReplaceInLine(line, col, 1, {});
    }
  }
  cursor_ = keep;
  ParagraphsEdited(top, bottom);
}

TextPos TextEditor::InsertText(TextPos pos, std::string_view text) {
  if (text.empty() || !EditAllowed()) return pos;
  pos.line = std::clamp(pos.line, 0, LineCount() - 1);
  pos.col = std::max(pos.col, LinePrefix(pos.line) + 1);
  // If a step is already open, the insertion becomes part of it; called on its own, it is one undo
  // step.
  BeginEditStep();
  const TextPos end = ReplaceExternal(pos, pos, text);
  EndEditStep();
  return end;
}

void TextEditor::DeleteRange(TextPos from, TextPos to) {
  if (!EditAllowed()) return;
  BeginEditStep();
  cursor_ = ReplaceExternal(from, to, {});
  EndEditStep();
}

void TextEditor::PasteClipboard() {
  const std::optional<std::string> text = PasteFromClipboard();
  if (!text || text->empty()) return;
  if (columnMode_) {
    InsertColumn(cursor_, *text);
    return;
  }
  cursor_ = InsertText(cursor_, *text);
}

bool TextEditor::CopyToClipboard(std::string_view text) {
  clipboard_ = std::string(text);
  return true;
}

std::optional<std::string> TextEditor::PasteFromClipboard() {
  // An empty clipboard counts as nothing to paste.
  if (clipboard_.empty()) return std::nullopt;
  return clipboard_;
}

void TextEditor::ReadBlockFromFile() {
  if (!EditAllowed()) return;
  const std::optional<std::string> name = ChooseFile(false);
  if (!name) return;
  std::string bytes;
  // The qualified name calls this class's own version even where a derived class overrides the
  // hook; LoadFile calls it unqualified.
  const FileResult read = TextEditor::ReadFileHook(*name, bytes);
  if (!read.ok) {
    ReportUnreadable(*name, read.reason);
    return;
  }
  // The bytes take the editor's form, CR LF and code page 850, before they are inserted.
  bytes = platform::NormalizeLineEnds(bytes);
  if (isoCodePage_) ConvertBytesInPlace(bytes, IsoToCp850());
  const TextOffset begin = OffsetOf(cursor_);
  const TextPos end = InsertText(cursor_, bytes);
  SetBlock(PositionOf(begin), end);
}

void TextEditor::ReportUnreadable(std::string_view name, std::string_view reason) {
  const std::string file(name);
  const std::string why(reason);
  ShowMessage(FDEUENG("Datei " + file + " kann nicht gelesen werden (" + why + ")",
                      "file " + file + " cannot be read (" + why + ")"),
              1);
}

void TextEditor::WriteBlockToFile() {
  const std::optional<std::string> text = BlockText();
  if (!text) return;
  const std::optional<std::string> name = ChooseFile(true);
  if (!name) return;
  // The conversion works on the copied text, so the block in the editor keeps its characters.
  const std::string bytes = isoCodePage_ ? ConvertBytes(*text, Cp850ToIso()) : *text;
  const FileResult written = TextEditor::WriteFileHook(*name, bytes);
  if (!written.ok)
    ShowMessage(FDEUENG("Datei " + *name + " kann nicht geschrieben werden (" + written.reason + ")",
                        "file " + *name + " cannot be written (" + written.reason + ")"),
                1);
}

// --- Search ---

bool TextEditor::SearchFrom(const SearchOptions& options, TextPos start, TextPos& matchBegin, TextPos& matchEnd) const {
  // Searches one paragraph after the other in its joined text, so a match may run over soft ends
  // but not from one paragraph into the next. The results are set only when something is found. An
  // empty search text finds nothing.
  const std::string needle = ConvertSearchText(options.text);
  if (needle.empty()) return false;
  auto fold = [&](char ch) { return options.ignoreCase ? static_cast<char>(ToLowerCp850(static_cast<unsigned char>(ch))) : ch; };
  std::string folded;
  for (char ch : needle) folded += fold(ch);
  const TextOffset from = OffsetOf(start);
  std::optional<TextOffset> lowest;
  std::optional<TextOffset> highest;
  // A stream block limits the search; with a column block the whole text is searched.
  if (options.inBlock && HasBlock() && !columnMode_) {
    lowest = OffsetOf(blockBegin_);
    highest = OffsetOf(blockEnd_);
  }
  const int paragraphs = ParagraphCount();
  auto matchesAt = [&](std::string_view hay, std::size_t at) {
    if (at + folded.size() > hay.size()) return false;
    for (std::size_t i = 0; i < folded.size(); ++i)
      if (fold(hay[at + i]) != folded[i]) return false;
    // Looks at the characters on both sides of the match: "art" is not found in "part" as a whole
    // word. The ends of a paragraph count as word limits.
    if (options.wholeWords) {
      if (at > 0 && IsWordChar(hay[at - 1])) return false;
      if (at + folded.size() < hay.size() && IsWordChar(hay[at + folded.size()])) return false;
    }
    return true;
  };
  // A match has to lie inside the block as a whole; one that runs over the block's end does not
  // count.
  auto inRange = [&](int paragraph, std::size_t at) {
    if (lowest && (paragraph < lowest->paragraph || (paragraph == lowest->paragraph && static_cast<int>(at) < lowest->offset))) return false;
    if (highest && (paragraph > highest->paragraph ||
                    (paragraph == highest->paragraph && static_cast<int>(at + folded.size()) > highest->offset)))
      return false;
    return true;
  };
  auto found = [&](int paragraph, std::size_t at) {
    matchBegin = PositionOf({paragraph, static_cast<int>(at), 0});
    matchEnd = PositionOf({paragraph, static_cast<int>(at + folded.size()), 0});
    return true;
  };
  if (!options.backwards) {
    for (int paragraph = from.paragraph; paragraph < paragraphs; ++paragraph) {
      const std::string hay = ParagraphText(FirstLineOfParagraph(paragraph));
      std::size_t at = paragraph == from.paragraph ? static_cast<std::size_t>(from.offset) : 0;
      for (; at + folded.size() <= hay.size(); ++at)
        if (matchesAt(hay, at) && inRange(paragraph, at)) return found(paragraph, at);
    }
    return false;
  }
  for (int paragraph = from.paragraph; paragraph >= 0; --paragraph) {
    const std::string hay = ParagraphText(FirstLineOfParagraph(paragraph));
    // A paragraph shorter than the search text is skipped, since the unsigned subtraction below
    // would wrap around.
    if (hay.size() < folded.size()) continue;
    std::size_t at = hay.size() - folded.size();
    if (paragraph == from.paragraph) {
      if (from.offset < 1) continue;
      // Backwards, a match has to begin before the start place. From offset 5 the first one tried
      // is 4, so a search that starts at the last match does not find it again.
      at = std::min(at, static_cast<std::size_t>(from.offset - 1));
    }
    // Counts down to 0 inclusive: the test is made before the decrement, which an unsigned index
    // needs.
    for (std::size_t i = at + 1; i-- > 0;)
      if (matchesAt(hay, i) && inRange(paragraph, i)) return found(paragraph, i);
  }
  return false;
}

TextPos TextEditor::SearchStart(const SearchOptions& options) const {
  // The cursor comes before the block, and without either the search starts at the text's begin
  // or, backwards, at its end.
  if (options.fromCursor) return cursor_;
  if (options.inBlock && HasBlock() && !columnMode_) return options.backwards ? blockEnd_ : blockBegin_;
  return options.backwards ? TextPos{LineCount() - 1, LineLength(LineCount() - 1) + 1} : TextPos{0, 1};
}

void TextEditor::MarkMatch(TextPos begin, TextPos end) {
  const bool column = columnMode_;
  // A match is a stretch of running text, so the block is set in stream mode and the former mode
  // restored.
  columnMode_ = false;
  SetBlock(begin, end);
  columnMode_ = column;
}

bool TextEditor::Find(const SearchOptions& options) {
  // Stored before the search runs, so FindAgain can repeat one that found nothing.
  lastSearch_ = options;
  lastWasReplace_ = false;
  TextPos begin;
  TextPos end;
  if (!SearchFrom(options, SearchStart(options), begin, end)) return false;
  MarkMatch(begin, end);
  // The cursor lands on the far side of the match in the search direction, from where FindAgain
  // goes on.
  cursor_ = options.backwards ? begin : end;
  return true;
}

int TextEditor::Replace(const SearchOptions& options) {
  lastSearch_ = options;
  lastWasReplace_ = true;
  if (!EditAllowed()) return 0;
  // All replacements of one call make up one undo step, which is why each way out of the loop
  // leads to EndEditStep.
  BeginEditStep();
  const std::string replacement = ConvertSearchText(options.replacement);
  bool ask = options.ask;
  int replaced = 0;
  TextPos from = SearchStart(options);
  const SearchOptions& onward = options;
  TextPos begin;
  TextPos end;
  bool goOn = options.all;
  while (SearchFrom(onward, from, begin, end)) {
    if (ask) {
      SetBlock(begin, end);
      cursor_ = end;
      ScrollToCursor();
      Repaint();
      const ReplaceAnswer answer = AskReplace();
      if (answer == ReplaceAnswer::Cancel) break;
      if (answer == ReplaceAnswer::No) {
        // A refused match is passed over in the search direction, so it is not offered again.
        from = options.backwards ? begin : end;
        continue;
      }
      if (answer == ReplaceAnswer::All) {
        ask = false;
        goOn = true;
      }
    }
    const TextPos behind = ReplaceExternal(begin, end, replacement);
    ++replaced;
    // Forwards, the search goes on behind the inserted text. Replacing "a" by "aa" would otherwise
    // find its own result without end.
    from = options.backwards ? begin : behind;
    cursor_ = behind;
    // Without `all`, and without the answer All, the call ends after one replacement.
    if (!goOn) break;
  }
  blockHidden_ = true;
  EndEditStep();
  if (replaced == 0) NotFound();
  return replaced;
}

bool TextEditor::FindAgain() {
  SearchOptions options = lastSearch_;
  // Repeating starts at the cursor, even if the first search ran from the start of the text or
  // block.
  options.fromCursor = true;
  if (options.text.empty()) return false;
  if (lastWasReplace_) return Replace(options) > 0;
  return Find(options);
}

bool TextEditor::IncrementalSearchChar(unsigned char ch) {
  incrementalText_ += static_cast<char>(ch);
  IncrementalSearchStep();
  return true;
}

void TextEditor::IncrementalSearchStep() {
  SearchOptions options;
  options.text = incrementalText_;
  TextPos begin;
  TextPos end;
  // The whole text typed so far is searched from the fixed start, not from the last match, so
  // taking a character back can return to an earlier place. If nothing is found, the cursor stays
  // and a beep sounds.
  if (!incrementalText_.empty() && SearchFrom(options, incrementalStart_, begin, end)) {
    MarkMatch(begin, end);
    cursor_ = end;
  } else if (!incrementalText_.empty()) {
    Beep(100, 100);
  }
  IncrementalSearchChanged();
}

bool TextEditor::IncrementalSearchKey(KeyCode key) {
  if (key == Vk(kVkBackspace)) {
    if (!incrementalText_.empty()) incrementalText_.pop_back();
    IncrementalSearchStep();
    return true;
  }
  // Tells HandleKey whether the key is used up. Backspace shortens the search text; the three keys
  // listed end the search and do nothing else; another key ends it and then has its usual effect.
  const bool ends = key == Vk(kVkEsc) || key == Vk(kVkNewLine) || key == Vk(kVkEnter);
  EndIncrementalSearch();
  return ends;
}

void TextEditor::EndIncrementalSearch() {
  incremental_ = false;
  IncrementalSearchChanged();
}

void TextEditor::PlayBack() {
  if (playing_ || recordingKeys_) {
    // Pressed while recording, the key does not play anything, and its own entry is taken out of
    // the recording again.
    if (!recordedKeys_.empty() && recordingKeys_) recordedKeys_.pop_back();
    return;
  }
  // A copy is played, because a played key can start a recording and so clear the list. `playing_`
  // keeps the keys from being recorded again and stops playback from starting inside itself, and
  // the update bracket leaves one repaint for the end.
  const std::vector<std::pair<bool, KeyCode>> keys = recordedKeys_;
  playing_ = true;
  BeginUpdate();
  for (const auto& [isChar, key] : keys) {
    if (isChar)
      HandleChar(static_cast<unsigned char>(key));
    else
      HandleKey(key);
  }
  EndUpdate();
  playing_ = false;
}

// --- Files ---

std::string TextEditor::FDEUENG(std::string_view /*german*/, std::string_view english) const {
  return std::string(english);
}

FileResult TextEditor::ReadFileHook(std::string_view name, std::string& bytes) {
  const platform::IoStatus status = platform::ReadWholeFile(name, bytes);
  return FileResult{status.ok(), status.Message()};
}

FileResult TextEditor::WriteFileHook(std::string_view name, std::string_view bytes) {
  const platform::IoStatus status = platform::ReplaceFile(name, bytes);
  return FileResult{status.ok(), status.Message()};
}

FileResult TextEditor::LoadFile(std::string_view name) {
  std::string bytes;
  const FileResult read = ReadFileHook(name, bytes);
  // A failed read returns before the text is touched.
  if (!read.ok) return read;
  TakeFileBytes(std::move(bytes), name);
  return read;
}

void TextEditor::TakeFileBytes(std::string bytes, std::string_view name) {
  // Line ends: a file with bare LFs alone is read as CR LF and written back
  // with LFs; one that has CR LF keeps its bytes as they are.
  bareLineFeeds_ = bytes.find(kCrLf) == std::string::npos && !platform::LineEndsNormalized(bytes);
  if (bareLineFeeds_) bytes = platform::NormalizeLineEnds(bytes);
  // Converted before SetText, since layout and word tests work on code page 850.
  if (isoCodePage_) ConvertBytesInPlace(bytes, IsoToCp850());
  SetText(bytes);
  fileName_ = std::string(name);
}

std::string TextEditor::FileBytes() const {
  std::string text = WholeText();
  if (bareLineFeeds_) {
    std::string bare;
    bare.reserve(text.size());
    // Drops a CR only where a LF follows, so a single CR in the text is written as it is.
    for (std::size_t i = 0; i < text.size(); ++i)
      if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) bare += text[i];
    text = std::move(bare);
  }
  if (isoCodePage_) ConvertBytesInPlace(text, Cp850ToIso());
  return text;
}

FileResult TextEditor::SaveFile(std::string_view name) {
  const FileResult written = WriteFileHook(name, FileBytes());
  // Name and saved state change only after a successful write, so a failed one leaves the text
  // marked as it was.
  if (written.ok) {
    fileName_ = std::string(name);
    SetModified(false);
  }
  return written;
}

}  // namespace editor
