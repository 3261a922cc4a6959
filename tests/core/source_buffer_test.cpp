/*
 * Checks how source files become one buffer and how that buffer is then read and prepared. Loading
 * joins the listed files, records the first joined line of each, and leaves an empty buffer when
 * it has to stop; MapJoinedLine uses those records to turn a joined line back into a file and a
 * line of its own. The reader tests work directly on a buffer and its position. The marker tests
 * replace toggle characters in running text with unused high codes, which depends on the bytes in
 * the buffer and on the index and list characters, so these must be in place before SetUp runs.
 */
#include "core/source_buffer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

using Bytes = std::string;

// A core with its tables built and a recording reporter.
struct Fixture : TestCore {
  TempDir dir;

  // Writes the files and puts them in the source-file list; returns the names.
  std::vector<std::string> AddFiles(const std::vector<Bytes>& files) {
    // Names start again at f1.txt with each call, while the list grows. A second call in one test
    // overwrites the earlier files and needs the list cleared first.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < files.size(); ++i) {
      names.push_back(dir.WriteFile("f" + std::to_string(i + 1) + ".txt", files[i]));
      c.SourceFileList.push_back(SourceFileNode{0, names.back()});
    }
    return names;
  }
  // Runs as a job, so that a stop inside the loader comes back as an end code the test can
  // compare.
  std::int32_t Load() { return RunAsJob(c, [&] { LoadSourceFiles(c); }); }
};

struct JoinCase {
  const char* what;
  std::vector<Bytes> files;
  Bytes joined;
  std::vector<std::int32_t> firstLines;  // joined line of each file's first line
};

const std::vector<JoinCase>& JoinCases() {
  static const std::vector<JoinCase> cases = {
      {"end-of-file mark after the last line end", {"a\r\n\x1a", "b\r\n"}, "a\r\n\r\n\r\nb\r\n", {1, 4}},
      {"ends in CR LF: one empty line, no stray LF", {"a\r\n", "b"}, "a\r\n\r\nb", {1, 3}},
      {"no final line end: nothing lost", {"a", "b"}, "a\r\n\r\nb", {1, 3}},
      {"lone CR at the end", {"a\r", "b"}, "a\r\n\r\nb", {1, 3}},
      {"empty file first", {"", "b"}, "\r\n\r\nb", {1, 3}},
      {"three files ending in CR LF",
       {"a\r\nb\r\n", "c\r\n", "d"},
       "a\r\nb\r\n\r\nc\r\n\r\nd",
       {1, 4, 6}},
      {"three files: mark, no line end, CR LF",
       {"x\r\n\x1a", "y", "z\r\n"},
       "x\r\n\r\n\r\ny\r\n\r\nz\r\n",
       {1, 4, 6}},
      {"three files with LF line ends", {"a\nb\n", "c\n", "d\n"}, "a\r\nb\r\n\r\nc\r\n\r\nd\r\n", {1, 4, 6}},
      {"single file unchanged, last byte included", {"a\r\nb\r\n\x1a"}, "a\r\nb\r\n\x1a", {1}},
      {"single file, WordStar soft line end kept", {"a\x8d\nb\n"}, "a\x8d\nb\r\n", {1}},
  };
  return cases;
}

TEST(LoadSourceFiles, JoinsFilesExactly) {
  for (const auto& k : JoinCases()) {
    Fixture f;
    const auto names = f.AddFiles(k.files);
    ASSERT_EQ(f.Load(), kJobNormalEnd) << k.what;
    EXPECT_EQ(f.c.SourceBuffer.Bytes, k.joined) << k.what;
    EXPECT_EQ(f.c.SourceBuffer.Size(), k.joined.size()) << k.what;
    // Last is the index of the final byte. The joined texts here are never empty, so subtracting 1
    // can't wrap around.
    EXPECT_EQ(f.c.SourceBuffer.Last(), k.joined.size() - 1) << k.what;
    EXPECT_EQ(f.c.SourceLoaded, 1) << k.what;
    // Has to stop the test on a mismatch, because the loop below indexes the spans by file number.
    ASSERT_EQ(f.c.SourceFileSpans.size(), k.files.size()) << k.what;
    for (std::size_t i = 0; i < k.files.size(); ++i) {
      EXPECT_EQ(f.c.SourceFileSpans[i].FirstLine, k.firstLines[i]) << k.what << " file " << i;
      EXPECT_EQ(f.c.SourceFileSpans[i].FileName, names[i]) << k.what;
    }
  }
}

TEST(MapJoinedLine, GivesFileAndItsOwnLine) {
  Fixture f;
  const auto names = f.AddFiles({"a\r\nb\r\n", "c\r\n", "d\r\ne"});
  ASSERT_EQ(f.Load(), kJobNormalEnd);
  // Joined: a 1, b 2, empty 3 | c 4, empty 5 | d 6, e 7.
  const struct { std::int32_t joined; int file; std::int32_t line; } cases[] = {
      {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 1, 1}, {5, 1, 2}, {6, 2, 1}, {7, 2, 2}, {50, 2, 45}, {0, 0, 0},
  };
  for (const auto& k : cases) {
    const SourceLocation where = MapJoinedLine(f.c, k.joined);
    EXPECT_EQ(where.FileName, names[k.file]) << k.joined;
    EXPECT_EQ(where.Line, k.line) << k.joined;
  }
}

TEST(MapJoinedLine, ErrorListShowsFileAndLine) {
  Fixture f;
  const auto names = f.AddFiles({"a\r\n\x1a", "b\r\n"});
  ASSERT_EQ(f.Load(), kJobNormalEnd);
  f.c.LineNumber = 4;  // the "b" of the second file
  f.rep.ErrorAtLine("Fehler", "fault", kErrorAlways);
  ASSERT_EQ(f.rep.errorList.size(), 1u);
  EXPECT_EQ(f.rep.errorList[0].FileName, names[1]);
  EXPECT_EQ(f.rep.errorList[0].FileLine, 1);
  EXPECT_EQ(f.rep.errorList[0].JoinedLine, 4);
  EXPECT_EQ(f.rep.errorList[0].Display, names[1] + " line 1: fault");
}

// A name with one leading slash and no other is reported as an unknown parameter, but one with
// further slashes as a missing file. Two empty files count as empty too, although joining them
// would add line ends. Whatever the cause, the job ends once, and the core keeps no part of a file
// read before the stop.
TEST(LoadSourceFiles, StopsOnMissingOrEmptySources) {
  struct Case {
    std::vector<Bytes> files;  // written as f1.txt ...
    std::string listed;        // an extra, missing name ("" for none)
    std::int32_t language;
    std::string error;         // expected errors output or error list text
  } cases[] = {
      {{"a"}, "nothere.txt", 0, "Source file \"nothere.txt\" not found or open."},
      {{"a"}, "nothere.txt", 1, "Quelldatei \"nothere.txt\" nicht gefunden oder schon ge\x94" "ffnet."},
      {{}, "/nosuchswitch", 0, "Parameter \"/nosuchswitch\" does not exist."},
      {{}, "/nosuchswitch", 1, "Parameter \"/nosuchswitch\" nicht bekannt."},
      {{}, "/no/such/dir/x.txt", 0, "Source file \"/no/such/dir/x.txt\" not found or open."},
      {{""}, "", 0, "line 1: source file is empty!"},
      {{"", ""}, "", 1, "Zeile 1: Quelldatei ist leer!"},
  };
  for (const auto& k : cases) {
    Fixture f;
    f.c.IniSettings.Language = k.language;
    f.AddFiles(k.files);
    if (!k.listed.empty()) f.c.SourceFileList.push_back(SourceFileNode{0, k.listed});
    EXPECT_EQ(f.Load(), kJobMissingInput) << k.error;
    EXPECT_TRUE(f.rep.ErrorsContain(k.error)) << f.rep.AllErrors();
    EXPECT_EQ(f.rep.jobEnds, std::vector<std::int32_t>{kJobMissingInput});
    EXPECT_EQ(f.c.SourceLoaded, 0);
    EXPECT_TRUE(f.c.SourceBuffer.Bytes.empty());
    // The open mode must be back at its usual value after a stop, or later opens would use the one
    // left behind.
    EXPECT_EQ(f.c.FileOpenMode, kOpenReadWriteDenyNone);
  }
}

// The listed name differs from the stored one in its separators and in the case of both the
// directory and the file.
TEST(LoadSourceFiles, FindsNamesWithOtherSeparatorsAndLetterCase) {
  Fixture f;
  f.dir.WriteFile("Sub/Doc.TXT", "x\n");
  f.c.SourceFileList.push_back(SourceFileNode{0, f.dir.Path() + "\\sub\\doc.txt"});
  ASSERT_EQ(f.Load(), kJobNormalEnd) << f.rep.AllErrors();
  EXPECT_EQ(f.c.SourceBuffer.Bytes, "x\r\n");
}

TEST(LoadSourceFiles, ReplacesTheBufferOfTheLastLoad) {
  Fixture f;
  f.AddFiles({"first"});
  ASSERT_EQ(f.Load(), kJobNormalEnd);
  f.c.SourceFileList.clear();
  f.AddFiles({"second\r\n"});
  ASSERT_EQ(f.Load(), kJobNormalEnd);
  EXPECT_EQ(f.c.SourceBuffer.Bytes, "second\r\n");
  FreeSourceBuffer(f.c);
  EXPECT_EQ(f.c.SourceLoaded, 0);
  // A freed buffer reads as being at its end, so a reader started on it stops at once.
  EXPECT_TRUE(AtSourceEnd(f.c));
}

// Switches after the name are left out of the search. The path has slashes of its own, so the name
// can't simply be cut at the first one. A directory doesn't count as an existing file.
TEST(FileExistsSize, TestsTheNameBeforeItsSwitches) {
  Fixture f;
  const std::string name = f.dir.WriteFile("Prog.exe", "12345");
  struct Case { std::string name; bool exists; std::int64_t size; } cases[] = {
      {name, true, 5},
      {name + " /a /b", true, 5},
      {f.dir / "prog.EXE", true, 5},
      {f.dir / "missing", false, 0},
      {f.dir.Path(), false, 0},  // a directory
  };
  for (const auto& k : cases) {
    // Clears the 5 left by an earlier case, which would otherwise show up as the size of a missing
    // file.
    f.c.LastFileSize = 0;
    EXPECT_EQ(FileExistsSize(f.c, k.name), k.exists) << k.name;
    EXPECT_EQ(f.c.LastFileSize, k.size) << k.name;
    EXPECT_EQ(f.c.FileOpenMode, kOpenReadWriteDenyNone);
  }
  SetReadOnlyMode(f.c, true);
  EXPECT_EQ(f.c.FileOpenMode, kOpenReadOnlyDenyWrite);
}

// Reading past the end gives 0 and leaves ReadPos at 2, so repeated calls can't run away from the
// buffer. CharAt gives 0 for an index outside it, including the -1 that a look behind the first
// character produces.
TEST(Reader, PrimitivesStayInsideTheBuffer) {
  Core c;
  c.SourceBuffer.Bytes = "ab";
  c.SourceLoaded = 1;
  c.LineNumber = 9;
  c.LastErrorLine = 3;
  ResetReader(c);
  EXPECT_EQ(c.SourceBuffer.ReadPos, 0u);
  EXPECT_EQ(c.LineNumber, 1);
  EXPECT_EQ(c.LastErrorLine, -100);
  EXPECT_EQ(PeekChar(c), 'a');
  EXPECT_EQ(PeekSourceChar(c), 'a');
  char ch = 0;
  GetChar(c, ch);
  EXPECT_EQ(ch, 'a');
  GetChar(c, ch);
  EXPECT_EQ(ch, 'b');
  EXPECT_TRUE(AtSourceEnd(c));
  GetChar(c, ch);
  EXPECT_EQ(ch, 0);
  EXPECT_EQ(c.SourceBuffer.ReadPos, 2u);
  EXPECT_EQ(PeekChar(c), 0);
  EXPECT_EQ(CharAt(c, 1), 'b');
  EXPECT_EQ(CharAt(c, 2), 0);
  EXPECT_EQ(CharAt(c, static_cast<SourcePos>(-1)), 0);
}

TEST(Reader, RestoreGivesBackTheSavedPosition) {
  Core c;
  c.SourceBuffer.Bytes = "abcdef";
  c.SourceBuffer.ReadPos = 3;
  c.CurChar = 'c';
  c.PrevChar = 'b';
  c.PrevPrevChar = 'a';
  c.BlankLineRun = 2;
  c.LineNumber = 7;
  ReaderState saved;
  SaveReaderState(c, saved);
  char ch;
  // Moves ReadPos from 3 to 4; the lines after it spoil the other saved fields, so that each check
  // below depends on the restore.
  GetChar(c, ch);
  c.CurChar = c.PrevChar = c.PrevPrevChar = 'x';
  c.BlankLineRun = 0;
  c.LineNumber = 1;
  c.LastErrorLine = 5;
  RestoreReaderState(c, saved);
  EXPECT_EQ(c.SourceBuffer.ReadPos, 3u);
  EXPECT_EQ(c.CurChar, 'c');
  EXPECT_EQ(c.PrevChar, 'b');
  EXPECT_EQ(c.PrevPrevChar, 'a');
  EXPECT_EQ(c.BlankLineRun, 2);
  EXPECT_EQ(c.LineNumber, 7);
  EXPECT_EQ(c.LastErrorLine, 5);  // not part of the state
}

// --- markers ---------------------------------------------------------------

// Toggle order: alternate, italic, bold, underline, red, cyan, blue, strike,
// big, small, subscript, superscript.
constexpr const char* kToggles = "~*#_$&%|{}^`";

// Puts the bytes straight into the buffer without loading a file, so no line end is converted or
// added. A test may still change the settings between construction and SetUp, which is when the
// codes are chosen.
struct MarkerFixture : TestCore {
  explicit MarkerFixture(const Bytes& buffer) {
    c.IniSettings.Toggles = kToggles;
    c.IniSettings.ListChars = "-";
    c.IniSettings.PrintedListChars = "o";
    c.IniSettings.IndexChar = '@';
    c.SourceBuffer.Bytes = buffer;
    c.SourceLoaded = 1;
  }
  std::int32_t SetUp() { return RunAsJob(c, [&] { SetUpToggleMarkers(c); }); }
};

// A toggle becomes its marker, except on a line that starts with a dot, where it stays. A doubled
// toggle becomes the character and a zero byte, so the text keeps its length and positions don't
// shift; that case needs an explicit length of 6, as the zero would end the string early. The
// final byte is left alone, which is why "*a*" keeps its second star.
TEST(RemapToggleChars, RewritesTogglesOfRunningText) {
  // With no high code in use the markers are 0xFF (alternate), 0xFE (italic),
  // 0xFD (bold) ...
  const struct { const char* what; Bytes in, out; } cases[] = {
      {"toggles around a word", "a*b*c\r\n", "a\xFE" "b\xFE" "c\r\n"},
      {"alternate and bold", "~x~ #y#.\r\n", "\xFFx\xFF \xFDy\xFD.\r\n"},
      {"doubled toggle stands for itself", "a##b\r\n", Bytes("a#\0b\r\n", 6)},
      {"dot line on the first line keeps its toggles", ".IF *x*\r\n*y*\r\n", ".IF *x*\r\n\xFEy\xFE\r\n"},
      {"dot line later", "a*\r\n.TI *t*\r\nb\r\n", "a\xFE\r\n.TI *t*\r\nb\r\n"},
      {"last byte is not examined", "*a*", "\xFE" "a*"},
      {"toggle after a line end", "a\r\n*b*\r\n", "a\r\n\xFE" "b\xFE\r\n"},
      {"dot line after a soft line end", "a\x8D\n.TI *t*\r\n*b*", "a\x8D\n.TI *t*\r\n\xFE" "b*"},
      {"line feed as the last byte", "*a*\r\n", "\xFE" "a\xFE\r\n"},
      {"dot line as the last line", "*a*\r\n.*", "\xFE" "a\xFE\r\n.*"},
      {"other characters stay", "abc\x84-o@\r\n", "abc\x84-o@\r\n"},
  };
  for (const auto& k : cases) {
    MarkerFixture f(k.in);
    ASSERT_EQ(f.SetUp(), kJobNormalEnd) << k.what;
    EXPECT_EQ(f.c.SourceBuffer.Bytes, k.out) << k.what;
  }
}

TEST(RemapToggleChars, TakesTheHighestFreeCodes) {
  // 0xFF occurs in the buffer, 0xFE is the index character, 0xFD a list
  // character: the alternate toggle gets 0xFC.
  MarkerFixture f("x\xFF~y~\r\n");
  f.c.IniSettings.IndexChar = '\xFE';
  f.c.IniSettings.ListChars = "\xFD";
  // The last item of the second row, so a pass over the labels that ends too early would miss it.
  f.c.FirstLastLineItems[1][14].Label = "a*b*";
  ASSERT_EQ(f.SetUp(), kJobNormalEnd);
  const Bytes expected = "\xFC\xFB\xFA\xF9\xF8\xF7\xF6\xF5\xF4\xF3\xF2\xF1";
  EXPECT_EQ(f.c.MarkerString, expected);
  EXPECT_EQ(f.c.SourceBuffer.Bytes, "x\xFF\xFCy\xFC\r\n");
  for (int i = 0; i < 12; ++i) {
    // The markers follow the order of the toggle string: the first toggle gets 0xFC, the second
    // 0xFB, down to 0xF1 for the twelfth.
    EXPECT_EQ(f.c.ToggleMarkerTable[Code(kToggles[i])], expected[i]) << i;
    EXPECT_EQ(f.c.MarkerSet[Code(expected[i])], 1) << i;
  }
  EXPECT_EQ(f.c.ToggleMarkerTable[Code('a')], 'a');
  // 0xFF is ordinary text in this buffer and must not be taken for a marker.
  EXPECT_EQ(f.c.MarkerSet[0xFF], 0);
  EXPECT_EQ(f.c.FirstLastLineItems[1][14].Label, "a\xFB" "b\xFB");
}

// With the WordStar format on, no codes are replaced: the toggles themselves serve as markers, so
// the set and the table have to hold them unchanged.
TEST(RemapToggleChars, WordStarSourceKeepsItsToggles) {
  MarkerFixture f("a*b*\r\n");
  f.c.IniSettings.WordStarFormat = 1;
  ASSERT_EQ(f.SetUp(), kJobNormalEnd);
  EXPECT_EQ(f.c.SourceBuffer.Bytes, "a*b*\r\n");
  EXPECT_EQ(f.c.MarkerString, kToggles);
  EXPECT_EQ(f.c.MarkerSet[Code('*')], 1);
  EXPECT_EQ(f.c.ToggleMarkerTable[Code('*')], '*');
}

// There are 128 codes from 128 to 255. Using 116 leaves exactly the 12 needed, and using 117
// leaves 11 and stops the job. The fixture's index and list characters lie below 128 and take none
// of them.
TEST(RemapToggleChars, StopsWhenTwelveCodesAreNotFree) {
  const struct { int used; std::int32_t language; std::int32_t code; const char* error; } cases[] = {
      {116, 0, kJobNormalEnd, ""},
      {117, 0, kJobNotSupported,
       "It's not allowed to use all chars between #128 and #255 in running text because 12 free chars "
       "are used internally"},
      {128, 1, kJobNotSupported,
       "Es d\x81rfen nicht alle Zeichen zwischen #128 und #255 im Flie\xE1text verwendet werden, da intern 12 "
       "freie Sonderzeichen ben\x94tigt werden"},
  };
  for (const auto& k : cases) {
    Bytes buffer;
    for (int i = 0; i < k.used; ++i) buffer += static_cast<char>(128 + i);
    buffer += "\r\n";
    MarkerFixture f(buffer);
    f.c.IniSettings.Language = k.language;
    EXPECT_EQ(f.SetUp(), k.code) << k.used;
    if (k.code == kJobNotSupported) {
      EXPECT_EQ(f.rep.errors, std::vector<std::string>{k.error});
      EXPECT_EQ(f.rep.jobEnds, std::vector<std::int32_t>{kJobNotSupported});
    } else {
      EXPECT_TRUE(f.rep.errors.empty());
    }
  }
}

}  // namespace
