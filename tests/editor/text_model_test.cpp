// The text model: the saved text survives every layout, edit, undo and
// redo; the line caches agree with counting; reflows follow the margin.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/editor/editor_test_support.h"

namespace {

using namespace editor_test;

// Random saved-form text: words of letters, blanks, indent characters and
// any other byte, paragraphs of any length, CR LF between them.
std::string RandomText(std::mt19937& random, std::size_t size) {
  static constexpr char kPieces[] = "abcdefghij   \xB0.,\xF0\r\x8D\n\t";
  std::string text;
  while (text.size() < size) {
    const unsigned roll = random() % 100;
    if (roll < 3) {
      text += "\r\n";
    } else if (roll < 5) {
      text += static_cast<char>(random() % 256);
    } else if (roll < 6) {
      text += std::string(200 + random() % 150, 'x');  // a run without blanks
    } else {
      text += kPieces[random() % (sizeof kPieces - 1)];
    }
  }
  return text;
}

int BruteParagraphIndex(const TestEditor& e, int line) {
  int index = 0;
  for (int i = 0; i < line; ++i)
    if (e.IsHardLineEnd(i)) ++index;
  return index;
}

TEST(TextModel, EveryLayoutGivesTheSavedTextBack) {
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    const std::string text = RandomText(random, 50 + random() % 3000);
    TestEditor e(45 + static_cast<int>(random() % 100));
    e.SetText(text);
    ASSERT_EQ(e.WholeText(), text) << round;
    for (int i = 0; i < e.LineCount(); ++i) EXPECT_LE(e.LineLength(i), 255);
    e.SetViewSize(20, 45 + static_cast<int>(random() % 200));
    for (int tick = 0; tick < 6; ++tick) e.TIMER();
    ASSERT_EQ(e.WholeText(), text) << round;
    EXPECT_EQ(e.Lines(), e.FreshLayout());
    EXPECT_FALSE(e.Modified());
  }
}

// After every edit of a random mix (typing, deleting, joining, splitting,
// pasting, block moves and copies, column blocks, line-end changes,
// undelete, undo, resizing) the lines are those a fresh load of the saved
// text gives, the paragraph numbering agrees with counting, and undoing
// every step gives the first text back, redoing them the last.
TEST(TextModel, RandomEditsKeepTheLayoutAndUndoAndRedoTheSavedText) {
  std::mt19937 random(123);
  for (int round = 0; round < 120; ++round) {
    const std::string start = RandomText(random, 100 + random() % 2000);
    TestEditor e(45 + static_cast<int>(random() % 60));
    e.SetText(start);
    e.SetUndoLimit(10000);
    std::vector<std::string> history{start};
    for (int op = 0; op < 150; ++op) {
      e.SetKeystrokeMap(0);
      const int line = static_cast<int>(random() % e.LineCount());
      e.SetCursor({line, 1 + static_cast<int>(random() % (e.LineLength(line) + 3))});
      const auto somewhere = [&] {
        return TextPos{static_cast<int>(random() % e.LineCount()), 1 + static_cast<int>(random() % 30)};
      };
      const unsigned roll = random() % 20;
      const int stepsBefore = e.UndoCount();
      switch (roll) {
        case 0: case 1: case 2: case 3: case 4:
          e.HandleChar(static_cast<unsigned char>("ab \xB0x.\r\n"[random() % 8]));
          break;
        case 5: e.HandleKey(Vk(kVkBackspace)); break;
        case 6: e.HandleKey(Vk(kVkDelete)); break;
        case 7: e.HandleKey(Vk(kVkNewLine)); break;
        case 8: e.HandleKey(CtrlLetter('y')); break;
        case 9:
          e.SetColumnBlockMode(random() % 4 == 0);
          e.SetBlock(e.Cursor(), somewhere());
          e.HandleKey(Vk(kVkDelete, kCtrl));
          e.SetColumnBlockMode(false);
          break;
        case 10: e.HandleKey(CtrlLetter('t')); break;
        case 11: e.InsertText(e.Cursor(), RandomText(random, random() % 300)); break;
        case 12:
          e.SetColumnBlockMode(random() % 4 == 0);
          e.SetBlock(somewhere(), somewhere());
          e.RunCommand(random() % 2 ? EditorCommand::CopyBlock : EditorCommand::MoveBlock);
          e.SetColumnBlockMode(false);
          break;
        case 13: e.Keys({CtrlLetter('o'), Ch('w')}); break;
        case 14: e.Keys({CtrlLetter('q'), Ch('t')}); break;
        case 15: e.HandleKey(CtrlLetter('u')); break;
        case 16: e.Keys({CtrlLetter('q'), Ch('y')}); break;
        case 17: {
          const int n = static_cast<int>(random() % 3);
          const int done = e.Undo(n);
          for (int k = 0; k < done; ++k) history.pop_back();
          ASSERT_EQ(e.WholeText(), history.back()) << round << " " << op;
          break;
        }
        case 18: e.SetViewSize(20, 45 + static_cast<int>(random() % 150)); break;
        default: e.HandleKey(CtrlLetter('b')); break;
      }
      if (roll != 17 && e.UndoCount() > stepsBefore) history.push_back(e.WholeText());
      // Resizes and changed wrap commands reflow at a later tick.
      if (e.ReformatRequested())
        for (int tick = 0; tick < 6; ++tick) e.TIMER();
      ASSERT_EQ(e.Lines(), e.FreshLayout()) << "round " << round << " op " << op << " roll " << roll;
      const int at = static_cast<int>(random() % e.LineCount());
      ASSERT_EQ(e.ParagraphIndexOf(at), BruteParagraphIndex(e, at));
    }
    const int steps = e.UndoCount();
    const std::string end = e.WholeText();
    ASSERT_EQ(e.Undo(steps), steps);
    ASSERT_EQ(e.WholeText(), start) << round;
    EXPECT_FALSE(e.Modified());
    ASSERT_EQ(e.Redo(steps), steps);
    ASSERT_EQ(e.WholeText(), end) << round;
  }
}

}  // namespace
