// The upload settings as the dialog shows and stores them: the default ftp
// commands, the password that is remembered per server and user but never
// kept in the project, the old scrambled password of project files.
#include "external/upload_settings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/core_state.h"
#include "external/ftp_passwords.h"
#include "tests/support/environment_variable.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// gtest builds a new fixture for each test, so a password remembered in one test is not found in
// the next. The members exist before the constructor body runs, which lets it point
// XDG_CONFIG_HOME into the temporary folder before a test first touches the password file.
class UploadSettingsTest : public ::testing::Test {
 protected:
  UploadSettingsTest() {
    config.Set(dir / "config");
    project.ServerName = "ftp.example.org";
    project.UserName = "author";
    project.ServerDir = "/www";
  }

  TempDir dir;
  EnvironmentVariable config{"XDG_CONFIG_HOME"};
  ProjectSettingsRecord project;
};

// An empty FtpCommands in the project stands for the default. The dialog gets "binary;trace" in
// its place, and storing that same text writes the empty string back; only a different list such
// as "binary;hash" is kept literally.
TEST_F(UploadSettingsTest, TheDefaultFtpCommandsAreShownButNeverStored) {
  UploadDialogValues values = UploadDialogValuesOf(project);
  EXPECT_EQ(values.FtpCommands, "binary;trace");
  EXPECT_EQ(values.Password, "");
  EXPECT_FALSE(values.RememberPassword);
  // The result is an optional problem, so false means that the values were accepted.
  ASSERT_FALSE(StoreUploadDialogValues(values, project));
  EXPECT_EQ(project.FtpCommands, "");

  values.FtpCommands = "binary;hash";
  values.ServerDir = "/home/www";
  ASSERT_FALSE(StoreUploadDialogValues(values, project));
  EXPECT_EQ(project.FtpCommands, "binary;hash");
  EXPECT_EQ(project.ServerDir, "/home/www");
  EXPECT_EQ(UploadDialogValuesOf(project).FtpCommands, "binary;hash");
}

TEST_F(UploadSettingsTest, ARememberedPasswordIsKeptPerServerAndUserAndCanBeForgotten) {
  UploadDialogValues values = UploadDialogValuesOf(project);
  values.Password = "s3cr3t";
  values.RememberPassword = true;
  ASSERT_FALSE(StoreUploadDialogValues(values, project));
  // The password goes to the file keyed by server and user, and the project field stays empty.
  EXPECT_EQ(project.Password, "");
  EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), "s3cr3t");

  // Shown again, ticked; an empty field keeps it.
  values = UploadDialogValuesOf(project);
  EXPECT_EQ(values.Password, "s3cr3t");
  EXPECT_TRUE(values.RememberPassword);
  values.Password.clear();
  ASSERT_FALSE(StoreUploadDialogValues(values, project));
  EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), "s3cr3t");

  // Another user of the server has none; untick forgets.
  project.UserName = "other";
  EXPECT_FALSE(UploadDialogValuesOf(project).RememberPassword);
  project.UserName = "author";
  values = UploadDialogValuesOf(project);
  // The password field still holds the "s3cr3t" that was looked up; the cleared tick decides, not
  // the filled field.
  values.RememberPassword = false;
  ASSERT_FALSE(StoreUploadDialogValues(values, project));
  EXPECT_FALSE(LookUpFtpPassword("ftp.example.org", "author"));
  EXPECT_FALSE(UploadDialogValuesOf(project).RememberPassword);
}

TEST_F(UploadSettingsTest, WhatCannotBeTakenIsRefusedAndNothingChanges) {
  // A password already stored shows whether a refused call wrote anything: it would then read
  // "new" or the case's own text.
  RememberFtpPassword("ftp.example.org", "author", "old");
  const ProjectSettingsRecord before = project;
  struct Case {
    const char* what;
    void (*change)(UploadDialogValues&);
    const char* english;
  };
  // Forty characters are one more than the field takes. The other cases break one field each, so
  // that the message can name it.
  const Case cases[] = {
      {"a password longer than the field",
       [](UploadDialogValues& v) { v.Password = std::string(40, 'x'); },
       "The password is longer than 39 characters; it is not taken."},
      {"a tab in the password", [](UploadDialogValues& v) { v.Password = "a\tb"; },
       "The password holds a control character."},
      {"a shell escape among the commands", [](UploadDialogValues& v) { v.FtpCommands = "binary;!rm -rf ~"; },
       "The ftp command \"!rm -rf ~\" is not allowed (allowed are binary, ascii, passive, hash, trace and verbose)."},
      {"a line end in the server", [](UploadDialogValues& v) { v.ServerName = "a\nb"; },
       "The server name holds a control character."},
  };
  // Each round starts from values that would be accepted, with the box ticked, and the case then
  // spoils one of them. The problem can therefore come only from that change, and checks must all
  // precede the first write to the project or the password file.
  for (const Case& test : cases) {
    UploadDialogValues values = UploadDialogValuesOf(project);
    values.RememberPassword = true;
    values.Password = "new";
    test.change(values);
    const std::optional<UploadProblem> problem = StoreUploadDialogValues(values, project);
    ASSERT_TRUE(problem) << test.what;
    EXPECT_EQ(problem->English, test.english) << test.what;
    EXPECT_FALSE(problem->German.empty());
    EXPECT_EQ(project, before) << test.what;
    EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), "old") << test.what;
  }
  // Thirty-nine characters, umlauts counting as one each, are taken whole.
  UploadDialogValues values = UploadDialogValuesOf(project);
  // 37 letters and two umlauts are 39 characters but 41 bytes in UTF-8, so a limit counted in
  // bytes would refuse this password.
  values.Password = std::string(37, 'x') + "\xc3\xa4\xc3\xb6";
  values.RememberPassword = true;
  EXPECT_FALSE(StoreUploadDialogValues(values, project));
  EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), values.Password);
}

TEST_F(UploadSettingsTest, AnOldProjectPasswordIsShownOnceAndMovedOutOfTheProject) {
  // Project files may hold the password as typed or in the scrambled form; both must show the same
  // text in the dialog.
  for (const std::string stored : {std::string("plainpw"), ScramblePassword("plainpw")}) {
    project.Password = stored;
    UploadDialogValues values = UploadDialogValuesOf(project);
    EXPECT_EQ(values.Password, "plainpw") << stored;
    EXPECT_TRUE(values.RememberPassword);
    ASSERT_FALSE(StoreUploadDialogValues(values, project));
    EXPECT_EQ(project.Password, "");
    EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), "plainpw");
    // Without this the second round could show "plainpw" from the password file and prove nothing
    // about the scrambled form.
    ForgetFtpPassword("ftp.example.org", "author");
  }
  // The prefix with nothing behind it is the scrambled form of the empty password, so no password
  // is shown.
  project.Password = "encrypted:";
  EXPECT_EQ(UploadDialogValuesOf(project).Password, "");
}

TEST_F(UploadSettingsTest, AProjectReadWithAPasswordHandsItToThePasswordFileWithoutShowingIt) {
  TestCore t;
  t.c.ProjectSettings = project;
  t.c.ProjectSettings.Password = ScramblePassword("Geheim!");
  MoveProjectPasswordOut(t.c);
  EXPECT_EQ(t.c.ProjectSettings.Password, "");
  EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), "Geheim!");
  // The single message tells the user where the password went, but must not repeat the password
  // itself.
  ASSERT_EQ(t.rep.messages.size(), 1u);
  EXPECT_TRUE(Contains(t.rep.messages[0], FtpPasswordFile()));
  EXPECT_FALSE(Contains(t.rep.messages[0], "Geheim"));

  // Without a user the password cannot be keyed: the dialog moves it later.
  TestCore keyless;
  // UserName is left empty here, so half of the key is missing. The password must then stay in the
  // project, without a message, because removing it would lose it.
  keyless.c.ProjectSettings.ServerName = "ftp.example.org";
  keyless.c.ProjectSettings.Password = "x";
  MoveProjectPasswordOut(keyless.c);
  EXPECT_EQ(keyless.c.ProjectSettings.Password, "x");
  EXPECT_TRUE(keyless.rep.messages.empty());
}

TEST(ScrambledPassword, EveryPasswordComesBackAndTheFormFitsAProjectLine) {
  std::vector<std::string> passwords = {"", "a", "s3cr3T", "with blank", "//", "\"quoted\"", "~~~~", "\x84\x94"};
  // The fixed seed yields the same passwords on every run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int n = 0; n < 200; ++n) {
    std::string p;
    // Lengths run from 0 to 39, the longest password the dialog takes.
    const int length = static_cast<int>(random() % 40);
    // 32 plus 0 to 94 gives the codes 32 to 126, the printable ASCII characters with the blank.
    for (int i = 0; i < length; ++i) p += static_cast<char>(32 + random() % 95);
    passwords.push_back(p);
  }
  for (const std::string& password : passwords) {
    const std::string stored = ScramblePassword(password);
    EXPECT_EQ(stored.rfind("encrypted:", 0), 0u);
    // The prefix has 10 characters, and a password that is not empty grows by one: "a" is stored
    // in 12 characters, the empty password in 10.
    EXPECT_EQ(stored.size(), 10 + (password.empty() ? 0 : password.size() + 1)) << password;
    EXPECT_EQ(UnscramblePassword(stored), password);
    const std::string scrambled = stored.substr(10);
    // Scrambling must not produce a "//" that the password did not have; passwords that contain
    // one are left out of this check.
    if (password.find("//") == std::string::npos) EXPECT_EQ(scrambled.find("//"), std::string::npos) << password;
  }
  // Text without the prefix comes back unchanged, which is how a password typed into the project
  // file is still understood.
  EXPECT_EQ(UnscramblePassword("typed by hand"), "typed by hand");
  EXPECT_NE(ScramblePassword("s3cr3T").substr(10), "s3cr3T");
}

}  // namespace
