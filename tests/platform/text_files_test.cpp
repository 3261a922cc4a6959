/*
 * Checks reading and writing of whole files, the normalizing of line ends, and OutputFile, which
 * gathers output and puts it under its name only when Close succeeds. An OutputFile goes through
 * Create, writes and Close; Discard, destruction without Close or a failed write gives the output
 * up and leaves the old file as it was. The first error sticks and is what Close reports. Reads
 * and OutputFile refuse anything but regular files, while WriteWholeFile writes to devices in
 * place.
 */
#include "platform/text_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "tests/support/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

// A line feed gets a carriage return unless a carriage return or the byte 0x8D stands right before
// it. In "\x8D\x8D\n\n" the first line feed follows 0x8D and stays, the second follows a line feed
// and becomes "\r\n". Lone carriage returns are kept. The NUL case gives its lengths, 5 and 6,
// because a plain literal would end at the NUL.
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
  // The string starts filled so that the comparison also shows that a read replaces its content
  // and does not append.
  std::string read = "old content";
  ASSERT_TRUE(ReadWholeFile(tmp / "all.bin", read));
  EXPECT_EQ(read, bytes);

  ASSERT_TRUE(ReadTextFile(tmp.Path() + "\\all.bin", read));
  // Of the 261 bytes two line feeds change: the one with code 10, which follows code 9, and the
  // one after "line". The text read therefore gives 263 bytes, where the whole-file read gave them
  // unchanged.
  EXPECT_EQ(read, NormalizeLineEnds(bytes));

  IoStatus missing = ReadWholeFile(tmp / "missing", read);
  EXPECT_EQ(missing.error, ENOENT);
  // A failed read empties the string, so a caller cannot take the content of an earlier read for
  // this file's.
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
  // "first" counts 7 with its CR and LF. The count is already full before Close, so it includes
  // bytes that may still be in the buffer.
  EXPECT_EQ(out.BytesWritten(), 7u + 1u + 200000u);
  ASSERT_TRUE(out.Close());
  EXPECT_FALSE(out.IsOpen());
  std::string read;
  ASSERT_TRUE(ReadWholeFile(tmp / "o.txt", read));
  EXPECT_EQ(read, "first\r\nx" + std::string(200000, 'y'));

  // A new file replaces an existing one.
  ASSERT_TRUE(out.Create(tmp / "o.txt"));
  out.Write("new");
  ASSERT_TRUE(out.Close());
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
  // Close on a file that was not created repeats the error of Create, so a caller that checks only
  // Close still learns the cause.
  EXPECT_EQ(out.Close().error, ENOENT);  // the first failure stays
  EXPECT_EQ(WriteWholeFile(tmp / "missing-dir/o.txt", "x").error, ENOENT);
  EXPECT_EQ(WriteWholeFile(tmp.Path(), "x").error, EISDIR);
}

// The names in the folder: no temporary file may stay behind.
std::size_t EntriesIn(const std::string& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
  return n;
}

TEST(TextFiles, AFailedOutputFileKeepsTheOldOneWholeAndLeavesNoTemporary) {
  TempDir tmp;
  const std::string name = tmp.WriteFile("out.txt", "the old output");
  // Small writes are buffered: the failure shows at the latest in Close.
  {
    FileSizeLimit limit(16);
    OutputFile out;
    ASSERT_TRUE(out.Create(name));
    // The line has 35 bytes with its line end, over the limit of 16. The result is not checked
    // here because the error may show only when the buffer is written out.
    out.WriteLine("buffered, but more than the limit");
    EXPECT_EQ(out.Close().error, EFBIG);
    // A second Close gives the same error again, not success.
    EXPECT_EQ(out.Close().error, EFBIG);
  }
  EXPECT_EQ(ReadFile(name), "the old output");
  // A large write fails at once, and later writes are refused.
  {
    FileSizeLimit limit(1000);
    OutputFile out;
    ASSERT_TRUE(out.Create(name));
    EXPECT_FALSE(out.Write(std::string(100000, 'z')));
    EXPECT_TRUE(out.Failed());
    EXPECT_EQ(out.Status().error, EFBIG);
    EXPECT_FALSE(out.WriteLine("more"));
    EXPECT_EQ(out.Close().error, EFBIG);
  }
  EXPECT_EQ(ReadFile(name), "the old output");
  // A new file that fails is not left behind either.
  {
    FileSizeLimit limit(16);
    OutputFile out;
    ASSERT_TRUE(out.Create(tmp / "new.txt"));
    out.Write("more than the sixteen bytes the disk takes");
    EXPECT_EQ(out.Close().error, EFBIG);
  }
  // The one entry is out.txt: neither new.txt nor a temporary file of the three failed outputs
  // remains.
  EXPECT_EQ(EntriesIn(tmp.Path()), 1u);
}

TEST(TextFiles, AnOutputFileTakesItsPlaceOnlyWhenClosed) {
  TempDir tmp;
  const std::string name = tmp.WriteFile("page.htm", "old");
  {
    OutputFile out;
    ASSERT_TRUE(out.Create(name));
    out.Write("new");
    // Until Close a reader of the name still gets the old content.
    EXPECT_EQ(ReadFile(name), "old");
    out.Discard();
    EXPECT_FALSE(out.IsOpen());
  }
  {
    OutputFile out;
    ASSERT_TRUE(out.Create(name));
    // At this size part of the output has left the buffer, so the destructor has a partly written
    // file to clean up, not just memory.
    out.Write(std::string(200000, 'n'));
  }  // a job stop unwinds: the file is given up
  {
    OutputFile out;
    ASSERT_TRUE(out.Create(tmp / "fresh.htm"));
    out.Write("unfinished");
  }
  EXPECT_EQ(ReadFile(name), "old");
  EXPECT_EQ(EntriesIn(tmp.Path()), 1u);
}

TEST(TextFiles, AnOutputFileReplacesALinkAndNeverWritesThroughIt) {
  TempDir tmp;
  const std::string outside = tmp.WriteFile("outside/victim.txt", "keep me");
  std::filesystem::create_directories(tmp / "target");
  const std::string link = tmp / "target/manual.IPF";
  std::filesystem::create_symlink(outside, link);
  OutputFile out;
  ASSERT_TRUE(out.Create(link));
  out.Write("output");
  // ReplaceFile follows links by default; here Close puts a regular file in the link's place and
  // leaves the file outside untouched.
  ASSERT_TRUE(out.Close());
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_EQ(ReadFile(link), "output");
  EXPECT_EQ(ReadFile(outside), "keep me");
  EXPECT_EQ(EntriesIn(tmp / "target"), 1u);
}

TEST(TextFiles, WhatIsNoPlainFileIsNeitherReadNorReplaced) {
  TempDir tmp;
  const std::string fifo = tmp / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string read = "old";
  // None of these may block or read without end.
  for (const std::string& name : {fifo, std::string("/dev/zero"), std::string("/dev/null")}) {
    SCOPED_TRACE(name);
    // Opening a pipe without a writer would wait, /dev/zero has no end, and /dev/null would pass
    // for an empty file. The type must therefore be known before any content is read.
    EXPECT_EQ(ReadWholeFile(name, read).error, kNotRegularFile);
    EXPECT_TRUE(read.empty());
    EXPECT_EQ(ReadFileStart(name, 10, read).error, kNotRegularFile);
    EXPECT_FALSE(IsRegularFile(name));
    EXPECT_EQ(IoStatus{kNotRegularFile}.Message(), "Not a regular file");
  }
  OutputFile out;
  // Create refuses such names itself, before any output is produced. A folder gets EISDIR instead
  // of kNotRegularFile.
  EXPECT_EQ(out.Create(fifo).error, kNotRegularFile);
  EXPECT_EQ(out.Create("/dev/full").error, kNotRegularFile);
  EXPECT_EQ(out.Create(tmp.Path()).error, EISDIR);
  EXPECT_EQ(EntriesIn(tmp.Path()), 1u);
}

TEST(TextFiles, ReadFileStartReadsNoMoreThanAsked) {
  TempDir tmp;
  const std::string name = tmp.WriteFile("data", std::string(100000, 'd') + "end");
  std::string read;
  ASSERT_TRUE(ReadFileStart(name, 12140, read));
  EXPECT_EQ(read, std::string(12140, 'd'));
  // Asking for more than the file holds is no error: the result is the whole file, 100000 + 3
  // bytes.
  ASSERT_TRUE(ReadFileStart(name, 200000, read));
  EXPECT_EQ(read.size(), 100003u);
  EXPECT_TRUE(IsRegularFile(name));
}

TEST(TextFiles, WriteWholeFileWritesInPlace) {
  // A log file may be a terminal or another device: it is written as it is.
  EXPECT_TRUE(WriteWholeFile("/dev/null", "x"));
  // The error of the device itself comes through. OutputFile refuses the same name because it
  // would have to replace the device.
  EXPECT_EQ(WriteWholeFile("/dev/full", "x").error, ENOSPC);
}

TEST(TextFiles, OutputFileMovesAndClosesWhereItWasMoved) {
  TempDir tmp;
  {
    OutputFile first;
    ASSERT_TRUE(first.Create(tmp / "m.txt"));
    first.Write("moved ");
    // The buffered "moved " must travel with the object. `first` is destroyed after `second`, so
    // the read below also shows that the destructor of the moved-from object does not harm the
    // finished file.
    OutputFile second = std::move(first);
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(second.Write("along"));
    EXPECT_EQ(second.Path(), tmp / "m.txt");
    EXPECT_TRUE(second.Close());
  }
  std::string read;
  ASSERT_TRUE(ReadWholeFile(tmp / "m.txt", read));
  EXPECT_EQ(read, "moved along");
}

}  // namespace
