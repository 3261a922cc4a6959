// The output file's buffer: whatever the sizes of the writes, the file holds
// exactly their bytes in order; and the line ends of a text are normalised
// in place of a copy where nothing changes.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/output.h"
#include "platform/text_files.h"
#include "tests/support/temp_dir.h"

namespace {

// Binary mode keeps the line ends as they are on disk. A file that cannot be opened reads as
// empty.
std::string ReadBack(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The pattern repeats after 251 bytes, and 65536 is not a multiple of that (the remainder is 25),
// so a block lost, doubled or moved by a whole buffer shows up. The seed shifts the start: seed 1
// gives 1, 132, 12.
std::string Bytes(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed) % 251);
  return s;
}

TEST(OutputBuffer, WritesOfEverySizeAroundTheBufferSize) {
  constexpr std::size_t kBuffer = 64 * 1024;
  // The sizes end just before, at and just after the 65536-byte mark. In the sixth row the first
  // two writes make exactly 65536 bytes, then one write is larger than two buffers, one is empty
  // and 7 bytes follow.
  const std::vector<std::vector<std::size_t>> sequences = {
      {1},
      {kBuffer - 1, 1, 1},
      {kBuffer},
      {1, kBuffer},
      {kBuffer + 1, 3},
      {kBuffer - 2, 2, kBuffer * 2 + 5, 0, 7},
      {300000},
      {0, 0, 1, 0},
  };
  for (const auto& sizes : sequences) {
    TempDir dir;
    platform::OutputFile file;
    ASSERT_TRUE(file.Create(dir / "out.bin").ok());
    std::string expected;
    unsigned seed = 0;
    for (std::size_t n : sizes) {
      const std::string part = Bytes(n, ++seed);
      // Single bytes go through the overload that takes a char, so both overloads are mixed within
      // one file.
      if (n == 1) {
        ASSERT_TRUE(file.Write(part[0]));
      } else {
        ASSERT_TRUE(file.Write(part));
      }
      expected += part;
      // Compared before Close, so the count must include bytes that have not reached the disk yet.
      EXPECT_EQ(file.BytesWritten(), expected.size());
    }
    ASSERT_TRUE(file.Close().ok());
    EXPECT_EQ(ReadBack(dir / "out.bin"), expected);
  }
}

TEST(OutputBuffer, ManySmallWritesAndSinglesMixed) {
  TempDir dir;
  tOutputFile out;
  ASSERT_TRUE(out.Create(dir / "mixed.txt"));
  // The fixed seed gives the same run of numbers each time, so a failure can be repeated.
  std::mt19937 random(7);
  std::string expected;
  while (expected.size() < 500000) {
    if (random() % 3 == 0) {
      const char ch = static_cast<char>('a' + random() % 26);
      out.Put(ch);
      expected += ch;
    } else {
      // The two random() calls may be evaluated in either order. The check does not depend on it,
      // since the same part goes to the file and to the expected text.
      const std::string part = Bytes(random() % 40, random());
      out.Write(part);
      expected += part;
    }
  }
  EXPECT_EQ(out.BytesWritten(), expected.size());
  ASSERT_TRUE(out.Close());
  EXPECT_EQ(ReadBack(dir / "mixed.txt"), expected);
}

// Writing before any Create fails with EBADF. tOutputFile shows this through Failed and ErrorCode,
// and its Close fails too; platform::OutputFile also returns false from the write itself and
// counts no bytes.
TEST(OutputBuffer, WritesWithoutAnOpenFileFailAndKeepTheirError) {
  tOutputFile out;
  out.Put('x');
  EXPECT_TRUE(out.Failed());
  EXPECT_EQ(out.ErrorCode(), EBADF);
  out.Write("more");
  EXPECT_EQ(out.ErrorCode(), EBADF);
  EXPECT_FALSE(out.Close());

  platform::OutputFile file;
  EXPECT_FALSE(file.Write('x'));
  EXPECT_FALSE(file.Write("text"));
  EXPECT_EQ(file.Status().error, EBADF);
  EXPECT_EQ(file.BytesWritten(), 0u);
}

TEST(OutputBuffer, InMemorySinkTakesEverySize) {
  tOutputFile out;
  out.CreateInMemory();
  const std::string big = Bytes(200000, 3);
  out.Put('a');
  out.Write(big);
  out.Write("");
  out.Put('z');
  EXPECT_EQ(out.Contents(), "a" + big + "z");
  EXPECT_EQ(out.BytesWritten(), big.size() + 2);
}

TEST(NormalisedLineEnds, AppendedAndRecognisedAsTheyAre) {
  const std::vector<std::string> texts = {
      "a\nb\n", "a\r\nb\r\n", "soft\x8D\nhard\n", "lone\rcr\r", "\nstart", "\n\n", "\r\r\n",
      "\x8D\x8D\n\n", "no line end", "", std::string("nul\0\n", 5), std::string("\r\n\0\r\n", 5),
  };
  for (const std::string& text : texts) {
    // The prefix ends in a bare line feed that must stay as it is: only the appended text is
    // normalised, not what the string already holds.
    std::string appended = "prefix\n";
    platform::AppendNormalizedLineEnds(appended, text);
    EXPECT_EQ(appended, "prefix\n" + platform::NormalizeLineEnds(text)) << text;
    // The test for normalised text must say yes exactly when normalising would change nothing.
    EXPECT_EQ(platform::LineEndsNormalized(text), platform::NormalizeLineEnds(text) == text) << text;
  }
}

}  // namespace
