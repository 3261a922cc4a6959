// The care of the file on disk, driven by the editor's ticks and by file
// stamps the test sets: the backup copy after the author paused (one per
// file, in the file's own code page, never for a text without letters), and
// the watch that reloads a file another program saved, asks first when the
// text holds changes of its own, and keeps the text when the read fails or
// finds the file half written.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "editor/backup_watch.h"
#include "editor/char_tables.h"
#include "tests/editor/editor_test_support.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace editor_test;
namespace fs = std::filesystem;

constexpr int kInterval = 180 * kTicksPerSecond;
constexpr int kIdle = 5 * kTicksPerSecond;

// An editor whose file stamps come from the test; a read can fail or let the
// file change while it is read.
class WatchedEditor : public TestEditor {
 public:
  std::optional<FileStamp> stamp = FileStamp{1, 1};
  std::function<void()> whileReading;
  bool failReads = false;
  int reads = 0;

  void Ticks(int n) {
    for (int i = 0; i < n; ++i) TIMER();
  }

 protected:
  std::optional<FileStamp> FileStampOf(std::string_view) const override { return stamp; }
  FileResult ReadFileHook(std::string_view name, std::string& bytes) override {
    ++reads;
    if (failReads) return FileResult{false, "Input/output error"};
    const FileResult read = TestEditor::ReadFileHook(name, bytes);
    if (whileReading) whileReading();
    return read;
  }
};

TEST(BackupTimes, AModifiedTextIsCopiedOnceTheIntervalPassedAndTheAuthorPaused) {
  struct Case {
    const char* what;
    int keyEvery;      // a character every n ticks while typing (0: none)
    int typingTicks;   // ticks spent typing
    int writtenAfter;  // ticks after the typing until the copy appears
  } cases[] = {
      {"left alone after one letter", 0, 0, kInterval + 1},
      {"typing without a pause keeps delaying it", 10, kInterval + 200, kIdle + 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TempDir dir;
    WatchedEditor e;
    ASSERT_TRUE(e.LoadFile(dir.WriteFile("a.txt", "text")).ok);
    const std::string backup = dir / "a.txt.bak";
    e.Type("x");
    for (int tick = 1; tick <= k.typingTicks; ++tick) {
      e.TIMER();
      if (k.keyEvery > 0 && tick % k.keyEvery == 0) e.Type("y");
    }
    e.Ticks(k.writtenAfter - 1);
    EXPECT_FALSE(fs::exists(backup));
    e.TIMER();
    EXPECT_TRUE(fs::exists(backup));
    EXPECT_EQ(ReadFile(backup), e.WholeText());
    EXPECT_EQ(ReadFile(dir / "a.txt"), "text");  // the file itself is the author's to save
    EXPECT_TRUE(e.Modified());
  }
}

TEST(BackupTimes, OnlyATextWithALetterOrOfAHundredCharactersIsWorthACopy) {
  EXPECT_FALSE(WorthABackup(""));
  EXPECT_FALSE(WorthABackup(std::string(50, ' ') + "1234"));
  EXPECT_TRUE(WorthABackup("a"));
  EXPECT_TRUE(WorthABackup(std::string(99, '7') + "Z"));
  EXPECT_TRUE(WorthABackup(std::string(100, '7')));
  EXPECT_FALSE(WorthABackup("\x84\x94\x81 12"));  // umlauts alone are no letters A to Z

  TempDir dir;
  WatchedEditor e;
  ASSERT_TRUE(e.LoadFile(dir.WriteFile("n.txt", "")).ok);
  e.Type("12 34 56");
  e.Ticks(kInterval + kIdle);
  EXPECT_FALSE(fs::exists(dir / "n.txt.bak"));
}

TEST(BackupFiles, EachFileHasItsOwnCopyInItsOwnCodePageAndLineEnds) {
  TempDir dir;
  WatchedEditor first;
  WatchedEditor second;
  first.SetIsoCodePage(true);
  // ISO 8859-1 with bare line feeds: "Größe\nä".
  ASSERT_TRUE(first.LoadFile(dir.WriteFile("iso.txt", "Gr\xF6\xDF" "e\nlast")).ok);
  ASSERT_TRUE(second.LoadFile(dir.WriteFile("dos.txt", "one\r\ntwo")).ok);
  first.SetCursor({1, 1});
  first.Type("\x84 ");  // ä in code page 850
  second.Type("new ");
  first.Ticks(kInterval + kIdle);
  second.Ticks(kInterval + kIdle);
  EXPECT_EQ(ReadFile(dir / "iso.txt.bak"), "Gr\xF6\xDF" "e\n\xE4 last");
  EXPECT_EQ(ReadFile(dir / "dos.txt.bak"), "new one\r\ntwo");
  // No copy shared by the folder.
  EXPECT_FALSE(fs::exists(dir / "temp_bk.txt"));
}

TEST(BackupFiles, AFailedCopyIsReportedAndTheTextStays) {
  TempDir dir;
  WatchedEditor e;
  ASSERT_TRUE(e.LoadFile(dir.WriteFile("gone/g.txt", "keep")).ok);
  e.Type("more ");
  fs::remove_all(dir / "gone");
  e.Ticks(kInterval + kIdle);
  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_TRUE(e.messages[0].first.starts_with("Error writing: " + (dir / "gone/g.txt.bak"))) << e.messages[0].first;
  EXPECT_EQ(e.messages[0].second, 1);
  EXPECT_EQ(e.WholeText(), "more keep");
  EXPECT_TRUE(e.Modified());
  // The next copy is tried after the next interval, not at every tick.
  e.Type("x");
  e.Ticks(kInterval - 30);
  EXPECT_EQ(e.messages.size(), 1u);
  e.Ticks(40);
  EXPECT_EQ(e.messages.size(), 2u);
}

TEST(BackupFiles, SavingStartsTheIntervalAgain) {
  TempDir dir;
  WatchedEditor e;
  ASSERT_TRUE(e.LoadFile(dir.WriteFile("s.txt", "saved")).ok);
  e.Type("a");
  e.Ticks(kInterval - 10);
  ASSERT_TRUE(e.SaveFile(e.FileName()).ok);
  e.Type("b");
  e.Ticks(kIdle + 20);
  EXPECT_FALSE(fs::exists(dir / "s.txt.bak"));
  e.Ticks(kInterval);
  EXPECT_EQ(ReadFile(dir / "s.txt.bak"), "absaved");
}

class ChangeWatchTest : public ::testing::Test {
 protected:
  ChangeWatchTest() {
    EXPECT_TRUE(e.LoadFile(dir.WriteFile("w.txt", "first line\r\nsecond line\r\n")).ok);
    e.SetCursor({1, 4});
  }
  // Another program saves the file.
  void SavedElsewhere(const std::string& bytes) {
    dir.WriteFile("w.txt", bytes);
    e.stamp = FileStamp{e.stamp->modified + 1, static_cast<std::int64_t>(bytes.size())};
  }
  // Ticks up to the next check of every window (every eighth tick).
  void ToNextCheck() {
    do e.TIMER();
    while (e.TickCount() % 8 != 0);
  }

  TempDir dir;
  WatchedEditor e;
};

TEST_F(ChangeWatchTest, AnUnchangedTextReloadsAtOnceAndKeepsTheCursor) {
  ToNextCheck();
  EXPECT_EQ(e.reads, 1);  // the load alone: the stamp did not change
  SavedElsewhere("FIRST LINE\r\nsecond line, longer now\r\n");
  ToNextCheck();
  EXPECT_TRUE(e.questions.empty());
  EXPECT_EQ(e.WholeText(), "FIRST LINE\r\nsecond line, longer now\r\n");
  EXPECT_FALSE(e.Modified());
  EXPECT_EQ(e.Cursor(), (TextPos{1, 4}));
  ToNextCheck();
  EXPECT_EQ(e.reads, 2);
}

TEST_F(ChangeWatchTest, AModifiedTextAsksAndADeclinedVersionIsNotOfferedAgain) {
  e.Type("mine ");
  SavedElsewhere("theirs\r\n");
  e.answers = {false};
  ToNextCheck();
  ASSERT_EQ(e.questions.size(), 1u);
  EXPECT_EQ(e.questions[0], "The file " + (dir / "w.txt") +
                                " was saved by an external editor, and there were also made changes in the Quillmark "
                                "Editor. Do you want to employ the changes made by the external editor and loose the "
                                "changes of ther Quillmark-internal editor?");
  EXPECT_EQ(e.WholeText(), "first line\r\nsecmine ond line\r\n");
  ToNextCheck();
  EXPECT_EQ(e.questions.size(), 1u);
  // A newer version asks again; Yes takes it.
  SavedElsewhere("theirs again\r\n");
  e.answers = {true};
  ToNextCheck();
  EXPECT_EQ(e.questions.size(), 2u);
  EXPECT_EQ(e.WholeText(), "theirs again\r\n");
  EXPECT_FALSE(e.Modified());
}

TEST_F(ChangeWatchTest, OnlyWatchedFilesAreCheckedEverySixthTickAsWell) {
  SavedElsewhere("changed\r\n");
  e.Ticks(6);
  EXPECT_EQ(e.reads, 1);
  e.Ticks(2);
  EXPECT_EQ(e.reads, 2);
  e.ChangeWatchOn = true;
  SavedElsewhere("changed again\r\n");
  e.Ticks(4);  // tick 12
  EXPECT_EQ(e.WholeText(), "changed again\r\n");
}

TEST_F(ChangeWatchTest, AFailedReloadKeepsTheTextAndIsReportedOnce) {
  e.Type("kept ");
  SavedElsewhere("unreadable\r\n");
  e.answers = {true};
  e.failReads = true;
  ToNextCheck();
  EXPECT_EQ(e.WholeText(), "first line\r\nseckept ond line\r\n");
  EXPECT_TRUE(e.Modified());
  ASSERT_EQ(e.messages.size(), 1u);
  EXPECT_EQ(e.messages[0].first, "file " + (dir / "w.txt") + " cannot be read (Input/output error)");
  ToNextCheck();
  EXPECT_EQ(e.messages.size(), 1u);
  EXPECT_EQ(e.questions.size(), 1u);
}

TEST_F(ChangeWatchTest, AFileStillBeingWrittenIsReadAgainAtTheNextCheck) {
  e.Type("mine ");
  SavedElsewhere("half");
  e.answers = {true};
  // The other program goes on writing while the editor reads.
  e.whileReading = [this] { SavedElsewhere("half and the rest\r\n"); };
  ToNextCheck();
  EXPECT_EQ(e.WholeText(), "first line\r\nsecmine ond line\r\n");
  EXPECT_TRUE(e.messages.empty());
  e.whileReading = nullptr;
  // Agreed once: the whole file comes without a second question.
  ToNextCheck();
  EXPECT_EQ(e.questions.size(), 1u);
  EXPECT_EQ(e.WholeText(), "half and the rest\r\n");
}

TEST_F(ChangeWatchTest, AMissingFileChangesNothing) {
  e.Type("x");
  e.stamp.reset();
  ToNextCheck();
  ToNextCheck();
  EXPECT_TRUE(e.questions.empty());
  EXPECT_EQ(e.reads, 1);
  EXPECT_EQ(e.WholeText(), "first line\r\nsecxond line\r\n");
}

TEST(ChangeWatchOnDisk, TheWindowsOwnSaveIsNoChangeOfAnotherProgram) {
  TempDir dir;
  TestEditor e;
  ASSERT_TRUE(e.LoadFile(dir.WriteFile("own.txt", "text")).ok);
  e.Type("my ");
  ASSERT_TRUE(e.SaveFile(e.FileName()).ok);
  e.Type("more ");
  for (int tick = 0; tick < 24; ++tick) e.TIMER();
  EXPECT_TRUE(e.questions.empty());
  EXPECT_EQ(e.WholeText(), "my more text");
  // The real stamp of a write by another program is noticed.
  std::filesystem::last_write_time(dir / "own.txt", std::filesystem::last_write_time(dir / "own.txt") +
                                                        std::chrono::seconds(5));
  e.answers = {false};
  for (int tick = 0; tick < 8; ++tick) e.TIMER();
  EXPECT_EQ(e.questions.size(), 1u);
}

}  // namespace
