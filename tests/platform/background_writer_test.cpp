// Pages written on threads of their own: every file handed over reaches the
// disk whole and in order, the first failure is kept and stops the rest and
// leaves what stood at its name, and no file given to `Protect` is ever
// replaced under its own name.
#include "platform/background_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/text_files.h"
#include "tests/support/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::BackgroundFileWriter;

std::string Read(const std::string& name) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(name, bytes).ok()) << name;
  return bytes;
}

TEST(BackgroundWriter, WritesEveryFileWholeAndInOrderPerName) {
  TempDir dir;
  // A small backlog limit, so that handing over has to wait for the threads.
  BackgroundFileWriter writer(3, 100);
  for (int i = 0; i < 200; ++i)
    writer.Submit(dir / ("page" + std::to_string(i % 50) + ".htm"), "label",
                  "round " + std::to_string(i / 50) + " of page " + std::to_string(i % 50) +
                      std::string(static_cast<std::size_t>(i), 'x'));
  // An existing longer file is emptied first.
  dir.WriteFile("old.htm", std::string(1000, 'o'));
  writer.Submit(dir / "old.htm", "old", "new");
  writer.Drain();
  EXPECT_FALSE(writer.Failed());
  for (int page = 0; page < 50; ++page) {
    const int last = 150 + page;
    EXPECT_EQ(Read(dir / ("page" + std::to_string(page) + ".htm")),
              "round 3 of page " + std::to_string(page) + std::string(static_cast<std::size_t>(last), 'x'));
  }
  EXPECT_EQ(Read(dir / "old.htm"), "new");
}

TEST(BackgroundWriter, EndingWritesWhatIsStillQueued) {
  TempDir dir;
  {
    BackgroundFileWriter writer;
    for (int i = 0; i < 20; ++i) writer.Submit(dir / ("p" + std::to_string(i)), "", std::to_string(i));
  }
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Read(dir / ("p" + std::to_string(i))), std::to_string(i));
}

TEST(BackgroundWriter, FirstFailureIsKeptAndNothingIsTakenAfterIt) {
  struct Case {
    const char* name;
    void (*prepare)(const TempDir&);
    bool creating;
  };
  const Case cases[] = {
      {"cannot be created", [](const TempDir& d) { fs::create_directory(d / "bad.htm"); }, true},
      {"cannot be created", [](const TempDir& d) { ::mkfifo((d / "bad.htm").c_str(), 0600); }, true},
      {"cannot be written", [](const TempDir& d) { d.WriteFile("bad.htm", "old"); }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TempDir dir;
    test.prepare(dir);
    const auto before = TreeSnapshot(dir.Path());
    BackgroundFileWriter writer(1);
    {
      // The disk is full beyond 4 bytes.
      FileSizeLimit limit(4);
      writer.Submit(dir / "good.htm", "good.htm", "fine");
      writer.Submit(dir / "bad.htm", "BAD.HTM", "lost, as it is longer than the disk takes");
      writer.Drain();
    }
    ASSERT_TRUE(writer.Failed());
    writer.Submit(dir / "after.htm", "after.htm", "never");
    writer.Drain();
    const BackgroundFileWriter::FailureInfo failure = writer.Failure();
    EXPECT_EQ(failure.label, "BAD.HTM");
    EXPECT_EQ(failure.path, dir / "bad.htm");
    EXPECT_EQ(failure.creating, test.creating);
    EXPECT_FALSE(failure.protectedFile);
    EXPECT_FALSE(failure.status.ok());
    EXPECT_EQ(Read(dir / "good.htm"), "fine");
    EXPECT_FALSE(fs::exists(dir / "after.htm"));
    // What stood at the failed name is as it was, and no temporary is left.
    auto after = TreeSnapshot(dir.Path());
    after.erase("good.htm");
    EXPECT_EQ(after, before);
  }
}

TEST(BackgroundWriter, ProtectedFilesAreNeverReplaced) {
  struct Case {
    const char* name;
    const char* target;  // the name the file is handed over under
    void (*prepare)(const TempDir&);
  };
  const Case cases[] = {
      {"the same name", "input.txt", [](const TempDir&) {}},
      {"a hard link", "page.htm", [](const TempDir& d) { fs::create_hard_link(d / "input.txt", d / "page.htm"); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    TempDir dir;
    dir.WriteFile("input.txt", "the author's text");
    test.prepare(dir);
    BackgroundFileWriter writer(2);
    writer.Protect(dir / "input.txt");
    writer.Protect(dir / "missing.txt");  // not there: protects nothing
    writer.Submit(dir / "missing.txt", "missing.txt", "may be written");
    writer.Drain();
    EXPECT_FALSE(writer.Failed());
    writer.Submit(dir / test.target, "PAGE", "a page");
    writer.Drain();
    ASSERT_TRUE(writer.Failed());
    EXPECT_TRUE(writer.Failure().protectedFile);
    EXPECT_FALSE(writer.Failure().creating);
    EXPECT_EQ(writer.Failure().label, "PAGE");
    EXPECT_EQ(Read(dir / "input.txt"), "the author's text");
    EXPECT_EQ(Read(dir / "missing.txt"), "may be written");
  }
}

TEST(BackgroundWriter, ALinkAtAPageNameIsReplacedNotFollowed) {
  TempDir dir;
  dir.WriteFile("input.txt", "the author's text");
  dir.WriteFile("outside.txt", "not the run's");
  fs::create_directories(dir / "target");
  fs::create_symlink(dir / "input.txt", dir / "target/page.htm");
  fs::create_symlink(dir / "outside.txt", dir / "target/other.htm");
  BackgroundFileWriter writer(2);
  writer.Protect(dir / "input.txt");
  writer.Submit(dir / "target/page.htm", "page.htm", "a page");
  writer.Submit(dir / "target/other.htm", "other.htm", "another page");
  writer.Drain();
  EXPECT_FALSE(writer.Failed());
  EXPECT_FALSE(fs::is_symlink(dir / "target/page.htm"));
  EXPECT_EQ(Read(dir / "target/page.htm"), "a page");
  EXPECT_EQ(Read(dir / "target/other.htm"), "another page");
  EXPECT_EQ(Read(dir / "input.txt"), "the author's text");
  EXPECT_EQ(Read(dir / "outside.txt"), "not the run's");
}

TEST(BackgroundWriter, DeferredOutputFileHandsItsBytesOverAtClose) {
  TempDir dir;
  auto writer = std::make_shared<BackgroundFileWriter>();
  {
    platform::OutputFile file;
    file.CreateDeferred(dir / "page.htm", writer, "page.htm");
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.IsDeferred());
    // More than one buffer's worth, in pieces of every size.
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
      const std::string piece(static_cast<std::size_t>(i % 97), static_cast<char>('a' + i % 26));
      ASSERT_TRUE(file.Write(piece));
      expected += piece;
    }
    ASSERT_TRUE(file.WriteLine("end"));
    expected += "end\r\n";
    EXPECT_EQ(file.BytesWritten(), expected.size());
    EXPECT_FALSE(fs::exists(dir / "page.htm"));
    EXPECT_TRUE(file.Close().ok());
    EXPECT_FALSE(file.IsOpen());
    writer->Drain();
    EXPECT_EQ(Read(dir / "page.htm"), expected);
    // The same sink writes at once again after a plain create.
    ASSERT_TRUE(file.Create(dir / "plain.htm").ok());
    EXPECT_FALSE(file.IsDeferred());
    file.Write("plain");
    EXPECT_TRUE(file.Close().ok());
    EXPECT_EQ(Read(dir / "plain.htm"), "plain");
  }
  // A deferred file still open when its sink goes (a job that stops) is
  // given up.
  {
    platform::OutputFile file;
    file.CreateDeferred(dir / "last.htm", writer, "last.htm");
    file.Write("last");
  }
  writer.reset();
  EXPECT_FALSE(fs::exists(dir / "last.htm"));
}

}  // namespace
