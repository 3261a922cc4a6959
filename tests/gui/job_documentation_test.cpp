// The documentation job's window-less helpers: the condition words of the
// wizard's choice and the copy of a documentation project into the user's
// data folder.
#include "gui/job_documentation.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "gui/jobs.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

WizardAnswer Answer(bool ok, std::array<bool, 6> boxes) {
  WizardAnswer answer;
  answer.Ok = ok;
  answer.CheckBox = boxes;
  return answer;
}

TEST(DocumentationConditionWords, FollowTheTickedSubjects) {
  struct Case {
    const char* what;
    WizardAnswer answer;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"cancelled, whatever is ticked", Answer(false, {false, true, true, true, true, true}), {}},
      {"every subject", Answer(true, {false, true, true, true, true, true}),
       {"#OS2", "#HTMLDOC", "#WINHELPDOC", "#MSHTMLHELPDOC", "#IPFDOC", "#OS2EXEDOC", "#WINEXEDOC"}},
      {"nothing ticked", Answer(true, {}), {"#OS2"}},
      {"program help alone needs a format", Answer(true, {false, false, false, false, false, true}), {"#OS2"}},
      {"IBM help with program help", Answer(true, {false, false, false, false, true, true}),
       {"#OS2", "#IPFDOC", "#OS2EXEDOC"}},
      {"Winhelp with program help", Answer(true, {false, false, true, false, false, true}),
       {"#OS2", "#WINHELPDOC", "#WINEXEDOC"}},
      {"HTML Help with program help", Answer(true, {false, false, false, true, false, true}),
       {"#OS2", "#MSHTMLHELPDOC", "#WINEXEDOC"}},
      {"the formats without program help", Answer(true, {false, true, true, true, true, false}),
       {"#OS2", "#HTMLDOC", "#WINHELPDOC", "#MSHTMLHELPDOC", "#IPFDOC"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    EXPECT_EQ(DocumentationConditionWords(test.answer), test.words);
  }
}

TEST(CopyDocumentationProject, CopiesEveryFileAndReplacesOlderCopies) {
  TempDir dir;
  dir.WriteFile("from/Docu.txt", ".1\r\nNew\r\n");
  dir.WriteFile("from/Docu.ini", "settings");
  dir.WriteFile("from/images/logo.gif", "GIF89a");
  dir.WriteFile("to/Docu.txt", "an old copy");
  dir.WriteFile("to/docu/p_about.html", "built before");
  std::string failed;
  ASSERT_TRUE(CopyDocumentationProject(dir / "from", dir / "to", failed).ok()) << failed;
  EXPECT_EQ(failed, "");
  EXPECT_EQ(ReadFile(dir / "to/Docu.txt"), ".1\r\nNew\r\n");
  EXPECT_EQ(ReadFile(dir / "to/Docu.ini"), "settings");
  EXPECT_EQ(ReadFile(dir / "to/images/logo.gif"), "GIF89a");
  // The pages of an earlier build stay until the next compile replaces them.
  EXPECT_EQ(ReadFile(dir / "to/docu/p_about.html"), "built before");
}

TEST(CopyDocumentationProject, NamesWhatFailed) {
  TempDir dir;
  std::string failed;
  // No documentation beside the program.
  platform::IoStatus status = CopyDocumentationProject(dir / "missing", dir / "to", failed);
  EXPECT_EQ(status.error, ENOENT);
  EXPECT_EQ(failed, dir / "missing");
  EXPECT_FALSE(fs::exists(dir / "to"));
  // The data folder cannot be made: a file stands in its way.
  dir.WriteFile("from/Docu.txt", "text");
  dir.WriteFile("blocked", "a file");
  status = CopyDocumentationProject(dir / "from", dir / "blocked/English", failed);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(failed.find("blocked"), std::string::npos) << failed;
  // A full disk: the file that could not be written is named, and an older
  // copy of it stays whole.
  dir.WriteFile("to/Docu.txt", "old");
  dir.WriteFile("from/Docu.txt", std::string(100000, 'x'));
  struct rlimit saved;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 4096;
  std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  status = CopyDocumentationProject(dir / "from", dir / "to", failed);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_FALSE(status.ok());
  EXPECT_EQ(fs::path(failed).filename(), "Docu.txt");
  EXPECT_EQ(ReadFile(dir / "to/Docu.txt"), "old");
}

}  // namespace
