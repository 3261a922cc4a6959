// A text model for tests: the program's editor layer with a fixed view size
// that records what it would show in a window (messages, beeps, titles,
// closing) and answers its questions from a script.
#pragma once

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/both_editor.h"

namespace editor_test {

using namespace editor;

class TestEditor : public TBothEditor {
 public:
  // A view of `rows` rows and `columns` columns: the wrap margin is
  // `columns` - 5 (at least 40).
  explicit TestEditor(int columns = 65, int rows = 20) {
    SetWrapMode(1);
    SetViewSize(rows, columns);
    CursorInTextArea = false;
  }

  // The display lines as shown (with their hanging indentation).
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < LineCount(); ++i) lines.emplace_back(LineText(i));
    return lines;
  }
  // One letter per line: "s" soft end, "h" hard end.
  std::string Ends() const {
    std::string ends;
    for (int i = 0; i < LineCount(); ++i) ends += IsHardLineEnd(i) ? 'h' : 's';
    return ends;
  }
  void Type(std::string_view text) {
    for (char ch : text) HandleChar(static_cast<unsigned char>(ch));
  }
  void Keys(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) HandleKey(key);
  }
  // The same text laid out from scratch, as a load would.
  std::vector<std::string> FreshLayout() const {
    TestEditor fresh(VisibleColumns(), VisibleRows());
    fresh.IndentChar = IndentChar;
    fresh.SetText(WholeText());
    return fresh.Lines();
  }

  std::vector<std::pair<std::string, int>> messages;
  // The files the block commands read and write (nothing: cancelled).
  std::deque<std::optional<std::string>> files;
  int beeps = 0;
  int closes = 0;
  std::deque<bool> answers;
  std::vector<std::string> questions;
  bool wordStarDocument = false;
  bool german = false;

  using TBothEditor::OffsetOf;
  using TBothEditor::PositionOf;

 protected:
  void Beep(int, int) override { ++beeps; }
  void ShowMessage(std::string_view text, int kind) override { messages.emplace_back(std::string(text), kind); }
  bool AskYesNo(std::string_view text) override {
    questions.emplace_back(text);
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::string FDEUENG(std::string_view g, std::string_view e) const override { return std::string(german ? g : e); }
  bool FILEISTXT(std::string_view) const override { return !wordStarDocument; }
  void CloseWindow() override { ++closes; }
  std::optional<std::string> ChooseFile(bool) override {
    if (files.empty()) return std::nullopt;
    std::optional<std::string> file = files.front();
    files.pop_front();
    return file;
  }
  void SaveCommand() override { SaveFile(FileName()); }
};

// Texts with the cursor and the block marked in them: "\n" between
// paragraphs, "|" where the cursor stands, "\x0E" and "\x0F" around the block.
inline constexpr char kCursorMark = '|';
inline constexpr char kBlockBeginMark = '\x0E';
inline constexpr char kBlockEndMark = '\x0F';

// Loads `marked` into `e` (lines joined by CR LF) and puts the cursor and
// the block where the marks stand.
inline void LoadMarked(TestEditor& e, std::string_view marked) {
  std::string text;
  std::optional<TextOffset> cursor;
  std::optional<TextOffset> begin;
  std::optional<TextOffset> end;
  TextOffset at;
  for (const char ch : marked) {
    if (ch == kCursorMark) {
      cursor = at;
    } else if (ch == kBlockBeginMark) {
      begin = at;
    } else if (ch == kBlockEndMark) {
      end = at;
    } else if (ch == '\n') {
      text += "\r\n";
      at = {at.paragraph + 1, 0, 0};
    } else {
      text += ch;
      ++at.offset;
    }
  }
  e.SetText(text);
  if (cursor) e.SetCursor(e.PositionOf(*cursor));
  if (begin && end) e.SetBlock(e.PositionOf(*begin), e.PositionOf(*end));
}

// The text of `e` with "\n" between paragraphs and "|" at the cursor.
inline std::string MarkedText(const TestEditor& e) {
  const TextOffset cursor = e.OffsetOf(e.Cursor());
  std::string marked;
  for (int p = 0, line = 0; line < e.LineCount(); ++p) {
    std::string paragraph = e.ParagraphText(line);
    if (p == cursor.paragraph) paragraph.insert(std::min<std::size_t>(cursor.offset, paragraph.size()), 1, kCursorMark);
    if (p > 0) marked += '\n';
    marked += paragraph;
    line = e.ParagraphEnd(line) + 1;
  }
  return marked;
}

}  // namespace editor_test
