// The spelling list: the forms words are stored in, the order the file is
// written in, lists read and imported, one list for two windows, and what
// the editor does with it (marking, absorbing, the next unknown word).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/editor/editor_test_support.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace editor_test;
namespace fs = std::filesystem;

// An editor window's text with its spelling list file, its word endings and
// a count of its repaints.
class SpellingEditor : public TestEditor {
 public:
  // The editor keeps the address of the list and uses it in later calls, so the list has to
  // outlive the editor; the tests declare it first. Several editors may be given the same list.
  SpellingEditor(SpellingDictionary& list, std::string file, std::string endings = {})
      : TestEditor(120), file_(std::move(file)), endings_(std::move(endings)) {
    SetSpellingDictionary(&list);
  }
  int repaints = 0;
  // The answer of the file choice when importing; without a value no file is chosen.
  std::optional<std::string> importFile;

 protected:
  std::string FWOERTERBUCH_DATEINAME() const override { return file_; }
  std::string FWORTENDUNGEN() const override { return endings_; }
  std::optional<std::string> ChooseDictionaryFile() override { return importFile; }
  void Repaint() override { ++repaints; }

 private:
  std::string file_;
  std::string endings_;
};

// Binary mode keeps CR LF and bare LF as given. The stream is a temporary, so the file is closed
// and complete when the function returns.
void Write(const fs::path& path, std::string_view bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Gives one mark for each character of the line, "^" where the background is that of an unknown
// word, so an expected string can be laid under the text column by column.
std::string MarkedRuns(SpellingEditor& e, int line) {
  std::vector<ColourPair> pairs;
  e.ColourLine(line, 1, e.LineLength(line), pairs);
  std::string marks;
  for (const ColourPair& pair : pairs) marks += pair.back == kColourUnknownWord ? '^' : ' ';
  return marks;
}

struct FormCase {
  const char* endings;
  const char* word;
  const char* form;
};

// Each ending is tried once, in the order of the list: with "s en" the word "Hausens" loses "s",
// then "en", and becomes "haus"; with "en s" only "s" comes off, as "en" was tried too early. An
// ending stays when fewer than three letters would be left: "Tuben" gives "tub", but "Teen" stays
// "teen".
TEST(SpellingForms, WordsAreStoredSmallAtTheirStartAndWithoutTheirEndings) {
  // Only the first letter is made small, so "HAUS" becomes "hAUS"; this covers letters outside
  // ASCII too, as \x8E turns into \x84. The literals before "bung" are split because "b" would
  // otherwise be read as part of the hex escape.
  const FormCase cases[] = {
      {"en", "Haus", "haus"},      {"en", "haus", "haus"},        {"en", "Hausen", "haus"},
      {"en", "Ten", "ten"},        {"en", "Teen", "teen"},          {"s en", "Hausens", "haus"},      {"en", "Tuben", "tub"},
      {"en s", "Hausens", "hausen"}, {"  e   n  ", "Bahne", "bah"}, {"", "HAUS", "hAUS"},
      {"en", "\x8Epfel", "\x84pfel"}, {"", "\x9A" "bung", "\x81" "bung"},
  };
  for (const FormCase& c : cases) {
    SpellingDictionary list;
    list.SetEndings(c.endings);
    EXPECT_EQ(list.NormalWordForm(c.word), c.form) << c.endings << " / " << c.word;
  }
}

// The text holds 41 endings. The long one is cut from 80 to 70 characters and takes index 0, so
// "e0" has index 1 and the thirtieth and last one kept is "e28".
TEST(SpellingForms, AtMostThirtyEndingsOfSeventyCharacters) {
  SpellingDictionary list;
  std::string endings(80, 'x');
  for (int i = 0; i < 40; ++i) endings += " e" + std::to_string(i);
  list.SetEndings(endings);
  ASSERT_EQ(list.Endings().size(), 30u);
  EXPECT_EQ(list.Endings()[0], std::string(70, 'x'));
  EXPECT_EQ(list.Endings()[29], "e28");
}

TEST(SpellingForms, BucketsAndWordLengths) {
  EXPECT_EQ(SpellBucket("ab"), kShortWordBucket);
  // The first and third bytes choose the bucket: 'a' is 97 and 'c' is 99, which gives 1 * 16 + 3 =
  // 19. The next case needs the bytes taken as unsigned, since a signed \xFF would give a negative
  // remainder.
  EXPECT_EQ(SpellBucket("abc"), ('a' % 16) * 16 + 'c' % 16);
  EXPECT_EQ(SpellBucket("\xFF" "x\x10"), 15 * 16 + 0);
  SpellingDictionary list;
  EXPECT_TRUE(list.IsKnownWord("x")) << "a word of one letter is never looked up";
  EXPECT_FALSE(list.IsKnownWord("xy"));
  EXPECT_TRUE(list.AddWord("xy"));
  EXPECT_TRUE(list.IsKnownWord("Xy"));
  // AddWord tells whether the word was new, so adding it a second time returns false.
  EXPECT_FALSE(list.AddWord("xy"));
  // A span is a start counted from 0 and a length. The digit, the blank and the hyphen end a word,
  // while the bytes \xE1 and \x84 count as letters.
  EXPECT_EQ(SplitIntoWords("Ab1c d\xE1\x84 -e"), (std::vector<WordSpan>{{0, 2}, {3, 1}, {5, 3}, {10, 1}}));
}

TEST(SpellingFile, IsWrittenBucketByBucketInTheOrderTheWordsCame) {
  TempDir temp;
  const fs::path dir(temp.Path());
  SpellingDictionary list;
  for (const char* word : {"zebra", "ab", "apple", "zulu", "cd", "axe", "gone"}) list.AddWord(word);
  list.RemoveWord("gone");
  // Buckets: "apple" and "axe" 16+0 and 16+5, "ab" and "cd" 170, "zebra"
  // and "zulu" 10*16+2 and 10*16+12.
  const std::string expected = "apple\r\naxe\r\nzebra\r\nab\r\ncd\r\nzulu\r\n";
  EXPECT_EQ(list.FileText(), expected);
  // Neither folder exists yet, so Save has to create both.
  const fs::path file = dir / "new" / "folder" / "words.dic";
  ASSERT_TRUE(list.Save(file.string()).ok());
  EXPECT_EQ(ReadFile(file.string()), expected);
  EXPECT_FALSE(list.Modified());

  // Read back: every line as it stands, the last without its line end too.
  Write(file, "one\r\ntwo\nthree");
  // Loading replaces what the list held: the six words from before are gone and the count is 3. A
  // bare LF ends a line as well as CR LF.
  ASSERT_TRUE(list.Load(file.string()).ok());
  EXPECT_EQ(list.WordCount(), 3u);
  EXPECT_TRUE(list.WordInDictionary("three"));
  EXPECT_FALSE(list.Modified());
  EXPECT_TRUE(list.Loaded());
}

TEST(SpellingFile, AFailedWriteKeepsTheWordsToBeWrittenAndIsReported) {
  TempDir temp;
  const fs::path dir(temp.Path());
  // A plain file stands where the path needs a folder, so the write fails whatever rights the user
  // has.
  Write(dir / "plain", "x");
  SpellingDictionary list;
  SpellingEditor e(list, (dir / "plain" / "words.dic").string());
  e.answers = {true};
  e.EnableSpellChecking();
  LoadMarked(e, "learnt words");
  e.AbsorbWords(false);
  e.SaveSpellDictionary();
  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_NE(e.messages[0].first.find("cannot be written"), std::string::npos) << e.messages[0].first;
  // Checking goes off although the write failed, but the flag stays set, so the words still count
  // as unsaved and a later save can write them.
  EXPECT_TRUE(list.Modified());
  EXPECT_FALSE(e.SpellCheckingOn());
}

TEST(SpellingFile, AMissingListIsOfferedAndNoLeavesCheckingOff) {
  TempDir temp;
  const fs::path dir(temp.Path());
  SpellingDictionary list;
  SpellingEditor e(list, (dir / "words.dic").string());
  e.EnableSpellChecking();
  // No answer is queued here, which counts as no.
  ASSERT_EQ(e.questions.size(), 1u);
  EXPECT_EQ(e.questions[0], "Spell checking file not found. Create a new one?");
  EXPECT_FALSE(e.SpellCheckingOn());
  e.answers = {true};
  e.EnableSpellChecking();
  EXPECT_TRUE(e.SpellCheckingOn());
  // Nothing learnt: nothing written.
  e.SaveSpellDictionary();
  EXPECT_FALSE(fs::exists(dir / "words.dic"));
}

TEST(SpellingFile, ImportingAddsTheWordsTheListLacks) {
  TempDir temp;
  const fs::path dir(temp.Path());
  Write(dir / "words.dic", "alpha\r\nbeta\r\n");
  Write(dir / "other.dct", "alpha\r\ngamma\r\ndelta\r\n");
  SpellingDictionary list;
  SpellingEditor e(list, (dir / "words.dic").string());
  e.importFile = (dir / "other.dct").string();
  // Switching on reads words.dic first, so the count is taken against its words: "alpha" is there
  // already, "gamma" and "delta" are new.
  e.ImportDctDictionary();
  EXPECT_TRUE(e.SpellCheckingOn()) << "importing switches checking on";
  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_EQ(e.messages[0], (std::pair<std::string, int>{"2 new words found.", 2}));
  e.ImportDctDictionary();
  EXPECT_EQ(e.messages[1].first, "0 new words found.");
  e.importFile = (dir / "missing.dct").string();
  e.german = true;
  e.ImportDctDictionary();
  EXPECT_EQ(e.messages[2], (std::pair<std::string, int>{"W\x94rterbuchdatei nicht gefunden!", 1}));
  e.SaveSpellDictionary();
  // "delta" is in bucket 76 and "gamma" in 125, so they change places from the imported file.
  EXPECT_EQ(ReadFile((dir / "words.dic").string()), "alpha\r\nbeta\r\ndelta\r\ngamma\r\n");
}

TEST(SpellingWindows, TwoWindowsShareOneListAndOneModifiedFlag) {
  TempDir temp;
  const fs::path dir(temp.Path());
  const std::string file = (dir / "words.dic").string();
  Write(file, "known\r\n");
  SpellingDictionary list;
  SpellingEditor first(list, file);
  SpellingEditor second(list, file);
  LoadMarked(first, "Zebras graze");
  LoadMarked(second, "zebras graze and known things");
  first.EnableSpellChecking();
  first.AbsorbWords(false);
  // The second window switches checking on: the words learnt in the first stay.
  second.EnableSpellChecking();
  // The list is already loaded, so the second window uses it as it is; reading the file again
  // would lose the words not yet saved.
  EXPECT_TRUE(list.IsKnownWord("zebras"));
  EXPECT_TRUE(list.IsKnownWord("graze"));
  EXPECT_TRUE(list.IsKnownWord("known"));
  // The first window to switch off writes for both.
  first.SaveSpellDictionary();
  // Buckets 113, 162 and 191.
  EXPECT_EQ(ReadFile(file), "graze\r\nzebras\r\nknown\r\n");
  EXPECT_FALSE(list.Modified());
  // The save by the first window cleared the flag, and new words set it again. "and" goes to
  // bucket 20 and "things" to 73, both before "graze" in 113.
  second.AbsorbWords(false);
  second.SaveSpellDictionary();
  EXPECT_EQ(ReadFile(file), "and\r\nthings\r\ngraze\r\nzebras\r\nknown\r\n");
  // A window that switches on later reads the file.
  SpellingDictionary elsewhere;
  // A separate list shares no words in memory, so what it knows can come only from the file.
  SpellingEditor third(elsewhere, file);
  third.EnableSpellChecking();
  EXPECT_TRUE(elsewhere.IsKnownWord("things"));
}

TEST(SpellingWindows, ARemovedWordIsGoneFromTheFileWhenCheckingIsSwitchedOff) {
  TempDir temp;
  const fs::path dir(temp.Path());
  const std::string file = (dir / "words.dic").string();
  Write(file, "keep\r\ndrop\r\nstay\r\n");
  SpellingDictionary list;
  SpellingEditor e(list, file);
  // The bar marks the cursor, here inside "drop"; the word around it is the one removed.
  LoadMarked(e, "we d|rop it");
  e.EnableSpellChecking();
  e.RemoveDictionaryWord();
  EXPECT_FALSE(list.IsKnownWord("drop"));
  e.RunProgramKey(Prefixed(kPrefixQ, 'l'));
  EXPECT_FALSE(e.SpellCheckingOn());
  // The whole file is written anew in bucket order, so "stay" in 49 now comes before "keep" in
  // 181.
  EXPECT_EQ(ReadFile(file), "stay\r\nkeep\r\n");
}

TEST(SpellingWindows, DotCommandsAreNeitherAbsorbedNorSearchedNorMarked) {
  TempDir temp;
  const fs::path dir(temp.Path());
  SpellingDictionary list;
  SpellingEditor e(list, (dir / "words.dic").string());
  e.answers = {true};
  e.SetColouring(ColouringSettings{});
  LoadMarked(e, ".TI Titleword here\n..comment wordz\nplain text\n.1\nHeadingx\nlast|");
  e.EnableSpellChecking();
  e.AbsorbWords(false);
  EXPECT_FALSE(list.IsKnownWord("titleword"));
  EXPECT_FALSE(list.IsKnownWord("wordz"));
  EXPECT_TRUE(list.IsKnownWord("plain"));
  EXPECT_TRUE(list.IsKnownWord("headingx"));
  // Absorbing made these two words known. Taking them out again leaves one unknown word on each of
  // two text lines, for the marks and the search below.
  list.RemoveWord("headingx");
  list.RemoveWord("text");
  // The cursor's line, being typed, waits for a pause of two seconds.
  for (int tick = 0; tick < kRecolourTicks; ++tick) e.TIMER();
  EXPECT_EQ(MarkedRuns(e, 0), std::string(18, ' '));
  EXPECT_EQ(MarkedRuns(e, 1), std::string(15, ' '));
  EXPECT_EQ(MarkedRuns(e, 2), "      ^^^^");
  EXPECT_EQ(MarkedRuns(e, 4), "^^^^^^^^");
  // The next unknown word from the start.
  e.SetCursor({0, 1});
  // The search passes "Titleword" and "wordz", though the list lacks both, and stops at "text" in
  // column 7.
  EXPECT_TRUE(e.FindNextMissingWord());
  EXPECT_EQ(e.Cursor(), (TextPos{2, 7}));
  e.RunCommand(EditorCommand::FindAgain);
  EXPECT_EQ(e.Cursor(), (TextPos{4, 1}));
  // The search does not start again from the top, where "text" is still unknown.
  e.RunCommand(EditorCommand::FindAgain);
  EXPECT_EQ(e.Cursor(), (TextPos{4, 1})) << "none further: the cursor stays";
}

TEST(SpellingWindows, TheLineBeingTypedIsMarkedOnceTypingPauses) {
  TempDir temp;
  const fs::path dir(temp.Path());
  SpellingDictionary list;
  SpellingEditor e(list, (dir / "words.dic").string());
  e.answers = {true};
  LoadMarked(e, "known\n|");
  e.EnableSpellChecking();
  list.AddWord("known");
  e.Type("qwrt known");
  EXPECT_EQ(MarkedRuns(e, 1), std::string(10, ' '));
  EXPECT_TRUE(e.RecolourPending());
  // One tick short of the pause, so the next TIMER call is the one that has to repaint. The
  // repaints are counted from here because typing may have caused some already.
  for (int tick = 0; tick < kRecolourTicks - 1; ++tick) e.TIMER();
  EXPECT_TRUE(e.RecolourPending()) << "no repaint before the pause";
  const int repaints = e.repaints;
  e.TIMER();
  EXPECT_GT(e.repaints, repaints);
  EXPECT_FALSE(e.RecolourPending());
  EXPECT_EQ(MarkedRuns(e, 1), "^^^^      ");
  // Other lines are marked at once.
  e.SetCursor({0, 1});
  e.Type("x");
  EXPECT_EQ(MarkedRuns(e, 1), "^^^^      ");
}

TEST(SpellingWindows, AbsorbingUpToTheCursorNeedsCheckingOn) {
  TempDir temp;
  const fs::path dir(temp.Path());
  SpellingDictionary list;
  SpellingEditor e(list, (dir / "words.dic").string());
  LoadMarked(e, "first words\nsecond| line\nthird line");
  e.RunProgramKey(Prefixed(kPrefixQ, 'o'));
  // With checking off the key neither learns words nor offers to create the missing file.
  EXPECT_EQ(list.WordCount(), 0u);
  EXPECT_TRUE(e.questions.empty());
  e.answers = {true};
  e.EnableSpellChecking();
  e.RunProgramKey(Prefixed(kPrefixQ, 'o'));
  // The cursor stands before "line", yet the word is learnt: absorbing takes the whole line of the
  // cursor and stops before the next one.
  EXPECT_TRUE(list.IsKnownWord("line"));
  EXPECT_TRUE(list.IsKnownWord("second"));
  EXPECT_FALSE(list.IsKnownWord("third"));
}

}  // namespace
