/*
 * Drives the source reader, and the code that stands on it, over small sources and compares the
 * results with values worked out by hand. A Fixture puts bytes straight into the source buffer,
 * while the tests of joined files write temporary files and load them as a job. Helpers then run a
 * pass: start it, read one character at a time until the source ends, and at a dot line take the
 * code, then the argument, then the rest of the line. Reader position, line number, condition
 * state and counters all live in the one Core of the fixture, so the order of these calls decides
 * what a test sees. Later tests cover conditions, numbering, text copied from a position, and
 * random or cut-off bytes.
 */
#include "parser/scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/code_pages.h"
#include "core/core_state.h"
#include "core/startup.h"
#include "generator/run_state.h"
#include "tests/support/targets.h"
#include "tests/support/test_core.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::string;

// Holds one Core with its recorded messages and errors. A fixture made from a buffer is ready for
// ReadSourceChar at once; one made without needs SetBuffer or LoadSourceFiles first.
struct Fixture : TestCore {
  Fixture() = default;
  explicit Fixture(const Bytes& buffer) { SetBuffer(buffer); }

  void SetBuffer(const Bytes& buffer) {
    // The bytes must be in place and marked as loaded before the pass starts, because the pass
    // then reads from this buffer without going through LoadSourceFiles.
    c.SourceBuffer.Bytes = buffer;
    c.SourceLoaded = 1;
    StartSourcePass(c);
  }
  void Define(std::vector<std::string> words) {
    // The count is raised before the store, so DefineCount ends as the index of the last word.
    // Repeated calls append, and together they must not exceed kDefinePlaces words.
    for (auto& w : words) c.DefineList[++c.DefineCount] = w;
  }
};

// What a pass sees: every character with its line and blank-line run.
struct Seen {
  char ch;
  std::int32_t line;
  Byte blankRun;
  // Memberwise comparison lets a test compare two whole readings at once, so a wrong line or blank
  // run fails just like a wrong character.
  bool operator==(const Seen&) const = default;
};

// Starts the pass anew, so it can be called again on the same fixture and a test may change
// settings after the buffer was set.
std::vector<Seen> ReadAll(Core& c) {
  std::vector<Seen> seen;
  StartSourcePass(c);
  while (!AtSourceEnd(c)) {
    ReadSourceChar(c);
    // The state is copied after the read, so a line end is recorded with the blank-line run it has
    // just produced.
    seen.push_back({c.CurChar, c.LineNumber, c.BlankLineRun});
  }
  return seen;
}

// The characters only.
Bytes Chars(Core& c) {
  Bytes out;
  for (const auto& s : ReadAll(c)) out += s.ch;
  return out;
}

// The dot lines a pass recognises: code, argument and line.
struct DotLine {
  std::string code;
  std::string argument;
  std::int32_t line;
  bool operator==(const DotLine&) const = default;
};

// Lists the dot lines without acting on them: an .IF changes no condition here, so dot lines
// inside a false branch are listed too.
std::vector<DotLine> DotLines(Core& c) {
  std::vector<DotLine> lines;
  StartSourcePass(c);
  while (!AtSourceEnd(c)) {
    ReadSourceChar(c);
    if (!AtDotCommandLine(c)) continue;
    // Kept before code and argument are read, since LineNumber moves on with the reader and could
    // belong to the next line by the time the entry is stored.
    const std::int32_t line = c.LineNumber;
    const std::string code = ReadCommandCode(c);
    ReadCommandArgument(c);
    lines.push_back({code, c.CommandArgument, line});
    SkipRestOfLine(c);
  }
  return lines;
}

// --- line ends and the joined layout ---------------------------------------

TEST(ReadSourceChar, LfSourceReadsLikeCrLfSource) {
  // Eleven lines, with two empty ones as 5 and 6. The code is two characters in upper case
  // whatever follows, so .END splits into EN and D, and ..note into .N and ote.
  const Bytes crlf =
      ".TI Title\r\n.1 First\r\nSome text\r\nmore text.\r\n\r\n\r\n.IF html\r\nx\r\n.END\r\n..note\r\nlast";
  Bytes lf;
  for (char ch : crlf)
    if (ch != '\r') lf += ch;
  // Soft returns change the blank-line runs, so both settings are tried; the line numbers and dot
  // lines expected below are the same for both.
  for (Byte soft : {0, 1}) {
    Fixture a, b;
    TempDir dir;
    a.c.IniSettings.SoftReturns = b.c.IniSettings.SoftReturns = soft;
    a.c.SourceFileList.push_back({0, dir.WriteFile("crlf.txt", crlf)});
    b.c.SourceFileList.push_back({0, dir.WriteFile("lf.txt", lf)});
    ASSERT_EQ(RunAsJob(a.c, [&] { LoadSourceFiles(a.c); }), kJobNormalEnd);
    ASSERT_EQ(RunAsJob(b.c, [&] { LoadSourceFiles(b.c); }), kJobNormalEnd);
    // The loaded buffers already agree byte for byte, so loading brings both kinds of line end to
    // one form before the reader sees them.
    EXPECT_EQ(a.c.SourceBuffer.Bytes, b.c.SourceBuffer.Bytes);
    const auto seen = ReadAll(a.c);
    EXPECT_EQ(seen, ReadAll(b.c));
    EXPECT_EQ(seen.back().line, 11);
    // A line end reaches a pass as a single carriage return; the line feed is taken along with it
    // and must never show up as a character of its own.
    for (const auto& s : seen) EXPECT_NE(s.ch, '\n');
    const auto dots = DotLines(a.c);
    EXPECT_EQ(dots, DotLines(b.c));
    const std::vector<DotLine> expected = {
        {"TI", "Title", 1}, {"1 ", "First", 2}, {"IF", "html", 7}, {"EN", "D", 9}, {".N", "ote", 10}};
    EXPECT_EQ(dots, expected);
  }
}

TEST(ReadSourceChar, JoinedFilesKeepTheirLineNumbers) {
  // Each case: the files, and the joined line of the first letter of each file.
  const struct { std::vector<Bytes> files; std::vector<std::int32_t> lines; } cases[] = {
      {{"a\r\n\x1a", "b\r\n"}, {1, 4}},
      {{"a\r\n", "b"}, {1, 3}},
      {{"a", "b"}, {1, 3}},
      {{"a\nx\n", "b\n", "c"}, {1, 4, 6}},
      {{"a\r\n\r\n\x1a", "b", "c\r\n\x1a"}, {1, 5, 7}},
  };
  for (const auto& k : cases) {
    Fixture f;
    TempDir dir;
    for (std::size_t i = 0; i < k.files.size(); ++i)
      f.c.SourceFileList.push_back({0, dir.WriteFile("f" + std::to_string(i) + ".txt", k.files[i])});
    ASSERT_EQ(RunAsJob(f.c, [&] { LoadSourceFiles(f.c); }), kJobNormalEnd);
    std::vector<std::int32_t> lines;
    const auto seen = ReadAll(f.c);
    for (const auto& s : seen) {
      if (s.ch == 'a' || s.ch == 'b' || s.ch == 'c') lines.push_back(s.line);
      EXPECT_NE(s.ch, '\n') << "stray line feed read as a character";
    }
    EXPECT_EQ(lines, k.lines);
    for (std::size_t i = 0; i < k.files.size(); ++i) {
      const SourceLocation where = MapJoinedLine(f.c, k.lines[i]);
      EXPECT_EQ(where.FileName, f.c.SourceFileList[i].FileName);
      EXPECT_EQ(where.Line, 1);
    }
  }
}

TEST(ReadSourceChar, CountsBlankLines) {
  // Without soft returns each line end adds one and text in between does not reset the run, hence
  // 1, 2, 3. With them, a line end after plain text gives 0, and an empty line lifts the run from
  // 0 straight to 2.
  const struct { Byte soft; Bytes text; std::vector<Byte> runs; } cases[] = {
      // The run after each line end.
      {0, "abc\r\ndef.\r\n\r\nx", {1, 2, 3}},
      {1, "abc\r\ndef\r\nx", {0, 0}},     // soft line ends
      {1, "end.\r\nx", {1}},              // a sentence ends the paragraph
      {1, "abc\r\n\r\nx", {0, 2}},        // an empty line makes at least 2
  };
  for (const auto& k : cases) {
    Fixture f(k.text);
    f.c.IniSettings.SoftReturns = k.soft;
    std::vector<Byte> runs;
    for (const auto& s : ReadAll(f.c))
      if (s.ch == '\r') runs.push_back(s.blankRun);
    EXPECT_EQ(runs, k.runs) << k.text;
  }
  Fixture f("end.\r\n\r\nx");
  f.c.IniSettings.SoftReturns = 1;
  const auto seen = ReadAll(f.c);
  // Index 5 is the second line end: four characters of "end." come first, then the line end after
  // the full stop at index 4.
  EXPECT_GE(seen[5].blankRun, 2);
  // Every sentence end keeps the line end, any other character joins the lines.
  for (const char end : std::string_view(".!?:;\xE3,a-)\x84", 11)) {
    // The character under test stands directly before the line end, since that is the one that
    // decides between a paragraph end (run 1) and joined lines (run 0).
    Fixture g(Bytes("end") + end + "\r\nx");
    g.c.IniSettings.SoftReturns = 1;
    std::vector<Byte> runs;
    for (const auto& s : ReadAll(g.c))
      if (s.ch == '\r') runs.push_back(s.blankRun);
    const bool endsSentence = std::string_view(".!?:;\xE3").find(end) != std::string_view::npos;
    EXPECT_EQ(runs, std::vector<Byte>{Byte(endsSentence ? 1 : 0)}) << Code(end);
  }
}

TEST(ReadSourceChar, LoneCrSwallowsTheNextCharacter) {
  // The reader takes a carriage return as the first half of a pair and drops the byte after it
  // unseen, whatever it is. Here that costs the b.
  Fixture f("a\rbc");
  EXPECT_EQ(Chars(f.c), "a\rc");
}

TEST(ReadSourceChar, ShowsEveryTenthLine) {
  Bytes text;
  for (int i = 0; i < 25; ++i) text += "x\r\n";
  Fixture f(text);
  f.c.ShowLineCount = 1;
  ReadAll(f.c);
  // 25 line ends give two reports, at 10 and 20; the remaining five lines show nothing.
  EXPECT_EQ(f.rep.AllMessages(), "10 20 ");
}

TEST(ReadSourceChar, DecodesWordStar4) {
  const struct { const char* what; Bytes in; Bytes out; std::int32_t lastLine; } cases[] = {
      {"embedded command", Bytes("x\x1D\x05\x00" "12345\x05\x00\x1Dy", 13), "xy", 1},
      {"embedded character command", Bytes("x\x1D\x12\x00" "ab\x12\x00\x1Dy", 10), "x\x01y", 1},
      {"two commands in a row", Bytes("\x1D\x05\x00\x05\x00\x1D\x1D\x07\x07\x07\x07\x1Dz", 13), "z", 1},
      {"escaped high character", "a\x1B\x84\x1C" "b", "a\x84" "b", 1},
      {"escape with bit 7", "\x9B\x99\x1C", "\x99", 1},
      {"soft line end", "ab\x8D\n\xA0\xA0" "cd", "abcd", 1},
      {"soft line end then escape", "a\x8D\n\x1B\x81\x1C" "b", "a\x81" "b", 1},
      {"hard line end", "a\r\nb", "a\rb", 2},
      {"bit 7 cleared", "\xE1\xF3", "as", 1},
      {"hard space and 0x0F", "a\xA0" "b\x0F" "c", "a\x1C" "b c", 1},
  };
  for (const auto& k : cases) {
    Fixture f(k.in);
    f.c.IniSettings.WordStarFormat = 1;
    f.c.HardSpaceChar = 0x1C;
    const auto seen = ReadAll(f.c);
    Bytes out;
    for (const auto& s : seen) out += s.ch;
    EXPECT_EQ(out, k.out) << k.what;
    EXPECT_EQ(seen.back().line, k.lastLine) << k.what;
  }
  Fixture f("a\xA0" "b");
  f.c.IniSettings.WordStarFormat = 1;
  f.c.HardSpaceChar = 0x1C;
  // The same hard space now reads as a plain blank instead of HardSpaceChar.
  f.c.HardSpaceAsBlank = 1;
  EXPECT_EQ(Chars(f.c), "a b");
}

TEST(ReadSourceChar, TracesCharacters) {
  Fixture f("ab\r\ncd");
  f.c.TraceChars = 1;
  f.c.DebugLevel = 2;
  ReadAll(f.c);
  EXPECT_EQ(f.rep.messages, std::vector<std::string>{""});
  EXPECT_EQ(f.rep.AllMessages(), "\ncd");
  Fixture g("ab");
  // Tracing is on here as well, but with DebugMain set a prescan stays silent.
  g.c.TraceChars = g.c.DebugMain = g.c.Prescan = 1;
  ReadAll(g.c);
  EXPECT_EQ(g.rep.AllMessages(), "");
}

// --- dot lines and arguments ------------------------------------------------

TEST(ReadCommandArgument, DropsLeadingBlanksAndTheLineEnd) {
  // Only blanks before the argument go. Those after the l of .url lie inside it, because the code
  // ends after two characters, and the blank before the line end is kept too. The code of .1 is a
  // single character, as the line ends there.
  Fixture f(".url   http://x.org/a b \r\nnext\r\n.1\r\nHeading\r\n.\r\n.2 Second\r\n");
  const std::vector<DotLine> expected = {
      {"UR", "l   http://x.org/a b ", 1},
      {"1", "", 3},
      {"", "", 5},       // a lone dot takes nothing of the next line
      {"2 ", "Second", 6},
  };
  EXPECT_EQ(DotLines(f.c), expected);
}

TEST(ReadCommandArgument, StopsTheJobWhenTheLineIsTooLong) {
  // 253 characters are the longest argument accepted; one more ends the job with a source error
  // and a single message.
  for (int length : {253, 254}) {
    Fixture f(".TI " + Bytes(static_cast<std::size_t>(length), 'x') + "\r\nrest");
    const auto code = RunAsJob(f.c, [&] { DotLines(f.c); });
    if (length == 253) {
      EXPECT_EQ(code, kJobNormalEnd);
      EXPECT_EQ(f.c.CommandArgument.size(), 253u);
    } else {
      EXPECT_EQ(code, kJobSourceError);
      ASSERT_EQ(f.rep.errorList.size(), 1u);
      EXPECT_EQ(f.rep.errorList[0].Text, "dot command exceeds line");
    }
  }
}

// --- conditions -------------------------------------------------------------

TEST(EvaluateIfCondition, WordsAndOperators) {
  // At most three words count: a word, an operator and a word, or "not" and a word. Operators come
  // in English, German and symbol form. Two words without "not" are a syntax error, yet "html and"
  // is true: the missing third word is empty and equals an unused, empty place in the define list.
  const struct { const char* text; bool result; bool syntaxError; } cases[] = {
      {"html", true, false},           {"ipf", false, false},
      {"not html", false, false},      {"not ipf", true, false},
      {"html and os2", true, false},   {"html und ipf", false, false},
      {"os2 undzugleich html", true, false}, {"html & os2", true, false},
      {"ipf && html", false, false},   {"ipf or html", true, false},
      {"ipf oder html", true, false},  {"ipf | rtf", false, false},
      {"html || ipf", true, false},    {"html and", true, false},
      {"html os2", false, true},       {"html xor os2", false, true},
      {"", false, true},               {"   ", false, true},
      {"html and os2 and ipf", true, false},  // further words are ignored
      {"HTML", false, false},          // the caller lower-cases
  };
  for (const auto& k : cases) {
    Fixture f;
    f.Define({"html", "os2"});
    EXPECT_EQ(EvaluateIfCondition(f.c, k.text), k.result) << k.text;
    EXPECT_EQ(f.rep.errorList.size(), k.syntaxError ? 1u : 0u) << k.text;
    if (k.syntaxError) {
      EXPECT_EQ(f.rep.errorList[0].Text, "wrong syntax in .IF condition");
    }
  }
}

TEST(EvaluateIfCondition, EmptyThirdWordMatchesAFreePlace) {
  Fixture f;
  std::vector<std::string> words;
  // With every place filled no empty one is left to match, so "w1 and" turns false. That w20 is
  // found shows that the search reaches beyond the first few places.
  for (int i = 1; i <= kDefinePlaces; ++i) words.push_back("w" + std::to_string(i));
  f.Define(words);
  EXPECT_FALSE(EvaluateIfCondition(f.c, "w1 and"));
  EXPECT_TRUE(EvaluateIfCondition(f.c, "w20"));
}

// Runs a pass over the source that keeps the text of true branches; the
// heading and link passes read the argument from the source, the output pass
// collects the whole line after the dot first.
Bytes ConditionalText(Fixture& f, bool outputPass) {
  Bytes kept;
  StartSourcePass(f.c);
  while (!AtSourceEnd(f.c)) {
    ReadSourceChar(f.c);
    if (AtDotCommandLine(f.c)) {
      if (outputPass) {
        // The argument is gathered without the dot and the line end, so the code is its first two
        // characters. Clearing comes first because characters are appended.
        f.c.CommandArgument.clear();
        while (!AtSourceEnd(f.c)) {
          ReadSourceChar(f.c);
          if (f.c.CurChar == '\r') break;
          f.c.CommandArgument += f.c.CurChar;
        }
        // The last parameter tells the handler that the line is already in CommandArgument; with
        // true it would read on in the source and lose the next line.
        HandleConditionalCommand(f.c, UpperCaseStr(f.c.CommandArgument.substr(0, 2)), false);
      } else {
        const std::string code = ReadCommandCode(f.c);
        HandleConditionalCommand(f.c, code, true);
        // Needed only on this side: the output form above has read up to and including the line
        // end.
        SkipRestOfLine(f.c);
      }
      continue;
    }
    // Line ends are left out, so the expected texts are just the letters of the true branches.
    if (f.c.ConditionTrue && f.c.CurChar != '\r') kept += f.c.CurChar;
  }
  return kept;
}

TEST(HandleConditionalCommand, EveryPassTakesTheSameBranches) {
  // Conditions do not nest: a second .IF reports the open one and replaces it, which is why B is
  // kept. .ELSE just flips the state, even without an .IF, so the first one drops A and the second
  // lets B through. A syntax error counts as false until .END, and that drops A in the last case.
  const struct { const char* source; const char* kept; std::vector<std::string> errors; } cases[] = {
      {".IF HTML\r\nA\r\n.ELSE\r\nB\r\n.END\r\nC", "AC", {}},
      {".if not html\r\nA\r\n.else\r\nB\r\n.end\r\nC", "BC", {}},
      {".IFhtml\r\nA\r\n.END\r\n", "A", {}},
      {".IF   ipf oder html\r\nA\r\n.END\r\n", "A", {}},
      {".IF ipf\r\nA\r\n.IF html\r\nB\r\n.END\r\nC", "BC", {"last .IF-condition not closed with .END"}},
      {"A\r\n.END\r\nB", "AB", {".END located without beginning .IF-condition"}},
      {".ELSE\r\nA\r\n.ELSE\r\nB", "B", {}},
      {".IF html ipf\r\nA\r\n.END\r\nB", "B", {"wrong syntax in .IF condition"}},
  };
  for (const auto& k : cases) {
    for (bool outputPass : {false, true}) {
      Fixture f(k.source);
      f.Define({"html"});
      EXPECT_EQ(ConditionalText(f, outputPass), k.kept) << k.source << (outputPass ? " output" : " prescan");
      EXPECT_EQ(f.rep.ErrorTexts(), k.errors) << k.source;
      // Whatever the source did, the state must be true again at the end, or later text would be
      // lost.
      EXPECT_EQ(f.c.ConditionTrue, 1) << k.source;
    }
  }
}

TEST(HandleConditionalCommand, OtherCodesAreNotRead) {
  Fixture f(".TI x\r\n");
  ReadSourceChar(f.c);
  const std::string code = ReadCommandCode(f.c);
  // A refused code must leave the reader in place, since the caller still has to read the argument
  // of .TI itself.
  const SourcePos at = f.c.SourceBuffer.ReadPos;
  EXPECT_FALSE(HandleConditionalCommand(f.c, code, true));
  EXPECT_EQ(f.c.SourceBuffer.ReadPos, at);
}

// --- .NR and .HD ------------------------------------------------------------

TEST(HandleConditionalCommand, CounterRequests) {
  // Up to nine digits are accepted: 999999999 passes, 1000000000 is refused like a missing number
  // and leaves the counter at 0. Without the HTML target the line still counts as handled, but
  // neither the number nor a bad argument has an effect.
  const struct { Byte html; bool readArgument; const char* line; std::uint32_t nr, hd; const char* error; } cases[] = {
      {1, true, ".NR 5", 5, 0, ""},
      {1, false, ".NR  12 ", 12, 0, ""},
      {1, true, ".HD7", 0, 7, ""},
      {1, false, ".HD 7", 0, 7, ""},
      {1, true, ".NR x", 0, 0, "number behind .NR missing"},
      {1, false, ".HD", 0, 0, "number behind .HD missing"},
      // The counters are not bound to 16 bits.
      {1, true, ".NR 70000", 70000, 0, ""},
      {1, true, ".HD 999999999", 0, 999999999, ""},
      {1, true, ".HD 1000000000", 0, 0, "number behind .HD missing"},
      {1, true, ".HD -3", 0, 0, "number behind .HD missing"},
      {0, true, ".NR 5", 0, 0, ""},
      {0, true, ".HD x", 0, 0, ""},
  };
  for (const auto& k : cases) {
    Fixture f(Bytes(k.line) + "\r\n");
    f.c.TargetFlags.TargetHtml = k.html;
    // Takes the dot; ReadCommandCode starts with the character after it.
    ReadSourceChar(f.c);
    std::string code;
    if (k.readArgument) {
      code = ReadCommandCode(f.c);
    } else {
      // Builds what the output pass would have collected: the line without its dot, with the code
      // still at the front.
      f.c.CommandArgument = Bytes(k.line).substr(1);
      code = UpperCaseStr(f.c.CommandArgument.substr(0, 2));
    }
    EXPECT_TRUE(HandleConditionalCommand(f.c, code, k.readArgument)) << k.line;
    EXPECT_EQ(f.c.PendingNr, k.nr) << k.line;
    EXPECT_EQ(f.c.PendingHd, k.hd) << k.line;
    if (*k.error) {
      ASSERT_EQ(f.rep.errorList.size(), 1u) << k.line;
      EXPECT_EQ(f.rep.errorList[0].Text, k.error);
    } else {
      EXPECT_TRUE(f.rep.errorList.empty()) << k.line;
    }
  }
}

TEST(CounterOverrides, HeadingNumbers) {
  Fixture f;
  f.c.LineNumber = 40;
  // Six headings, then ".HD 3" before the seventh: too low.
  for (int i = 0; i < 6; ++i) OnHeadingNumbering(f.c, 2);
  // Six headings brought the counter to 6, so the next one is due as 7. The request for 3 lies
  // below that: the heading gets 7, a warning appears, and the list keeps 3 as the requested
  // number.
  f.c.PendingHd = 3;
  OnHeadingNumbering(f.c, 2);
  EXPECT_EQ(f.c.HeadingCounter, 7);
  EXPECT_EQ(f.rep.errors, std::vector<std::string>{"Warning: .HD3 value too low"});
  // ".HD 20" before the eighth.
  f.c.PendingHd = 20;
  f.c.LineNumber = 50;
  // Due as 8, but 20 is higher and is taken. The request is used up by this heading, so PendingHd
  // is 0 afterwards and later headings count on from 20.
  OnHeadingNumbering(f.c, 1);
  EXPECT_EQ(f.c.HeadingCounter, 20);
  EXPECT_EQ(f.c.PendingHd, 0);
  ASSERT_EQ(f.c.CounterOverrideList.size(), 2u);
  const CounterOverride& low = f.c.CounterOverrideList[0];
  EXPECT_EQ(low.Expected, 7);
  EXPECT_EQ(low.Actual, 7);
  EXPECT_EQ(low.Requested, 3);
  EXPECT_EQ(low.Line, 40);
  EXPECT_EQ(low.Kind, kHeadingNumberOverride);
  const CounterOverride& high = f.c.CounterOverrideList[1];
  EXPECT_EQ(high.Expected, 8);
  EXPECT_EQ(high.Actual, 20);
  EXPECT_EQ(high.Requested, 20);
  EXPECT_EQ(high.Line, 50);
}

TEST(CounterOverrides, PageNumbersAndPrescan) {
  for (Byte prescan : {0, 1}) {
    Fixture f;
    f.c.Prescan = prescan;
    f.c.IniSettings.Language = 1;
    // Without a request the page is left alone; unlike the heading counter it does not advance by
    // itself here.
    ApplyPageNumberOverride(f.c);
    EXPECT_EQ(f.c.CurrentPage, 0);
    f.c.PendingNr = 10;
    ApplyPageNumberOverride(f.c);
    EXPECT_EQ(f.c.CurrentPage, 10);
    // Page 11 is due after 10, so a request for 4 is too low. The page still moves on to 11 and
    // the request is cleared.
    f.c.PendingNr = 4;
    ApplyPageNumberOverride(f.c);
    EXPECT_EQ(f.c.CurrentPage, 11);
    EXPECT_EQ(f.c.PendingNr, 0);
    // A prescan reaches the same page numbers but records and reports nothing; otherwise the same
    // warning would come again in the output pass.
    if (prescan) {
      EXPECT_TRUE(f.c.CounterOverrideList.empty());
      EXPECT_TRUE(f.rep.errors.empty());
    } else {
      ASSERT_EQ(f.c.CounterOverrideList.size(), 2u);
      EXPECT_EQ(f.c.CounterOverrideList[0].Expected, 1);
      EXPECT_EQ(f.c.CounterOverrideList[0].Actual, 10);
      EXPECT_EQ(f.c.CounterOverrideList[0].Kind, kPageNumberOverride);
      EXPECT_EQ(f.c.CounterOverrideList[1].Expected, 11);
      EXPECT_EQ(f.c.CounterOverrideList[1].Actual, 11);
      EXPECT_EQ(f.c.CounterOverrideList[1].Requested, 4);
      EXPECT_EQ(f.rep.errors, std::vector<std::string>{"Warnung: .NR4 nicht hoch genug gesetzt"});
    }
  }
}

TEST(CounterOverrides, PassesAgreeOnHeadingNumbers) {
  // The same source read as the heading pass (prescan) and as the output pass.
  const Bytes source = ".1 A\r\n.HD 5\r\n.2 B\r\n.IF ipf\r\n.1 C\r\n.END\r\n.1 D\r\n";
  std::vector<std::vector<std::uint16_t>> numbers;
  for (Byte prescan : {1, 0}) {
    Fixture f(source);
    // .HD is ignored without the HTML target, and B would then be 2 instead of 5.
    f.c.TargetFlags.TargetHtml = 1;
    f.c.Prescan = prescan;
    std::vector<std::uint16_t> seen;
    while (!AtSourceEnd(f.c)) {
      ReadSourceChar(f.c);
      if (!AtDotCommandLine(f.c)) continue;
      const std::string code = ReadCommandCode(f.c);
      // Headings in a false branch must not be counted: C is passed over because ipf is not
      // defined, so D gets 6. The first character can be tested even for an empty code, as a
      // std::string yields a zero character there.
      if (f.c.ConditionTrue && code[0] >= '1' && code[0] <= '6') {
        OnHeadingNumbering(f.c, code[0] - '0');
        seen.push_back(f.c.HeadingCounter);
      } else {
        HandleConditionalCommand(f.c, code, true);
      }
      SkipRestOfLine(f.c);
    }
    numbers.push_back(seen);
  }
  EXPECT_EQ(numbers[0], (std::vector<std::uint16_t>{1, 5, 6}));
  EXPECT_EQ(numbers[0], numbers[1]);
}

TEST(OnHeadingNumbering, FrameSplitState) {
  Fixture f;
  OnHeadingNumbering(f.c, 1);
  // The pending split becomes active at the next heading and remembers its level, 2. A deeper
  // heading (3) stays inside the split; one of the same level ends it.
  f.c.SplitPending = 1;
  OnHeadingNumbering(f.c, 2);
  EXPECT_EQ(f.c.SplitActive, 1);
  EXPECT_EQ(f.c.SplitBaseLevel, 2);
  EXPECT_EQ(f.c.SplitPage, 6);
  f.c.SplitPending = 0;
  OnHeadingNumbering(f.c, 3);
  EXPECT_EQ(f.c.SplitActive, 1);
  OnHeadingNumbering(f.c, 2);
  EXPECT_EQ(f.c.SplitActive, 0);
  f.c.PendingNr = 4;
  // Clears requests not yet used along with the counter, so that they cannot reach into the next
  // pass.
  ResetNumberingState(f.c);
  EXPECT_EQ(f.c.HeadingCounter, 0);
  EXPECT_EQ(f.c.PendingNr, 0);
  EXPECT_EQ(f.c.SplitActive, 0);
}

// --- paragraph text at a position ------------------------------------------

TEST(ReadSourceLineAt, ReadsTheParagraphAndLeavesTheReader) {
  // Position 4 is the first byte after ".1" and its line end. With soft returns lines are joined
  // by a blank until a sentence ends or a dot line comes, which leaves the trailing blank in
  // "Second ". Longer text is cut at 254 characters.
  const struct { Byte soft; Bytes source; SourcePos at; Bytes text; } cases[] = {
      {0, ".1\r\nHeading one\r\nnext line\r\n", 4, "Heading one"},
      {1, ".1\r\nHeading\r\ngoes on.\r\nnext\r\n", 4, "Heading goes on."},
      {1, "x\r\nlast", 3, "last"},
      {1, ".2\r\nSecond\r\n.ID help\r\n\r\nText.\r\n", 4, "Second "},
      {0, ".1\r\n" + Bytes(300, 'h') + "\r\n", 4, Bytes(254, 'h')},
  };
  for (const auto& k : cases) {
    Fixture f(k.source);
    f.c.IniSettings.SoftReturns = k.soft;
    // Moves the reader off its start, so the comparison below would notice a reader that was reset
    // instead of put back.
    ReadSourceChar(f.c);
    ReaderState before;
    SaveReaderState(f.c, before);
    EXPECT_EQ(ReadSourceLineAt(f.c, k.at), k.text);
    ReaderState after;
    SaveReaderState(f.c, after);
    EXPECT_EQ(after.ReadPos, before.ReadPos);
    EXPECT_EQ(after.LineNumber, before.LineNumber);
    EXPECT_EQ(after.CurChar, before.CurChar);
    EXPECT_EQ(after.PrevChar, before.PrevChar);
    EXPECT_EQ(after.BlankLineRun, before.BlankLineRun);
  }
}

TEST(CopySourceTextAt, WritesEachFormOfTheText) {
  const Bytes heading = "He said \"it's\" \x84" "rger, and more and more and more and more words\r\nnext\r\n";
  // The limit cuts at 51 characters even inside a word: the fourth "and more" is left as "an".
  // dropQuotes removes double and single quotes alike. Only the Iso form with IsoCodepage off
  // changes 0x84, to 0xE4; the Source form passes it through.
  const struct { bool limit; SourceTextForm form; bool dropQuotes; Byte iso; Bytes written; } cases[] = {
      {false, SourceTextForm::Iso, false, 1, heading.substr(0, heading.find('\r'))},
      {false, SourceTextForm::Iso, true, 1, "He said its \x84" "rger, and more and more and more and more words"},
      {true, SourceTextForm::Iso, false, 1, heading.substr(0, 51)},
      {false, SourceTextForm::Iso, false, 0, "He said \"it's\" \xE4" "rger, and more and more and more and more words"},
      {false, SourceTextForm::Source, false, 0, heading.substr(0, heading.find('\r'))},
  };
  // A doubled toggle leaves the byte 0 after the toggle character: raw text
  // writes nothing for it.
  {
    Fixture f(Bytes("a#\0b\r\n", 6));
    tOutputFile out;
    out.CreateInMemory();
    CopySourceTextAt(f.c, out, 0, false, SourceTextForm::Iso, false);
    EXPECT_EQ(out.Contents(), "a#b");
  }
  for (const auto& k : cases) {
    Fixture f(heading);
    f.c.IniSettings.IsoCodepage = k.iso;
    tOutputFile out;
    out.CreateInMemory();
    CopySourceTextAt(f.c, out, 0, k.limit, k.form, k.dropQuotes);
    EXPECT_EQ(out.Contents(), k.written);
    EXPECT_EQ(f.c.SourceBuffer.ReadPos, 0u);
  }
}

// A heading with a toggle (underline), a font change (the alternate font) and an
// umlaut: only the running form carries markup; no plain form carries a
// marker byte, in any target.
TEST(CopySourceTextAt, PlainFormsLeaveTheTogglesOut) {
  const char underline = '\xB2';
  const char alternate = '\xB3';
  // Starts with a Bytes object so that the plus signs append characters; a bare literal plus a
  // char would be pointer arithmetic.
  const Bytes heading = Bytes("The ") + underline + "Save" + underline + " " + alternate + "font" + alternate + " \x84 & <x>\r\n";
  struct Case {
    OutTarget target;
    SourceTextForm form;
    Bytes written;
  } cases[] = {
      {OutTarget::Html, SourceTextForm::Running, "The <U>Save</U> "},
      {OutTarget::Html, SourceTextForm::Escaped, "The Save font &auml; &amp; &lt;x&gt;"},
      {OutTarget::HtmlHelp, SourceTextForm::Iso, "The Save font \xE4 & <x>"},
      {OutTarget::WinHelp4, SourceTextForm::Iso, "The Save font \xE4 & <x>"},
      {OutTarget::Ipf, SourceTextForm::Source, "The Save font \x84 & <x>"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(TargetName(k.target));
    Fixture f(heading);
    UseTarget(f.c, k.target);
    // The place of a byte in this string decides what it toggles: the first is the alternate font,
    // the fourth the underline. The marker set is built from it, so the string has to be complete
    // before that call.
    f.c.MarkerString = Bytes(1, alternate) + "\xB4\xB5" + underline + "\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD";
    BuildMarkerSet(f.c);
    tOutputFile out;
    out.CreateInMemory();
    CopySourceTextAt(f.c, out, 0, false, k.form, false);
    if (k.form == SourceTextForm::Running) {
      // Only the beginning is compared, because the markup for the font change comes after it and
      // is not pinned down here.
      EXPECT_TRUE(out.Contents().starts_with(k.written)) << out.Contents();
    } else {
      EXPECT_EQ(out.Contents(), k.written);
    }
  }
}

// Within a run a text kept by its user is read once while the manner of
// reading stays: the copies agree with fresh readings for every manner, for a
// hard space read either way, and for a place at a line end (whose reading
// depends on the character before).
TEST(CopySourceTextAt, KeptTextsAgreeWithFreshReadings) {
  const Bytes source = "Intro.\r\n\r\nHeading with\xA0" "hard \"space\"\r\ngoes on\r\n\r\nnext\r\n";
  // In order: the start, the line end after "Intro.", the empty line, the heading, and the word
  // after the hard space.
  const SourcePos places[] = {0, 6, 8, 10, 23};
  struct Manner {
    bool limit, dropQuotes;
    Byte hardSpaceAsBlank;
  };
  // A hard space read either way, one after the other.
  const Manner manners[] = {{false, false, 0}, {false, false, 1}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
  auto copy = [&](Fixture& f, SourcePos at, const Manner& m, char before, CollectedText* kept) {
    // Sets the character that counts as read before the place. At a line end with soft returns it
    // decides whether the paragraph ends there.
    f.c.CurChar = before;
    f.c.HardSpaceAsBlank = m.hardSpaceAsBlank;
    tOutputFile out;
    out.CreateInMemory();
    CopySourceTextAt(f.c, out, at, m.limit, SourceTextForm::Running, m.dropQuotes, kept);
    return out.Contents();
  };
  for (const Byte wordStar : {0, 1}) {
    Fixture inRun(source);
    GeneratorRunState run;
    inRun.c.Run = &run;
    // One kept text per place, asked for in every manner twice over.
    std::vector<CollectedText> kept(std::size(places));
    std::set<std::string> texts;
    // Every request is made twice in a row: the first follows a change of manner or preceding
    // character and must not get the old text, the second may be served from the kept one. The
    // second round comes back to each place after all the others.
    for (int round = 0; round < 2; ++round) {
      for (std::size_t p = 0; p < std::size(places); ++p) {
        for (const Manner& m : manners) {
          for (const char before : {'\r', '.', 'x'}) {
            for (int again = 0; again < 2; ++again) {
              SCOPED_TRACE(testing::Message() << "WordStar " << int(wordStar) << " place " << places[p]
                                              << " before " << int(before) << " round " << round);
              Fixture fresh(source);
              for (Fixture* f : {&inRun, &fresh}) {
                f->c.IniSettings.WordStarFormat = wordStar;
                f->c.IniSettings.SoftReturns = 1;
                f->c.HardSpaceChar = '~';
              }
              const std::string text = copy(inRun, places[p], m, before, &kept[p]);
              EXPECT_EQ(text, copy(fresh, places[p], m, before, nullptr));
              texts.insert(text);
            }
          }
        }
      }
    }
    // The readings differ: by place, by manner, and before a line end by the
    // character before.
    EXPECT_GE(texts.size(), 8u);
    EXPECT_NE(kept[0].Manner, 0);
    // run is declared after inRun and so is destroyed first; the Core must not keep a pointer to
    // it.
    inRun.c.Run = nullptr;
  }
}

// --- damaged input ----------------------------------------------------------

// One pass as the prescans run it, over whatever bytes the buffer holds.
void ScanLikeAPass(Fixture& f) {
  StartSourcePass(f.c);
  std::size_t steps = 0;
  while (!AtSourceEnd(f.c)) {
    // Each turn reads at least one character, so a healthy pass stays far below this bound, and a
    // reader that no longer advances fails here instead of hanging. A failed ASSERT only returns
    // from this function, which therefore has to be void.
    ASSERT_LT(++steps, 10 * f.c.SourceBuffer.Size() + 10);
    ReadSourceChar(f.c);
    ASSERT_LE(f.c.SourceBuffer.ReadPos, f.c.SourceBuffer.Size());
    if (!AtDotCommandLine(f.c)) continue;
    const std::string code = ReadCommandCode(f.c);
    if (!code.empty() && code[0] >= '1' && code[0] <= '6') {
      OnHeadingNumbering(f.c, code[0] - '0');
      ApplyPageNumberOverride(f.c);
      // The text is not looked at; the call is there to read a paragraph from an arbitrary
      // position and come back.
      ReadSourceLineAt(f.c, f.c.SourceBuffer.ReadPos);
    } else if (!AtSourceEnd(f.c)) {
      HandleConditionalCommand(f.c, code, true);
    }
    SkipRestOfLine(f.c);
  }
}

TEST(Scanner, SurvivesRandomAndTruncatedBytes) {
  std::mt19937 random(20260101);
  // Two of three bytes come from this set of line ends, control bytes and command letters, so that
  // dot lines and embedded commands really occur. The zero byte is added separately with its own
  // length.
  const Bytes alphabet = Bytes(".\r\n\x1D\x1B\x9B\x8D\xA0\x0F\x12 aIFNRHD1", 19) + Bytes("\0", 1);
  for (int round = 0; round < 400; ++round) {
    Bytes bytes(random() % 200, '\0');
    for (char& ch : bytes)
      ch = (random() % 3 == 0) ? static_cast<char>(random() % 256) : alphabet[random() % alphabet.size()];
    for (Byte wordStar : {0, 1}) {
      Fixture f(bytes);
      f.c.IniSettings.WordStarFormat = wordStar;
      f.c.IniSettings.SoftReturns = round % 2;
      f.c.TargetFlags.TargetHtml = 1;
      f.Define({"a"});
      f.c.IniSettings.Toggles = "~*#_$&%|{}^`";
      const auto code = RunAsJob(f.c, [&] {
        SetUpToggleMarkers(f.c);
        ScanLikeAPass(f);
      });
      EXPECT_TRUE(code == kJobNormalEnd || code == kJobSourceError) << code;
    }
  }
  // Every sequence cut off at the end of the source.
  for (const Bytes& tail : {Bytes("\x1D"), Bytes("\x1D\x05"), Bytes("\x1D\x05\x00\x01"), Bytes("\x1B"),
                            Bytes("\x1B\x84"), Bytes("\x8D"), Bytes("\x8D\n\xA0"), Bytes("\x8D\n\x1B"), Bytes("\r")}) {
    for (Byte wordStar : {0, 1}) {
      // Here the sequence lacks its end. The reader has to stop exactly at the size of the buffer,
      // neither before it nor beyond.
      Fixture f("ab" + tail);
      f.c.IniSettings.WordStarFormat = wordStar;
      ScanLikeAPass(f);
      EXPECT_TRUE(AtSourceEnd(f.c));
      EXPECT_EQ(f.c.SourceBuffer.ReadPos, f.c.SourceBuffer.Size());
    }
  }
}

TEST(Scanner, LoadsGarbageFiles) {
  std::mt19937 random(7);
  TempDir dir;
  for (int round = 0; round < 30; ++round) {
    Fixture f;
    for (int i = 0; i < 3; ++i) {
      // Sizes run from 0 to 63, so empty files are among them; this is why a missing-input result
      // is accepted below.
      Bytes bytes(random() % 64, '\0');
      for (char& ch : bytes) ch = static_cast<char>(random() % 256);
      f.c.SourceFileList.push_back({0, dir.WriteFile("g" + std::to_string(round) + "_" + std::to_string(i), bytes)});
    }
    const auto code = RunAsJob(f.c, [&] {
      LoadSourceFiles(f.c);
      ScanLikeAPass(f);
    });
    EXPECT_TRUE(code == kJobNormalEnd || code == kJobMissingInput || code == kJobSourceError) << code;
    // Starts below the first line on purpose: any line number must be answered without a crash,
    // and the result does not matter.
    for (std::int32_t line = -2; line < 200; line += 7) MapJoinedLine(f.c, line);
  }
}

}  // namespace
