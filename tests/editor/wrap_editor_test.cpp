// The word-wrapping layer: where paragraphs break, what a reflow keeps,
// the wrap modes and regions, hanging indentation, the cursor, and the
// file-line numbering.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/editor/editor_test_support.h"

namespace {

using namespace editor_test;
using Lines = std::vector<std::string>;

// A view 45 columns wide: the wrap margin is 40.
constexpr int kColumns = 45;

// One row of the table: a text is loaded, perhaps edited, and then compared by its display lines,
// their ends and the cursor. Display lines count from 0 and columns from 1.
struct ReflowCase {
  const char* name;
  std::string input;                      // saved form
  std::function<void(TestEditor&)> edit;  // what the author does
  Lines lines;
  // One letter for each display line: "s" where the paragraph goes on in the next line, "h" where
  // it ends.
  std::string ends;
  TextPos cursor;
};

void TypeText(TestEditor& e, std::string_view text) { e.Type(text); }

TEST(WrapEditor, ReflowTable) {
  // The blank in column 40 belongs to this line, so the string fills the margin exactly and
  // whatever is added goes to a new line.
  const std::string fox = "The quick brown fox jumps over the lazy ";  // 40 characters
  // Rows with nullptr check the layout of a load alone, where the cursor stays at {0, 1}.
  const ReflowCase cases[] = {
      {"typing past the margin moves the word and the cursor", "",
       [&](TestEditor& e) { TypeText(e, fox + "dog"); },
       {fox, "dog"}, "sh", {1, 4}},
      {"a word longer than the margin keeps its line", "short " + std::string(50, 'w') + " tail", nullptr,
       {"short ", std::string(50, 'w') + " ", "tail"}, "ssh", {0, 1}},
      {"a run without a blank is cut at 250", std::string(300, 'x'), nullptr,
       {std::string(250, 'x'), std::string(50, 'x')}, "sh", {0, 1}},
      {"250 characters without a blank keep one line", std::string(250, 'x'), nullptr,
       {std::string(250, 'x')}, "h", {0, 1}},
      {"hanging indentation after the last indent character of the first line",
       "1.\xB0" "Alpha beta gamma delta epsilon zeta eta theta iota", nullptr,
       {"1.\xB0" "Alpha beta gamma delta epsilon zeta ", "\xB0\xB0\xB0" "eta theta iota"}, "sh", {0, 1}},
      {"backspace at a continuation line's start deletes the blank between",
       fox + "dog",
       [](TestEditor& e) {
         // The backspace removes the blank in column 40 of the line above. "lazydog" would then
         // end in column 42, past the margin, so the joined word moves down and the cursor stands
         // behind "lazy", in column 5.
         e.SetCursor({1, 1});
         e.HandleKey(Vk(kVkBackspace));
       },
       {"The quick brown fox jumps over the ", "lazydog"}, "sh", {1, 5}},
      {"Enter in a soft line ends the paragraph there", fox + "dog",
       [](TestEditor& e) {
         // Column 5 is in front of "quick". What follows is 36 characters and "dog", 39 in all, so
         // the two old lines join into one.
         e.SetCursor({0, 5});
         e.HandleKey(Vk(kVkNewLine));
       },
       {"The ", "quick brown fox jumps over the lazy dog"}, "hh", {1, 1}},
      {"deleting a word lets the next line join", "aaaa bbbb cccc dddd eeee ffff gggg hhhh " "iiii jjjj",
       [](TestEditor& e) {
         // Without "aaaa " the first line has 35 characters. "iiii " brings it to 40 and moves up,
         // while "jjjj" no longer fits.
         e.SetCursor({0, 1});
         e.HandleKey(CtrlLetter('t'));
       },
       {"bbbb cccc dddd eeee ffff gggg hhhh iiii ", "jjjj"}, "sh", {0, 1}},
      {"text between .BA and .BE wraps at 250", "first\r\n.BA\r\n" + fox + fox + "\r\n.BE\r\n" + fox + fox, nullptr,
       {"first", ".BA", fox + fox, ".BE", fox, fox}, "hhhhsh", {0, 1}},
      {"the text's first line is no wrap command", ".BA\r\n" + fox + fox, nullptr,
       {".BA", fox, fox}, "hsh", {0, 1}},
  };
  for (const ReflowCase& test : cases) {
    SCOPED_TRACE(test.name);
    TestEditor e(kColumns);
    e.SetText(test.input);
    if (test.edit) test.edit(e);
    EXPECT_EQ(e.Lines(), test.lines);
    EXPECT_EQ(e.Ends(), test.ends);
    EXPECT_EQ(e.Cursor(), test.cursor);
  }
}

TEST(WrapEditor, WhatIsSavedIsWhatWasTyped) {
  // A long address, a dot command, a soft hyphen at a soft end: no blank
  // is added or dropped wherever the lines break.
  const std::string address = "http://example.org/" + std::string(280, 'a') + "/index.html";
  const std::string dotCommand = ".LI " + std::string(260, 'b');
  // Each text is cut inside a long run, where a reflow that put a blank at the break, or took one
  // away, would change the saved text.
  for (const std::string& text : {address, dotCommand, std::string("Hyph\xF0") + std::string(260, 'c')}) {
    TestEditor e(kColumns);
    e.SetText(text);
    EXPECT_GT(e.LineCount(), 1);
    EXPECT_EQ(e.WholeText(), text);
    // The start of the second line is right behind the break, so typing and deleting here reflows
    // across it.
    e.SetCursor({1, 1});
    e.Type("x");
    e.HandleKey(Vk(kVkBackspace));
    EXPECT_EQ(e.WholeText(), text);
  }
  TestEditor e(kColumns);
  // The paragraph ends in the soft hyphen character. Joining it to the next must keep that
  // character and put no blank in its place.
  e.SetText("word\xF0\r\nnext");
  e.SetKeystrokeMap(0);
  e.Keys({CtrlLetter('o'), Ch('w')});  // the line now ends soft
  // The joined paragraph has 9 characters and fits on one line, so a single hard end is left.
  EXPECT_EQ(e.Ends(), "h");
  EXPECT_EQ(e.WholeText(), "word\xF0next");
}

TEST(WrapEditor, AReflowIsNeverAnUndoStepAndNeverModifies) {
  TestEditor e(kColumns);
  const std::string text = "one two three four five six seven eight nine ten eleven twelve thirteen";
  e.SetText(text);
  e.SetCursor({0, 5});
  e.Type("ab");
  // Each typed character is a step of its own, which the two undos below rely on.
  ASSERT_EQ(e.UndoCount(), 2);
  // The typing has set the flag. It is cleared so that only the reflow could set it again.
  e.SetModified(false);
  // A resize reflows at a later tick.
  e.SetViewSize(20, 100);
  for (int tick = 0; tick < 6; ++tick) e.TIMER();
  EXPECT_EQ(e.LineCount(), 1);
  EXPECT_FALSE(e.Modified());
  EXPECT_EQ(e.UndoCount(), 2);
  // Undo after the resize gives the text before the typing, not an empty window.
  e.HandleKey(Vk(kVkBackspace, kAlt));
  EXPECT_EQ(e.WholeText(), "one atwo three four five six seven eight nine ten eleven twelve thirteen");
  e.HandleKey(Vk(kVkBackspace, kAlt));
  EXPECT_EQ(e.WholeText(), text);
  EXPECT_EQ(e.Lines(), e.FreshLayout());
}

TEST(WrapEditor, ReformatAllTwiceGivesTheSameLinesAndDoesNotModify) {
  TestEditor e(kColumns);
  // The three paragraphs cover hanging indentation, an empty paragraph and a run without blanks
  // that is cut at 250.
  e.SetText("1.\xB0" "Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda my\r\n\r\n" + std::string(300, 'z'));
  e.SetKeystrokeMap(0);
  e.Keys({CtrlLetter('o'), Ch('f')});
  const Lines once = e.Lines();
  e.Keys({CtrlLetter('o'), Ch('f')});
  EXPECT_EQ(e.Lines(), once);
  // The first pass must already give the lines of a fresh load; two equal passes alone could both
  // be wrong.
  EXPECT_EQ(once, e.FreshLayout());
  EXPECT_FALSE(e.Modified());
  EXPECT_EQ(e.UndoCount(), 0);
}

TEST(WrapEditor, ABurstOfResizesReflowsOnceAtAQuietTick) {
  TestEditor e(kColumns);
  e.SetText(std::string(30, 'a') + " " + std::string(30, 'b'));
  // These ticks use up anything the load may have left waiting, so the requests counted below are
  // the two resizes.
  for (int tick = 0; tick < 5; ++tick) e.TIMER();
  e.SetViewSize(20, 90);
  e.SetViewSize(20, 95);
  e.TIMER();
  EXPECT_TRUE(e.ReformatRequested());  // two requests in one tick wait
  EXPECT_EQ(e.LineCount(), 2);
  // No resize came since the last tick, so this one reflows, and the 61 characters fit on one
  // line.
  e.TIMER();
  EXPECT_FALSE(e.ReformatRequested());
  EXPECT_EQ(e.LineCount(), 1);
}

TEST(WrapEditor, TheWrapModes) {
  // The text is exactly 40 characters, so column 41 is just behind it, and "xyz" makes 43.
  const std::string start = std::string(38, 'a') + " b";
  struct Mode {
    int mode;
    int linesAfterTyping;  // typing "xyz" at the end: past the margin
    int linesAfterTicks;
  };
  // Modes 0, 1 and 2 all wrap at once when typing passes the margin. Mode 3 keeps one line, even
  // after the ticks.
  for (const Mode& m : {Mode{1, 2, 2}, Mode{0, 2, 2}, Mode{2, 2, 2}, Mode{3, 1, 1}}) {
    SCOPED_TRACE(m.mode);
    TestEditor e(kColumns);
    e.SetWrapMode(m.mode);
    e.SetText(start);
    e.SetCursor({0, 41});
    e.Type("xyz");
    EXPECT_EQ(e.LineCount(), m.linesAfterTyping);
    for (int tick = 0; tick < 4; ++tick) e.TIMER();
    EXPECT_EQ(e.LineCount(), m.linesAfterTicks);
    EXPECT_EQ(e.WholeText(), start + "xyz");
  }
  // Delayed: a change inside the margin waits for the pause of the typing.
  TestEditor e(kColumns);
  e.SetWrapMode(0);
  e.WrapDelay = 2;
  // The second word would end in column 41 and so starts a new line. Deleting one "a" lets it end
  // in column 40, which gives the delayed reflow something to do.
  e.SetText(std::string(20, 'a') + " " + std::string(20, 'b') + " c");
  ASSERT_EQ(e.LineCount(), 2);
  e.SetCursor({0, 1});
  e.HandleKey(Vk(kVkDelete));
  e.HandleKey(Vk(kVkDelete, kCtrl));  // a key that changes nothing
  EXPECT_TRUE(e.WrapPending);
  // With a WrapDelay of 2, two ticks pass with the wrap still pending and the third carries it
  // out.
  e.TIMER();
  e.TIMER();
  EXPECT_TRUE(e.WrapPending);
  e.TIMER();
  EXPECT_FALSE(e.WrapPending);
  EXPECT_EQ(e.Lines(), e.FreshLayout());
  // By hand: typing inside the margin leaves the line long; Ctrl-B reflows
  // and moves to the next paragraph.
  TestEditor h(kColumns);
  h.SetWrapMode(2);
  h.SetKeystrokeMap(0);
  h.SetText(std::string(30, 'x') + " yyyyy\r\nnext");
  // The line grows from 36 to 42 characters, but the cursor is only in column 7, so mode 2 does
  // not wrap it.
  h.Type("zzzzzz");
  EXPECT_EQ(h.Lines(), (Lines{"zzzzzz" + std::string(30, 'x') + " yyyyy", "next"}));
  h.HandleKey(CtrlLetter('b'));
  EXPECT_EQ(h.Lines(), (Lines{"zzzzzz" + std::string(30, 'x') + " ", "yyyyy", "next"}));
  EXPECT_EQ(h.Cursor(), (TextPos{2, 1}));
}

TEST(WrapEditor, CursorInTextArea) {
  TestEditor e(kColumns);
  e.CursorInTextArea = true;
  e.SetText("ab\r\ncd");
  // Column 3 is just behind "ab", the last place the cursor may take in this line, so Right goes
  // on to the next line.
  e.SetCursor({0, 3});
  e.HandleKey(Vk(kVkRight));
  EXPECT_EQ(e.Cursor(), (TextPos{1, 1}));
  e.HandleKey(Vk(kVkLeft));
  EXPECT_EQ(e.Cursor(), (TextPos{0, 3}));
  e.SetCursor({0, 9});
  e.HandleKey(Vk(kVkDown));
  EXPECT_EQ(e.Cursor(), (TextPos{1, 3}));  // held behind the line's end
  e.CursorInTextArea = false;
  // With the switch off, the same move keeps column 9, although "cd" ends in column 2.
  e.SetCursor({0, 9});
  e.HandleKey(Vk(kVkDown));
  EXPECT_EQ(e.Cursor(), (TextPos{1, 9}));
}

TEST(WrapEditor, FileLinesCountParagraphs) {
  TestEditor e(kColumns);
  // At 59 characters this wraps into two display lines, so the five paragraphs take seven.
  const std::string fox = "The quick brown fox jumps over the lazy dog again and again";
  e.SetText("one\r\n" + fox + "\r\nthree\r\n" + fox + "\r\nfive");
  ASSERT_EQ(e.LineCount(), 7);
  EXPECT_EQ(e.LogicalLineOf({0, 1}), 1);
  EXPECT_EQ(e.LogicalLineOf({2, 1}), 2);
  EXPECT_EQ(e.LogicalLineOf({3, 1}), 3);
  EXPECT_EQ(e.LogicalLineOf({6, 1}), 5);
  e.GotoLogicalLine(4);
  EXPECT_EQ(e.Cursor(), (TextPos{4, 1}));
  e.GotoLogicalLine(99);  // past the end: the last file line
  EXPECT_EQ(e.Cursor(), (TextPos{6, 1}));
}

}  // namespace
