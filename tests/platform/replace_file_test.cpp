/*
 * Runs ReplaceFile on real files in a temporary folder and judges it by what the folder holds
 * afterwards. The checks cover the bytes, the mode bits, the error number and the count of
 * directory entries, which would show a leftover temporary file. Each test has a TempDir of its
 * own, so no test depends on the files of another. The failing cases also check that what stood
 * there before is still whole.
 */
#include "platform/replace_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream bytes;
  // A file that cannot be opened gives an empty string here, not an error, so compare with
  // non-empty text to prove that a file exists.
  bytes << in.rdbuf();
  return bytes.str();
}

// The names in the folder: no temporary file may stay behind.
std::size_t EntriesIn(const std::string& dir) {
  std::size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

TEST(ReplaceFile, WritesANewFileAndReplacesAnOldOneKeepingItsMode) {
  TempDir dir;
  const std::string name = dir / "project.qlp";
  ASSERT_TRUE(ReplaceFile(name, "first\r\n").ok());
  EXPECT_EQ(Read(name), "first\r\n");

  ::chmod(name.c_str(), 0640);
  ASSERT_TRUE(ReplaceFile(name, "second\r\n").ok());
  EXPECT_EQ(Read(name), "second\r\n");
  struct stat st;
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  // The mask 07777 cuts off the file type bits of st_mode and keeps the permission, set-id and
  // sticky bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ReplaceFile, AnOwnModeHoldsForANewFileAndReplacesTheBitsOfAnOldOne) {
  TempDir dir;
  const std::string name = dir / "secret";
  const mode_t oldMask = ::umask(0);  // the mode must not depend on the umask
  ReplaceOptions privateFile;
  privateFile.mode = 0600;
  // EXPECT, not ASSERT: a failed ASSERT would leave the function before the old umask is back, and
  // later tests would run with umask 0.
  EXPECT_TRUE(ReplaceFile(name, "a", privateFile).ok());
  ::umask(oldMask);
  struct stat st;
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);

  ::chmod(name.c_str(), 0644);
  ReplaceOptions script;
  script.mode = 0700;
  ASSERT_TRUE(ReplaceFile(name, "b", script).ok());
  ASSERT_EQ(::stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(Read(name), "b");
}

TEST(ReplaceFile, AFailedWriteKeepsTheOldFileWholeAndLeavesNoTemporary) {
  TempDir dir;
  const std::string name = dir.WriteFile("settings.ini", "old content\r\n");
  {
    // The new content has 35 bytes, so a limit of 4 stops the write partway.
    FileSizeLimit limit(4);
    const IoStatus status = ReplaceFile(name, "a new content longer than the limit");
    EXPECT_EQ(status.error, EFBIG);
    EXPECT_FALSE(status.Message().empty());
  }
  EXPECT_EQ(Read(name), "old content\r\n");
  EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ReplaceFile, AMissingFolderIsReportedAndNothingIsCreated) {
  TempDir dir;
  EXPECT_EQ(ReplaceFile(dir / "no/such/x.txt", "x").error, ENOENT);
  EXPECT_EQ(EntriesIn(dir.Path()), 0u);
}

TEST(ReplaceFile, ALinkIsFollowedOrReplacedAsAsked) {
  TempDir dir;
  fs::create_directories(dir / "outside");
  fs::create_directories(dir / "target");
  const std::string pointed = dir.WriteFile("outside/keep.txt", "outside\r\n");
  const std::string link = dir / "target/linked.txt";
  fs::create_symlink(pointed, link);

  ASSERT_TRUE(ReplaceFile(link, "through\r\n").ok());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(Read(pointed), "through\r\n");

  ReplaceOptions own;
  // Without following, the link itself gives way to a regular file, and the file it pointed to
  // keeps the text of the first call.
  own.followLinks = false;
  ASSERT_TRUE(ReplaceFile(link, "own\r\n", own).ok());
  EXPECT_FALSE(fs::is_symlink(link));
  EXPECT_EQ(Read(link), "own\r\n");
  EXPECT_EQ(Read(pointed), "through\r\n");
}

TEST(ReplaceFile, WhatIsNoRegularFileIsLeftAlone) {
  TempDir dir;
  fs::create_directories(dir / "folder");
  EXPECT_EQ(ReplaceFile(dir / "folder", "x").error, EISDIR);
  const std::string fifo = dir / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReplaceFile(fifo, "x").error, EINVAL);
  EXPECT_EQ(EntriesIn(dir.Path()), 2u);
}

TEST(ReplaceFile, BackslashNamesAreFileSystemNames) {
  TempDir dir;
  fs::create_directories(dir / "sub");
  // A backslash is an ordinary name character on POSIX, so without conversion this would create
  // one oddly named file beside the temporary folder.
  ASSERT_TRUE(ReplaceFile(dir.Path() + "\\sub\\x.txt", "x").ok());
  EXPECT_EQ(Read(dir / "sub/x.txt"), "x");
}

}  // namespace
