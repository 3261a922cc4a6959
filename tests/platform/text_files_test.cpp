#include "platform/text_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

TEST(TextFiles, NormalizeLineEnds) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"soft\x8D\nhard\n", "soft\x8D\nhard\r\n"},
      {"lone\rcr\r", "lone\rcr\r"},
      {"\nstart", "\r\nstart"},
      {"\n\n", "\r\n\r\n"},
      {"\r\r\n", "\r\r\n"},
      {"\x8D\x8D\n\n", "\x8D\x8D\n\r\n"},
      {"no line end", "no line end"},
      {"", ""},
      {std::string("nul\0\n", 5), std::string("nul\0\r\n", 6)},
  };
  for (const Case& c : cases) EXPECT_EQ(NormalizeLineEnds(c.in), c.out) << c.in;
}

TEST(TextFiles, WriteAndReadBackBytesUnchanged) {
  TempDir tmp;
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  bytes += "line\n";
  ASSERT_TRUE(WriteWholeFile(tmp / "all.bin", bytes));
  std::string read = "old content";
  ASSERT_TRUE(ReadWholeFile(tmp / "all.bin", read));
  EXPECT_EQ(read, bytes);

  ASSERT_TRUE(ReadTextFile(tmp.Path() + "\\all.bin", read));
  EXPECT_EQ(read, NormalizeLineEnds(bytes));

  IoStatus missing = ReadWholeFile(tmp / "missing", read);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_TRUE(read.empty());
  EXPECT_EQ(ReadWholeFile(tmp.Path(), read).error, EISDIR);
}

TEST(TextFiles, OutputFileWritesLinesWithCrLf) {
  TempDir tmp;
  OutputFile out;
  ASSERT_TRUE(out.Create(tmp / "o.txt"));
  EXPECT_TRUE(out.IsOpen());
  EXPECT_TRUE(out.WriteLine("first"));
  EXPECT_TRUE(out.Write('x'));
  EXPECT_TRUE(out.Write(std::string(200000, 'y')));  // more than one block
  EXPECT_EQ(out.BytesWritten(), 7u + 1u + 200000u);
  ASSERT_TRUE(out.Close());
  EXPECT_FALSE(out.IsOpen());
  std::string read;
  ASSERT_TRUE(ReadWholeFile(tmp / "o.txt", read));
  EXPECT_EQ(read, "first\r\nx" + std::string(200000, 'y'));

  // Create empties an existing file.
  ASSERT_TRUE(WriteWholeFile(tmp / "o.txt", "new"));
  ASSERT_TRUE(ReadWholeFile(tmp / "o.txt", read));
  EXPECT_EQ(read, "new");
}

TEST(TextFiles, OutputFileReportsCreateFailure) {
  TempDir tmp;
  OutputFile out;
  IoStatus created = out.Create(tmp / "missing-dir/o.txt");
  EXPECT_EQ(created.error, ENOENT);
  EXPECT_FALSE(out.IsOpen());
  EXPECT_FALSE(out.Write("lost"));
  EXPECT_EQ(out.Close().error, ENOENT);  // the first failure stays
  EXPECT_EQ(WriteWholeFile(tmp / "missing-dir/o.txt", "x").error, ENOENT);
  EXPECT_EQ(WriteWholeFile(tmp.Path(), "x").error, EISDIR);
}

TEST(TextFiles, OutputFileReportsWriteFailure) {
  // Small writes are buffered: the failure shows at the latest in Close.
  {
    OutputFile out;
    ASSERT_TRUE(out.Create("/dev/full"));
    out.WriteLine("buffered");
    IoStatus closed = out.Close();
    EXPECT_EQ(closed.error, ENOSPC);
    EXPECT_EQ(out.Close().error, ENOSPC);
  }
  // A large write fails at once, and later writes are refused.
  {
    OutputFile out;
    ASSERT_TRUE(out.Create("/dev/full"));
    EXPECT_FALSE(out.Write(std::string(100000, 'z')));
    EXPECT_TRUE(out.Failed());
    EXPECT_EQ(out.Status().error, ENOSPC);
    EXPECT_FALSE(out.WriteLine("more"));
    EXPECT_EQ(out.Close().error, ENOSPC);
  }
  EXPECT_EQ(WriteWholeFile("/dev/full", "x").error, ENOSPC);
}

TEST(TextFiles, OutputFileMovesAndClosesOnDestruction) {
  TempDir tmp;
  {
    OutputFile first;
    ASSERT_TRUE(first.Create(tmp / "m.txt"));
    first.Write("moved ");
    OutputFile second = std::move(first);
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.Write("along"));
    EXPECT_EQ(second.Path(), tmp / "m.txt");
  }  // destructor writes the buffer
  std::string read;
  ASSERT_TRUE(ReadWholeFile(tmp / "m.txt", read));
  EXPECT_EQ(read, "moved along");
}

}  // namespace
