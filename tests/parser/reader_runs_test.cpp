// The passes take the characters inside a line as one run: the reader must
// stand where, and as, reading them one by one leaves it.
#include "parser/scanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/core_state.h"
#include "tests/support/test_core.h"

namespace {

struct ReaderView {
  char cur, prev, prevPrev;
  SourcePos pos;
  std::int32_t line;
  Byte blankRun;
  bool operator==(const ReaderView&) const = default;
};

ReaderView View(const Core& c) {
  return {c.CurChar, c.PrevChar, c.PrevPrevChar, c.SourceBuffer.ReadPos, c.LineNumber, c.BlankLineRun};
}

struct Reader : TestCore {
  explicit Reader(const std::string& bytes) {
    c.SourceBuffer.Bytes = bytes;
    c.SourceLoaded = 1;
    StartSourcePass(c);
  }
};

class ReaderRuns : public ::testing::Test {
 protected:
  std::mt19937 random{1226};

  std::string RandomSource() {
    static const std::string kChars = std::string("abc #.:\x84", 8) + std::string("\r\n\r\n\0", 5);
    std::string text;
    for (std::size_t n = random() % 60; n > 0; --n) text += kChars[random() % kChars.size()];
    return text;
  }
};

TEST_F(ReaderRuns, SkippingALineIsReadingItsCharactersOneByOne) {
  for (int i = 0; i < 3000; ++i) {
    const std::string source = RandomSource();
    const bool useStop = random() % 2 == 0;
    const char stop = "#.\r"[random() % 3];
    Reader skipped(source);
    Reader read(source);
    // From every position the passes reach by reading.
    while (!AtSourceEnd(read.c)) {
      ReadSourceChar(read.c);
      ReadSourceChar(skipped.c);
      ASSERT_EQ(View(skipped.c), View(read.c));
      SkipPlainText(skipped.c, useStop, stop);
      // One by one: up to the line end, the stop character or the end.
      if (read.c.CurChar != '\r') {
        while (!AtSourceEnd(read.c)) {
          const char next = read.c.SourceBuffer.Bytes[read.c.SourceBuffer.ReadPos];
          if (next == '\r' || (useStop && next == stop)) break;
          ReadSourceChar(read.c);
        }
      }
      ASSERT_EQ(View(skipped.c), View(read.c)) << "at " << read.c.SourceBuffer.ReadPos;
    }
  }
}

TEST_F(ReaderRuns, TakingCharactersUpToAPositionIsReadingThem) {
  for (int i = 0; i < 3000; ++i) {
    std::string source = RandomSource();
    // Plain characters only: the caller takes no line end.
    for (char& ch : source)
      if (ch == '\r') ch = 'r';
    Reader taken(source);
    Reader read(source);
    const SourcePos end = source.empty() ? 0 : random() % (source.size() + 1);
    while (read.c.SourceBuffer.ReadPos < end) ReadSourceChar(read.c);
    TakePlainTextTo(taken.c, end);
    ASSERT_EQ(View(taken.c), View(read.c)) << end;
  }
}

}  // namespace
