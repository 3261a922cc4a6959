// Loading and saving: text files in code page 850 and ISO 8859-1 give
// their bytes back unedited; WordStar documents convert both ways by the
// byte tables; failures are reported and lose nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include "editor/char_tables.h"
#include "editor/wordstar_file.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace editor_test;
namespace fs = std::filesystem;

// Checks that files survive loading and saving: the code page tables, plain text through a
// TestEditor, and WordStar documents through the import and export functions. The WordStar tests
// build input and expected output byte by byte with Bytes, which takes codes from 0 to 255 and may
// hold zero bytes, since it appends them one at a time. Import and Export below wrap the
// converters with the settings that most cases share; the last test goes through the editor's own
// load and save.
std::string Bytes(std::initializer_list<int> codes) {
  std::string bytes;
  for (int code : codes) bytes += static_cast<char>(code);
  return bytes;
}

// The same indentation character goes to both converters, so exported text can be compared with
// what was imported.
constexpr unsigned char kIndent = kIndentChar;

// Both directions are tried for all 256 codes. If two codes shared one target, a file loaded as
// ISO 8859-1 and saved again would lose bytes.
TEST(CodePages, TheConversionIsOneToOneBothWays) {
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    EXPECT_EQ(Cp850ToIso()[IsoToCp850()[byte]], byte) << code;
    EXPECT_EQ(IsoToCp850()[Cp850ToIso()[byte]], byte) << code;
  }
  EXPECT_EQ(IsoToCp850()[0xE4], 0x84);  // ä
  EXPECT_EQ(IsoToCp850()[0xDF], 0xE1);  // ß
  EXPECT_EQ(Cp850ToIso()['A'], 'A');
}

TEST(TextFiles, SavingALoadedFileUneditedGivesItsBytesBack) {
  TempDir dir;
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(QUILLO_TEST_DIR "/../../examples"))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  // Without this an empty or moved examples folder would go unnoticed, and the generated files
  // alone would pass.
  ASSERT_GE(files.size(), 3u);
  // A fixed seed gives the same files on each run, so a failure can be repeated.
  std::mt19937 random(5);
  for (int round = 0; round < 40; ++round) {
    std::string bytes;
    const char* ends[] = {"\r\n", "\n", "\r"};
    const std::size_t size = random() % 4000;
    // The rounds take the three line ends in turn. The random bytes can also be CR or LF, so most
    // files mix line ends, which must survive too.
    const char* end = ends[round % 3];
    while (bytes.size() < size) {
      // About one step in 30 adds a line end, which gives lines of varied length.
      if (random() % 30 == 0)
        bytes += end;
      else
        bytes += static_cast<char>(random() % 256);
    }
    files.push_back(dir.WriteFile("random" + std::to_string(round) + ".txt", bytes));
  }
  for (const std::string& file : files) {
    for (const bool iso : {false, true}) {
      SCOPED_TRACE(file + (iso ? " iso" : " 850"));
      const std::string original = ReadFile(file);
      TestEditor e;
      // The code page is set before loading because the bytes are converted as they are read.
      e.SetIsoCodePage(iso);
      ASSERT_TRUE(e.LoadFile(file).ok);
      // The copy is a file of its own, so the examples are not written to and the second code page
      // reads the same source.
      const std::string copy = dir / "copy.txt";
      ASSERT_TRUE(e.SaveFile(copy).ok);
      EXPECT_EQ(ReadFile(copy), original);
    }
  }
}

TEST(TextFiles, AFileWithBareLineFeedsIsEditedInParagraphsAndKeepsThem) {
  TempDir dir;
  const std::string file = dir.WriteFile("unix.txt", "one\ntwo\n");
  TestEditor e;
  ASSERT_TRUE(e.LoadFile(file).ok);
  // Two lines with their ends, and the empty line after the last line feed.
  EXPECT_EQ(e.LineCount(), 3);
  // Column 4 is just behind "two", so the new line opens after it.
  e.SetCursor({1, 4});
  e.HandleKey(Vk(kVkNewLine));
  e.Type("new");
  ASSERT_TRUE(e.SaveFile(file).ok);
  // The line end added by the key is written as a bare line feed, like those the file came with.
  EXPECT_EQ(ReadFile(file), "one\ntwo\nnew\n");
}

TEST(TextFiles, AFailedSaveIsReportedAndTheTextStaysModified) {
  TempDir dir;
  const std::string file = dir.WriteFile("keep/text.txt", "old");
  TestEditor e;
  ASSERT_TRUE(e.LoadFile(file).ok);
  e.Type("new ");
  // Removes the target's folder, so the save has nowhere to write even its temporary file.
  fs::remove_all(dir / "keep");
  const FileResult result = e.SaveFile(file);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_TRUE(e.Modified());
  // The typed text is still complete after the failure, so the author can save again, as the next
  // step does.
  EXPECT_EQ(e.WholeText(), "new old");
  // Written whole, through a temporary file beside it.
  fs::create_directories(dir / "keep");
  ASSERT_TRUE(e.SaveFile(file).ok);
  EXPECT_FALSE(e.Modified());
  EXPECT_EQ(ReadFile(file), "new old");
  // The folder holds one entry, so the temporary file does not stay behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "keep"), fs::directory_iterator()), 1);
}

// The load has to fail before it replaces the text; otherwise "kept" would be gone.
TEST(TextFiles, AFileThatCannotBeReadLeavesTheTextAsItWas) {
  TempDir dir;
  TestEditor e;
  e.SetText("kept");
  const FileResult result = e.LoadFile(dir / "missing.txt");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(e.WholeText(), "kept");
}

// --- WordStar documents ---

WordStarImport Import(const std::string& bytes) { return ImportWordStar(bytes, kIndent, false); }

TEST(WordStar, ImportByteTable) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  };
  // The import joins display lines into paragraphs: 8D 0A is a soft line end and becomes a blank,
  // while 0D 0A stays. With 1F in front, the soft end vanishes with the hyphen and the halves
  // join. A0 counts as indentation at the start of a paragraph, but is dropped after a soft end: x
  // 8D 0A A0 y gives "x y".
  const Case cases[] = {
      {"soft line end", "Hello" + Bytes({0x8D, 0x0A}) + "world" + Bytes({0x0D, 0x0A}), "Hello world\r\n"},
      {"extended character", Bytes({0x1B, 0x84, 0x1C}), Bytes({0x84})},
      {"section sign", Bytes({0x1B, 0x15, 0x1C}), Bytes({0xF5})},
      {"superscript two", Bytes({0x14, '2', 0x14}), Bytes({0xFD})},
      {"superscript three", Bytes({0x14, '3', 0x14}), Bytes({0xFC})},
      {"a dot, i and a digit lose the letter", ".i3 Heading", ".3 Heading"},
      {"soft hyphen at a soft line end", "Hyphen" + Bytes({0x1F, 0x8D, 0x0A}) + "ation is", "Hyphenation is"},
      {"soft spaces of a first line are indentation", Bytes({0xA0, 0xA0}) + "x" + Bytes({0x8D, 0x0A, 0xA0}) + "y",
       Bytes({kIndent, kIndent}) + "x y"},
      {"a zero byte is the index mark", Bytes({'a', 0, 'b'}), Bytes({'a', 0xAF, 'b'})},
      {"end-of-file marks are dropped", Bytes({'a', 0x1A}), "a"},
      {"blanks before a dot line's end become indentation", ".LI  " + Bytes({0x0D, 0x0A}),
       ".LI" + Bytes({kIndent, kIndent, 0x0D, 0x0A})},
      {"high bits of plain bytes are cleared", Bytes({'a' | 0x80}), "a"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Import(test.bytes).text, test.text);
  }
  // The removed hyphens are counted; the editor's message after loading a document gives this
  // number.
  EXPECT_EQ(Import("Hyphen" + Bytes({0x1F, 0x8D, 0x0A}) + "ation").softHyphens, 1);
}

// The callback tells the exporter which command a line holds. It needs this for right-margin
// lines, which change where the following paragraphs are broken.
std::string Export(const std::string& text) {
  return ExportWordStar(text, kIndent, [](std::string_view line) { return WrapCommandOf(line); });
}

TEST(WordStar, ExportByteTable) {
  struct Case {
    const char* name;
    std::string text;
    std::string bytes;
  };
  // Mostly the import table backwards: 84 is wrapped as 1B 84 1C, F5 becomes 1B 15 1C, and AF
  // becomes the zero byte. An indentation character is a soft space A0 in running text but a plain
  // blank in a dot line.
  const Case cases[] = {
      {"characters", Bytes({0xAF, 0xFD, 0xFC, 0xF0, 0xF5, 0x84}) + "\r\n",
       Bytes({0, 0x14, '2', 0x14, 0x14, '3', 0x14, 0x1F, 0x1B, 0x15, 0x1C, 0x1B, 0x84, 0x1C, 0x0D, 0x0A})},
      {"indentation: soft spaces, blanks in dot lines", Bytes({kIndent}) + "a\r\n.x" + Bytes({kIndent}) + "y",
       Bytes({0xA0, 'a', 0x0D, 0x0A, '.', 'x', ' ', 'y'})},
      {"a hard line loses its trailing blanks", "word  \r\n", "word\r\n"},
      {"the last paragraph without line end", "last", "last"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(Export(test.text), test.bytes);
  }
}

TEST(WordStar, ExportBreaksParagraphsAtTheMargin) {
  std::string paragraph;
  for (int i = 0; paragraph.size() < 100; ++i) paragraph += "word" + std::to_string(i) + " ";
  // The trailing blank has to go, because the export strips it from a hard line and the comparison
  // after the import would fail.
  paragraph.pop_back();
  const std::string bytes = Export(paragraph + "\r\n");
  const std::size_t soft = bytes.find("\x8D\n");
  ASSERT_NE(soft, std::string::npos);
  EXPECT_LE(soft, 79u);
  // The break keeps the blank in front of it. The import must not add a second one there, which
  // the comparison of the re-imported text proves.
  EXPECT_EQ(bytes[soft - 1], ' ');
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  EXPECT_EQ(Import(bytes).text, paragraph + "\r\n");
  // A right-margin line moves the margin; 20 and 300 are held to 35 and 250.
  for (const auto& [value, limit] : {std::pair{60, 61u}, std::pair{20, 36u}, std::pair{300, 251u}}) {
    std::string words;
    while (words.size() < 400) words += "abc ";
    const std::string out = Export(".RM " + std::to_string(value) + "\r\n" + words + "\r\n");
    // Measuring starts behind the .RM line, so the command's own length does not count.
    const std::size_t start = out.find("\r\n") + 2;
    const std::size_t end = out.find("\x8D\n", start);
    ASSERT_NE(end, std::string::npos) << value;
    // The limits are the margin plus one for the blank kept before the soft end: 60 allows 61.
    EXPECT_LE(end - start, limit) << value;
    // The words are four characters long with their blank, so a line that ends much earlier was
    // broken too soon.
    EXPECT_GT(end - start, limit - 6) << value;
  }
  // A dot-command line is never broken.
  const std::string command = ".LI " + std::string(200, 'k');
  // The command is 204 characters long, well beyond the margin at which the paragraph above was
  // broken.
  EXPECT_EQ(Export(command + "\r\n"), command + "\r\n");
}

TEST(WordStar, TabSequencesMayOutgrowTheDocument) {
  // Each tab sequence of 11 bytes (length 8, type 9, fill blank, width
  // 200) stands for 200 blanks.
  std::string bytes;
  // The length 8 fits the bytes from the type 9 up to and including the closing 1D.
  const std::string tab = Bytes({0x1D, 8, 0, 9, 0, 0, 0, 0, ' ', 200, 0x1D});
  for (int i = 0; i < 1000; ++i) bytes += tab + "x";
  const WordStarImport converted = ImportWordStar(bytes, kIndent, true);
  // 12,000 bytes of input become 201,000 characters, so the output must not be sized from the
  // input.
  EXPECT_EQ(converted.text.size(), 1000u * 201);
  EXPECT_EQ(std::count(converted.text.begin(), converted.text.end(), 'x'), 1000);
}

TEST(WordStar, RandomBytesConvertWithoutHarm) {
  std::mt19937 random(17);
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    const std::size_t size = random() % 3000;
    while (bytes.size() < size) {
      const unsigned roll = random() % 10;
      // One byte in ten is 1D, which opens a sequence, and one in ten is below 6, which makes
      // short lengths and zero bytes frequent. Pure chance would seldom reach the code that
      // handles damaged sequences.
      bytes += static_cast<char>(roll == 0 ? 0x1D : (roll == 1 ? (random() % 6) : random() % 256));
    }
    const WordStarImport converted = ImportWordStar(bytes, kIndent, round % 2 == 0);
    // A generous bound: a short tab sequence may grow to a couple of hundred blanks, but the text
    // must not run away.
    EXPECT_LE(converted.text.size(), bytes.size() * 260 + 1000);
    // The result is not compared; the export just has to cope with whatever the import produced.
    Export(converted.text);
  }
}

TEST(WordStar, ADocumentLoadsAndSavesThroughTheEditor) {
  TempDir dir;
  const std::string file = dir.WriteFile("letter.ws", "Dear " + Bytes({0x1B, 0x84, 0x1C}) + "x" + Bytes({0x0D, 0x0A}));
  TestEditor e;
  // Must be set before loading, since it decides whether the bytes are converted or taken as plain
  // text.
  e.wordStarDocument = true;
  ASSERT_TRUE(e.LoadFile(file).ok);
  EXPECT_EQ(e.WholeText(), "Dear " + Bytes({0x84}) + "x\r\n");
  ASSERT_TRUE(e.SaveFile(file).ok);
  // The saved bytes equal the original file, so this document survives the round trip unchanged.
  EXPECT_EQ(ReadFile(file), "Dear " + Bytes({0x1B, 0x84, 0x1C}) + "x\r\n");
  // The hyphen message.
  const std::string hyphens = dir.WriteFile("h.ws", "Hyphen" + Bytes({0x1F, 0x8D, 0x0A}) + "ation");
  ASSERT_TRUE(e.LoadFile(hyphens).ok);
  // One message in all: the first document has no soft hyphens and gave none.
  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_EQ(e.messages[0].first.substr(0, 23), "This WS file has got 1 ");
}

}  // namespace
