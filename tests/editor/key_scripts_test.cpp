// Key scripts against the text model, per key map: after each key the
// text, the cursor, the block and the markers; the program's WordStar
// commands, the undelete ring, word and sentence deletion, column blocks,
// the search notation, the status line, and undo counts and limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/editor/editor_test_support.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace editor_test;

// Feeds key codes to a TestEditor, which has no window, and compares text, cursor, block and title
// after them. A test first chooses the key map, 0 for WordStar, 1 for CUA and 2 for the mixed one,
// because the same key means different things in each. HandleKey takes keys and Type takes
// characters, and the editor's answers and file names are queued before the keys that ask for
// them. Positions count lines from 0 and columns from 1, and a block's end is the position behind
// its last character.
constexpr KeyCode K = kPrefixK;
constexpr KeyCode Q = kPrefixQ;
constexpr KeyCode O = kPrefixO;

// One stage of a script. The stages share one editor, so each starts from the text, cursor and
// block that the one before it left.
struct Step {
  std::vector<KeyCode> keys;
  std::string text;       // the saved text after the keys
  TextPos cursor;
  std::string block;      // the block's saved form; empty: no block
};

// Numbers the steps from 1 in failure messages. A failed step does not stop the script, so look at
// the first one reported: later ones may just follow from it.
void RunScript(TestEditor& e, const std::vector<Step>& script) {
  int n = 0;
  for (const Step& step : script) {
    SCOPED_TRACE("step " + std::to_string(++n));
    for (KeyCode key : step.keys) e.HandleKey(key);
    EXPECT_EQ(e.WholeText(), step.text);
    EXPECT_EQ(e.Cursor(), step.cursor);
    // A missing block and an empty one both compare as "".
    EXPECT_EQ(e.BlockText().value_or(""), step.block);
  }
}

// Plain letters after a prefix key count as Ctrl with the letter.
KeyCode Letter(char ch) { return Ch(static_cast<unsigned char>(ch)); }

TEST(KeyScripts, WordStar) {
  TestEditor e;
  e.SetKeystrokeMap(0);
  e.SetText("alpha beta\r\ngamma delta\r\nepsilon");
  const std::string text = "alpha beta\r\ngamma delta\r\nepsilon";
  // Ctrl-K C copies the block to the cursor, which stays in front of the copy, and the copy
  // becomes the block; so Ctrl-K Y right after it restores the text. Ctrl-K 1 sets marker 1, and
  // both Ctrl-Q 1 and Ctrl-1 go to it. In the last step Ch('x') types nothing, as it is sent as a
  // key and not as a character.
  RunScript(e, {
      {{CtrlLetter('d'), CtrlLetter('f')}, text, {0, 7}, ""},
      {{CtrlLetter('x'), CtrlLetter('s')}, text, {1, 6}, ""},
      {{CtrlLetter('a')}, text, {1, 1}, ""},
      {{CtrlLetter('q'), Letter('d')}, text, {1, 12}, ""},
      {{CtrlLetter('q'), Letter('s'), CtrlLetter('k'), Letter('b'), CtrlLetter('f'), CtrlLetter('k'), Letter('k')},
       text, {1, 7}, "gamma "},
      {{CtrlLetter('q'), Letter('c'), CtrlLetter('k'), Letter('c')},
       "alpha beta\r\ngamma delta\r\nepsilongamma ", {2, 8}, "gamma "},
      {{CtrlLetter('k'), Letter('y')}, text, {2, 8}, ""},
      {{CtrlLetter('q'), Letter('r'), CtrlLetter('k'), Ch('1'), CtrlLetter('q'), Letter('c'), CtrlLetter('q'), Ch('1')},
       text, {0, 1}, ""},
      {{CtrlLetter('q'), Letter('c'), CtrlLetter('1')}, text, {0, 1}, ""},
      {{CtrlLetter('g'), CtrlLetter('g')}, "pha beta\r\ngamma delta\r\nepsilon", {0, 1}, ""},
      {{CtrlLetter('v'), Ch('x')}, "pha beta\r\ngamma delta\r\nepsilon", {0, 1}, ""},
  });
  // Ctrl-V switched to overwrite: a typed character replaces.
  EXPECT_FALSE(e.InsertMode());
  e.Type("X");
  EXPECT_EQ(e.WholeText(), "Xha beta\r\ngamma delta\r\nepsilon");
  // The marker was set at the start of the text and stays there, although the characters behind it
  // were deleted and replaced.
  EXPECT_EQ(e.Marker(1), (TextPos{0, 1}));
}

TEST(KeyScripts, Cua) {
  TestEditor e;
  e.SetKeystrokeMap(1);
  e.SetText("alpha beta\r\ngamma");
  const std::string text = "alpha beta\r\ngamma";
  // Shift with a movement extends the block: two characters, then to the next word, gives "alpha
  // ". The pasted text leaves the cursor behind it, at column 12, unlike the WordStar copy. Ctrl-Y
  // deletes the line, Ctrl-U brings it back, and Alt-Backspace undoes that return. Ctrl-T then
  // takes the word with its trailing blank and leaves the text empty.
  RunScript(e, {
      {{Vk(kVkRight, kShift), Vk(kVkRight, kShift), Vk(kVkRight, kCtrl | kShift)}, text, {0, 7}, "alpha "},
      {{Vk(kVkInsert, kCtrl), Vk(kVkEnd, kCtrl), Vk(kVkInsert, kShift)}, "alpha beta\r\ngammaalpha ", {1, 12}, "alpha "},
      {{Vk(kVkHome, kCtrl), CtrlLetter('y')}, "gammaalpha ", {0, 1}, ""},
      {{CtrlLetter('u')}, text + "alpha ", {0, 1}, ""},
      {{Vk(kVkBackspace, kAlt)}, "gammaalpha ", {0, 1}, ""},
      {{CtrlLetter('t')}, "", {0, 1}, ""},
  });
  // The WordStar block keys are not the CUA map's.
  e.SetText(text);
  e.Keys({CtrlLetter('k'), Letter('b'), Vk(kVkEnd), CtrlLetter('k'), Letter('k')});
  EXPECT_FALSE(e.HasBlock());
}

TEST(KeyScripts, MixedMapHasNoProgramAdditions) {
  TestEditor e;
  e.SetKeystrokeMap(2);
  e.SetText("abc\r\ndef");
  // Ctrl-K N is the map's block to upper case, not column mode.
  e.Keys({Vk(kVkRight, kShift), Vk(kVkRight, kShift), CtrlLetter('k'), Letter('n')});
  EXPECT_EQ(e.WholeText(), "ABc\r\ndef");
  EXPECT_FALSE(e.ColumnBlockMode());
  // Ctrl-U is a prefix here: Ctrl-U 1 clears marker 1.
  e.Keys({CtrlLetter('k'), Ch('1')});
  ASSERT_TRUE(e.Marker(1));
  e.Keys({CtrlLetter('u'), Ch('1')});
  EXPECT_FALSE(e.Marker(1));
  // Ctrl-Z undoes, Ctrl+Shift+Z redoes.
  e.HandleKey(CtrlLetter('z'));
  // The undo reaches the change to upper case, although a marker was set and cleared since then:
  // markers are no undo steps.
  EXPECT_EQ(e.WholeText(), "abc\r\ndef");
  e.HandleKey(Ch('Z', kCtrl | kShift));
  EXPECT_EQ(e.WholeText(), "ABc\r\ndef");
}

// While a prefix waits, the title shows it in place of the file name, in the language chosen.
TEST(KeyScripts, APrefixWaitsOneKeyAndShowsItselfInTheTitle) {
  TestEditor e;
  e.SetKeystrokeMap(0);
  e.SetText("abc");
  e.SetFileName("/tmp/x.txt");
  e.HandleKey(CtrlLetter('k'));
  EXPECT_EQ(e.Title(), "Ctrl-K...");
  e.HandleChar('d');  // as Ctrl-K Ctrl-D: save (nothing changed) and close
  EXPECT_EQ(e.messages, (std::vector<std::pair<std::string, int>>{{"File was not changed.", 2}}));
  // The close is counted even though there was nothing to save.
  EXPECT_EQ(e.closes, 1);
  e.german = true;
  e.HandleKey(CtrlLetter('q'));
  EXPECT_EQ(e.Title(), "Strng-Q...");
  e.HandleKey(Vk(kVkRight));  // any key ends the prefix
  // The arrow key was used up as the second key of Ctrl-Q, and the title has gone back to normal.
  EXPECT_EQ(e.PendingPrefix(), 0u);
  EXPECT_NE(e.Title(), "Strng-Q...");
}

TEST(KeyScripts, TheUndeleteRingRestoresASeriesNewestFirst) {
  TestEditor e;
  e.SetKeystrokeMap(0);
  e.SetText("one\r\ntwo\r\nthree\r\nfour");
  // The three deleted lines go into the ring, newest first: three, two, one.
  e.Keys({CtrlLetter('y'), CtrlLetter('y'), CtrlLetter('y')});
  EXPECT_EQ(e.WholeText(), "four");
  e.HandleKey(CtrlLetter('u'));
  EXPECT_EQ(e.WholeText(), "three\r\nfour");
  // Moves below the restored line, so the next one comes back beneath it. The movement does not
  // end the series: the next Ctrl-U gives "two", not "three" again.
  e.HandleKey(Vk(kVkDown));
  e.HandleKey(CtrlLetter('u'));
  EXPECT_EQ(e.WholeText(), "three\r\ntwo\r\nfour");
  e.HandleKey(Vk(kVkDown));
  e.HandleKey(CtrlLetter('u'));
  EXPECT_EQ(e.WholeText(), "three\r\ntwo\r\none\r\nfour");
  // A fourth Ctrl-U starts with the newest again.
  e.HandleKey(CtrlLetter('u'));
  EXPECT_EQ(e.WholeText(), "three\r\ntwo\r\nthree\r\none\r\nfour");
  // The entries keep their whole text, however long.
  const std::string longLine = std::string(600, 'w');
  // A line far longer than a display line shows that the ring does not cut its entries.
  e.SetText(longLine + "\r\nrest");
  e.HandleKey(CtrlLetter('y'));
  e.HandleKey(CtrlLetter('u'));
  EXPECT_EQ(e.WholeText(), longLine + "\r\nrest");
}

TEST(KeyScripts, DeleteWordByModeAndRestoreIt) {
  struct Case {
    int mode;
    std::string text;
    int col;
    std::string after;
    std::string ring;
  };
  // With the cursor on the w of "a word. b", mode 1 takes the bare word and mode 0 also the mark
  // and the blank behind it. Mode 2 leaves the full stop but removes the blank before the word,
  // which would otherwise stand in front of it, and stores it behind the word as "word ". Before a
  // semicolon mode 2 takes mark and blank. On a blank the whole run of blanks goes.
  const Case cases[] = {
      {2, "a word. b", 3, "a. b", "word "},
      {1, "a word. b", 3, "a . b", "word"},
      {0, "a word. b", 3, "a b", "word. "},
      {2, "a word; next", 3, "a next", "word; "},
      {2, "a    word", 2, "aword", "    "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.text + " mode " + std::to_string(test.mode));
    // A new editor for each case, so the ring's front entry can come from this deletion alone.
    TestEditor e;
    e.SetKeystrokeMap(0);
    e.DeleteWordMode = test.mode;
    e.SetText(test.text);
    e.SetCursor({0, test.col});
    e.HandleKey(CtrlLetter('t'));
    EXPECT_EQ(e.WholeText(), test.after);
    ASSERT_FALSE(e.UndeleteRing().empty());
    EXPECT_EQ(e.UndeleteRing().front().text, test.ring);
  }
  // In mode 2 the word comes back with its blank before the full stop.
  TestEditor e;
  e.SetKeystrokeMap(0);
  e.SetText("a word. b");
  e.SetCursor({0, 3});
  e.HandleKey(CtrlLetter('t'));
  e.HandleKey(CtrlLetter('u'));
  EXPECT_EQ(e.WholeText(), "a word. b");
}

TEST(KeyScripts, DeleteToTheSentenceEndAcrossDisplayLines) {
  TestEditor e(45);
  e.SetKeystrokeMap(0);
  const std::string first = "Start of a long sentence that runs on over the margin and further";
  e.SetText(first + ". Next one.");
  // Makes sure that the sentence really runs over a display line; on a single line the test would
  // prove nothing.
  ASSERT_GT(e.LineCount(), 1);
  // Column 7 is the o of "of", behind "Start ".
  e.SetCursor({0, 7});
  e.Keys({CtrlLetter('q'), Letter('t')});
  EXPECT_EQ(e.WholeText(), "Start . Next one.");
  // The ring holds the sentence without a trace of the display line breaks, which are not part of
  // the text.
  EXPECT_EQ(e.UndeleteRing().front().text, first.substr(6));
  e.HandleKey(CtrlLetter('u'));
  EXPECT_EQ(e.WholeText(), first + ". Next one.");
}

// The same deletion with more than 400 characters over many display lines, so a fixed limit on the
// ring's entries would show.
TEST(KeyScripts, ASentenceOfAnyLengthComesBackWhole) {
  TestEditor e(45);
  e.SetKeystrokeMap(0);
  std::string sentence;
  while (sentence.size() < 400) sentence += "words without a mark ";
  e.SetText("Go " + sentence + "end. Rest");
  e.SetCursor({0, 4});
  e.Keys({CtrlLetter('q'), Letter('t')});
  EXPECT_EQ(e.WholeText(), "Go . Rest");
  EXPECT_EQ(e.UndeleteRing().front().text, sentence + "end");
  e.HandleKey(CtrlLetter('u'));
  EXPECT_EQ(e.WholeText(), "Go " + sentence + "end. Rest");
}

TEST(KeyScripts, RecordedKeysPlayBackAsOneUndoStep) {
  TestEditor e;
  e.SetKeystrokeMap(2);
  e.SetText("x");
  // Ctrl-Shift-R starts the recording, and the same key ends it below.
  e.HandleKey(Ch('R', kCtrl | kShift));
  e.Type("ab");
  e.HandleKey(Vk(kVkLeft));
  e.HandleKey(Ch('R', kCtrl | kShift));
  EXPECT_EQ(e.WholeText(), "abx");
  e.HandleKey(Ch('P', kCtrl | kShift));
  // After the recording the cursor stands between a and b. Playback types "ab" there, giving a,
  // ab, bx, and then moves left.
  EXPECT_EQ(e.WholeText(), "aabbx");
  // A single undo takes back both played characters.
  e.HandleKey(CtrlLetter('z'));
  EXPECT_EQ(e.WholeText(), "abx");
}

TEST(KeyScripts, IncrementalSearchFindsAsTheAuthorTypes) {
  TestEditor e;
  e.SetKeystrokeMap(1);
  e.SetText("alpha beta\r\nbetter best");
  e.HandleKey(CtrlLetter('e'));
  EXPECT_TRUE(e.IncrementalSearchActive());
  e.Type("bet");
  // The cursor goes behind the match: "bet" starts at column 7 of the first line.
  EXPECT_EQ(e.Cursor(), (TextPos{0, 10}));
  EXPECT_EQ(e.Title(), "Search: bet");
  e.Type("t");
  // "bett" does not fit "beta", so the search moves on to "better" in the second line.
  EXPECT_EQ(e.Cursor(), (TextPos{1, 5}));
  // The shorter text also takes the cursor back to the earlier match in "beta", which is where the
  // X lands below.
  e.HandleKey(Vk(kVkBackspace));
  EXPECT_EQ(e.IncrementalSearchText(), "bet");
  e.HandleKey(Vk(kVkEsc));
  EXPECT_FALSE(e.IncrementalSearchActive());
  e.Type("X");  // typing again edits the text, behind the match
  EXPECT_EQ(e.WholeText(), "alpha betXa\r\nbetter best");
}

TEST(KeyScripts, ABlockGoesToAFileAndComesBack) {
  TempDir dir;
  TestEditor e;
  e.SetKeystrokeMap(0);
  e.SetText("first line\r\nsecond");
  e.SetBlock({0, 7}, {1, 4});
  // The answer to the file question that Ctrl-K W asks.
  e.files = {dir / "block.txt"};
  e.Keys({CtrlLetter('k'), Letter('w')});
  EXPECT_EQ(ReadFile(dir / "block.txt"), "line\r\nsec");
  e.SetCursor({1, 7});
  // The second entry, nullopt, is a cancelled dialog for the second Ctrl-K R.
  e.files = {dir / "block.txt", std::nullopt};
  e.Keys({CtrlLetter('k'), Letter('r')});
  EXPECT_EQ(e.WholeText(), "first line\r\nsecondline\r\nsec");
  // What was read in becomes the block, so it can be moved or deleted at once.
  EXPECT_EQ(e.BlockText(), "line\r\nsec");
  e.Keys({CtrlLetter('k'), Letter('r')});  // cancelled: nothing
  EXPECT_EQ(e.WholeText(), "first line\r\nsecondline\r\nsec");
}

TEST(KeyScripts, ColumnBlockCopy) {
  TestEditor e;
  e.SetKeystrokeMap(0);
  e.SetText("abcd\r\nefgh\r\nijkl");
  e.Keys({CtrlLetter('k'), Letter('n')});
  ASSERT_TRUE(e.ColumnBlockMode());
  e.SetCursor({0, 2});
  e.Keys({CtrlLetter('k'), Letter('b')});
  e.SetCursor({2, 4});
  e.Keys({CtrlLetter('k'), Letter('k')});
  // Columns 2 and 3 of each line, since the end column 4 is not included; the rows are joined by
  // line ends.
  EXPECT_EQ(e.BlockText(), "bc\r\nfg\r\njk");
  e.SetCursor({0, 5});
  e.Keys({CtrlLetter('k'), Letter('c')});
  // Each row of the column goes to the end of its own line instead of three new lines being
  // inserted at the cursor.
  EXPECT_EQ(e.WholeText(), "abcdbc\r\nefghfg\r\nijkljk");
  // Pasting a column outside column-block mode asks to switch.
  TestEditor p;
  p.SetKeystrokeMap(1);
  p.SetText("xy\r\nzw\r\nuv");
  p.answers = {true};
  p.SetColumnBlockMode(true);
  p.SetBlock({0, 1}, {2, 2});
  p.HandleKey(Vk(kVkInsert, kCtrl));
  // The column is in the clipboard by now, so the paste meets an editor in the ordinary mode and
  // has to ask.
  p.SetColumnBlockMode(false);
  p.SetCursor({0, 3});
  p.HandleKey(Vk(kVkInsert, kShift));
  ASSERT_EQ(p.questions.size(), 1u);
  EXPECT_TRUE(p.ColumnBlockMode());
  EXPECT_EQ(p.WholeText(), "xyx\r\nzwz\r\nuvu");
}

TEST(KeyScripts, UndoCountsStepsWithinTheLimit) {
  TestEditor e;
  e.SetText("");
  e.SetUndoLimit(3);
  e.Type("abcde");
  // Each typed character is a step of its own; with a limit of 3 the steps for a and b are
  // dropped.
  EXPECT_EQ(e.UndoCount(), 3);
  // Undo returns the number of steps it really took back, 3 and not the 5 asked for.
  EXPECT_EQ(e.Undo(5), 3);
  EXPECT_EQ(e.WholeText(), "ab");
  EXPECT_TRUE(e.Modified());  // the steps back to the saved text are gone
  EXPECT_EQ(e.RedoCount(), 3);
  e.Type("x");
  // Typing after an undo discards the steps that could have been redone.
  EXPECT_EQ(e.RedoCount(), 0);
  // Back to the saved text the modified flag clears again.
  e.SetModified(false);
  e.Type("yz");
  e.Undo(2);
  EXPECT_FALSE(e.Modified());
  e.SetUndoLimit(0);
  e.Type("q");
  EXPECT_EQ(e.UndoCount(), 0);
  // Without undo steps there is no way back to the saved text, but the change is still noted.
  EXPECT_TRUE(e.Modified());
}

TEST(KeyScripts, SearchTextsTakeTheControlCharacterNotation) {
  EXPECT_EQ(ConvertControlNotation("^Ia#065"), "\taA");
  // 999 is beyond a byte, and the last ^ has no letter after it, so both stay as typed.
  EXPECT_EQ(ConvertControlNotation("#999x^"), "#999x^");
  // Only the codes of a byte: 256 stays text instead of wrapping to 0.
  EXPECT_EQ(ConvertControlNotation("#255#256#000"), std::string("\xFF#256") + '\0');
  TestEditor e;
  e.SetText("one\ttwo A");
  SearchOptions find;
  find.text = "^Itwo #065";
  ASSERT_TRUE(e.Find(find));
  // The match becomes the block, so BlockText shows exactly what was found.
  EXPECT_EQ(e.BlockText(), "\ttwo A");
  find.text = "TWO";
  // Searching from the start of the text makes the case the sole reason for the miss, not the
  // cursor's place behind "two".
  find.fromCursor = false;
  find.ignoreCase = false;
  EXPECT_FALSE(e.Find(find));
}

TEST(KeyScripts, FindAndReplaceOverDisplayLines) {
  TestEditor e(45);
  e.SetText("The quick brown fox jumps over the lazy dog and the fox again");
  SearchOptions options;
  options.text = "lazy dog";
  ASSERT_TRUE(e.Find(options));
  EXPECT_EQ(e.BlockText(), "lazy dog");
  options.text = "fox";
  options.replacement = "cat";
  // The last match left the cursor behind the first "fox", so the replacement has to begin at the
  // start of the text to reach both.
  options.fromCursor = false;
  options.ask = false;
  options.all = true;
  EXPECT_EQ(e.Replace(options), 2);
  EXPECT_EQ(e.WholeText(), "The quick brown cat jumps over the lazy dog and the cat again");
  // All replacements together are one undo step.
  EXPECT_EQ(e.UndoCount(), 1);
}

TEST(KeyScripts, TheStatusLine) {
  StatusLineState state;
  state.cursor = {11, 5};
  state.modified = true;
  state.fileLine = 7;
  state.fileName = "/home/author/manual.txt";
  // The cursor's column comes first and its line is shown counted from 1: {11, 5} gives (5,12. The
  // * marks modified text.
  EXPECT_EQ(StatusLineTitle(state), "(5,12 *) Par 7 /home/author/manual.txt");
  state.german = true;
  state.readOnly = true;
  state.columnMode = true;
  EXPECT_EQ(StatusLineTitle(state), "(5,12 *) NUR LESEN!  Abs 7 SPALTE /home/author/manual.txt");
  state.fileName = "/home/author/a/very/long/path/to/the/manual.txt";
  const std::string shortened = StatusLineTitle(state);
  // Unshortened this would be 34 characters of status and a path of 47, 81 in all. Cut to 59, the
  // path keeps 25: its start, three dots and its end, so that the file name stays readable.
  EXPECT_EQ(shortened.size(), 59u);
  EXPECT_EQ(shortened.substr(shortened.size() - 10), "manual.txt");
  EXPECT_NE(shortened.find("/ho..."), std::string::npos);

  TestEditor e(45);
  e.SetFileName("x.txt");
  e.SetText("one\r\nThe quick brown fox jumps over the lazy dog again\r\nthree");
  e.SetCursor({2, 5});
  e.UpdateStatusLine(true);
  EXPECT_EQ(e.Title(), "(5,3) Par 2 x.txt");
}

TEST(KeyScripts, TabStopsOfTheNearestTbLine) {
  const char kIndent = static_cast<char>(kIndentChar);
  TestEditor e;
  e.SetText(".TB 4 8 12\r\n" + std::string(2, kIndent) + "text\r\n" + std::string(9, kIndent) + "more");
  e.AlignToTabStops(false, 1);
  // Two indentation characters put the text at column 3; the nearest stop is 4, which takes three.
  EXPECT_EQ(e.LineText(1), std::string(3, kIndent) + "text");
  e.AlignToTabStops(false, 2);
  // Column 10 is as far from stop 8 as from 12, and the text moves back to 8, behind seven
  // indentation characters.
  EXPECT_EQ(e.LineText(2), std::string(7, kIndent) + "more");
  // The title shows the tab line that was used.
  EXPECT_EQ(e.Title(), ".TB 4 8 12 ");
}

}  // namespace
