// The upload script against a real ftp server: Debian's pyftpdlib serves a
// temporary folder on 127.0.0.1 (ftp_server.py, a free port, stopped by the
// test and by itself after a minute), and the script that the upload job
// writes runs the real ftp client on it, as a user would run it, answering
// its questions with ENTER.  The example's pages are uploaded; after a
// second compile with one page changed and one page gone, only that page is
// uploaded and the other deleted; server, mirror and HTML directory then
// agree.  Names that would run commands create no file.  Skipped with a
// message when the ftp client (tnftp) or pyftpdlib is missing (scripts/
// packages.sh installs both).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "core/core_state.h"
#include "external/ftp_passwords.h"
#include "external/upload_batch.h"
#include "tests/e2e/example_support.h"
#include "tests/support/environment_variable.h"
#include "tests/support/files.h"
#include "tests/support/ftp_server.h"
#include "tests/support/test_core.h"

namespace {

using namespace example;

using ftp_check::FtpServer;
using ftp_check::RunUploadScript;

// The files of a folder and their bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = checks::ReadBytes(entry.path());
  return files;
}

class UploadToServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = ftp_check::MissingTool(); !missing.empty()) GTEST_SKIP() << missing << ": skipped";
    config.Set(out / "config");
    fs::create_directories(server);
  }

  // Job 11 of the program for the project's upload settings; the messages it
  // lists.
  std::vector<std::string> WriteScript(const std::string& serverName, const std::string& user) {
    TestCore t;
    ProjectSettingsRecord& p = t.c.ProjectSettings;
    p.ServerName = serverName;
    p.UserName = user;
    p.ServerDir = "/site/manual";
    const std::string html = out.Pages().string();
    EXPECT_EQ(RunAsJob(t.c, [&] { WriteUploadBatch(t.c, html + "_uploaded", html, kUploadWriteScript); }),
              kJobNormalEnd);
    EXPECT_TRUE(t.rep.errors.empty()) << t.rep.AllErrors();
    return t.rep.messages;
  }
  std::string Script() const { return (out / "manual_ftpUpload.sh").string(); }
  fs::path Uploaded() const { return fs::path(server) / "site" / "manual"; }
  fs::path Mirror() const { return out / "manual_uploaded"; }

  Compiled out;
  EnvironmentVariable config{"XDG_CONFIG_HOME"};
  const std::string server = out / "server";
};

TEST_F(UploadToServer, TheScriptUploadsThePagesAndLaterOnlyWhatChanged) {
  CompileExample(out, "html");
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  FtpServer ftp(server, {"author", "s3cr\"et pass"}, out.dir.Path());
  ASSERT_FALSE(ftp.Port().empty()) << "the ftp server did not start";
  const std::string serverName = "127.0.0.1 " + ftp.Port();
  ASSERT_TRUE(RememberFtpPassword(serverName, "author", "s3cr\"et pass").ok());

  WriteScript(serverName, "author");
  const ftp_check::ScriptRun first = RunUploadScript(Script(), 3, out.dir.Path());
  ASSERT_TRUE(first.status.Succeeded()) << first.output;
  const std::map<std::string, std::string> pages = Files(out.Pages());
  ASSERT_GE(pages.size(), 20u);
  EXPECT_EQ(Files(Uploaded()), pages) << first.output;
  EXPECT_EQ(Files(Mirror()), pages);
  EXPECT_FALSE(fs::exists(out / "manual_ftp.tmp"));
  EXPECT_FALSE(Contains(first.output, "s3cr")) << first.output;

  // One chapter's text changes; one page is gone.
  std::string source = checks::ReadBytes(out / "manual.txt");
  const std::string before = "An author writes one plain";
  ASSERT_NE(source.find(before), std::string::npos);
  source.replace(source.find(before), before.size(), "An author types one plain");
  std::ofstream(out / "manual.txt", std::ios::binary) << source;
  out.run = RunTool({QUILLO_DRIVER, "manual.qlp"}, out.dir.Path());
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  fs::remove(out.Pages() / "Treeno.gif");

  const std::vector<std::string> listed = WriteScript(serverName, "author");
  const std::vector<std::string> expected = {
      "Writing the Upload batchfile manual_ftpUpload.sh", "Old Directory: " + Mirror().string(),
      "New Directory: " + out.Pages().string(),           "---files to delete:---",
      "Treeno.gif",                                       "---New/updated files:---",
      "Intro.html"};
  EXPECT_EQ(listed, expected);
  const ftp_check::ScriptRun second = RunUploadScript(Script(), 3, out.dir.Path());
  ASSERT_TRUE(second.status.Succeeded()) << second.output;
  const std::map<std::string, std::string> changed = Files(out.Pages());
  EXPECT_EQ(Files(Uploaded()), changed) << second.output;
  EXPECT_EQ(Files(Mirror()), changed);
  EXPECT_NE(changed.at("Intro.html"), pages.at("Intro.html"));
}

TEST_F(UploadToServer, NamesThatWouldRunCommandsCreateNoFile) {
  fs::create_directories(out.Pages());
  std::ofstream(out.Pages() / "a;b.html", std::ios::binary) << "<html>a;b</html>\r\n";
  const std::string work = out / "work";
  fs::create_directories(work);
  const std::string user = "$(touch PWNED2)";
  FtpServer ftp(server, {user, "pw"}, out.dir.Path());
  ASSERT_FALSE(ftp.Port().empty()) << "the ftp server did not start";
  const std::string serverName = "127.0.0.1 " + ftp.Port();
  ASSERT_TRUE(RememberFtpPassword(serverName, user, "pw").ok());

  WriteScript(serverName, user);
  const ftp_check::ScriptRun run = RunUploadScript(Script(), 3, work);
  ASSERT_TRUE(run.status.Succeeded()) << run.output;
  EXPECT_EQ(Files(Uploaded()), Files(out.Pages())) << run.output;

  // A server that is no host: the script cannot connect; without the
  // answer that the upload succeeded the mirror stays as it was.
  const std::map<std::string, std::string> uploaded = Files(out.Pages());
  std::ofstream(out.Pages() / "c.html", std::ios::binary) << "<html>c</html>\r\n";
  WriteScript("x & touch PWNED", user);
  const ftp_check::ScriptRun refused = RunUploadScript(Script(), 1, work);
  EXPECT_FALSE(refused.status.Succeeded()) << refused.output;
  for (const fs::path& place : {fs::path(work), out.dir.Path() / fs::path(), out.Pages(), fs::path(server)}) {
    for (const char* name : {"PWNED", "PWNED2"}) EXPECT_FALSE(fs::exists(place / name)) << place / name;
  }
  EXPECT_EQ(Files(Mirror()), uploaded);
}

}  // namespace
