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
#include <signal.h>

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
#include "tests/support/test_core.h"

namespace {

using namespace example;

constexpr const char* kPython = "/usr/bin/python3";

// Why the check cannot run here, or empty.
std::string MissingTool() {
  if (!Tool("tnftp") && !Tool("ftp")) return "the ftp client (Debian package tnftp) is not installed";
  if (!fs::exists(kPython)) return "python3 is not installed";
  const RunResult probe = RunTool({kPython, "-c", "import pyftpdlib"}, "/");
  if (!probe.status.Succeeded()) return "pyftpdlib (Debian package python3-pyftpdlib) is not installed";
  return {};
}

// The ftp server of one test, serving `root`.
class FtpServer {
 public:
  FtpServer(const std::string& root, const std::vector<std::string>& accounts, const TempDir& dir)
      : portFile_(dir / "ftp-port") {
    std::vector<std::string> argv = {"timeout", "90", kPython, QUILLO_TEST_DIR "/ftp_server.py", root, portFile_,
                                     "60"};
    argv.insert(argv.end(), accounts.begin(), accounts.end());
    process_ = platform::StartProgram(argv);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(portFile_) && std::chrono::steady_clock::now() < end && !platform::PollProgram(process_))
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    port_ = ReadFile(portFile_);
  }
  ~FtpServer() {
    if (process_.Started() && !platform::PollProgram(process_)) {
      ::kill(process_.pid, SIGTERM);
      platform::WaitProgram(process_);
    }
  }
  FtpServer(const FtpServer&) = delete;
  FtpServer& operator=(const FtpServer&) = delete;

  const std::string& Port() const { return port_; }

 private:
  std::string portFile_;
  platform::ProgramHandle process_;
  std::string port_;
};

// The files of a folder and their bytes.
std::map<std::string, std::string> Files(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file()) files[entry.path().filename().string()] = checks::ReadBytes(entry.path());
  return files;
}

// Runs the upload script as a user would: with ENTER for each of its
// questions, `answers` of them; then standard input ends.
RunResult RunScript(const std::string& script, int answers, const std::string& workingDir) {
  std::string input;
  for (int i = 0; i < answers; ++i) input += "\\n";
  return RunTool({"timeout", "60", "/bin/sh", "-c", "printf '" + input + "' | \"$0\"", script}, workingDir);
}

class UploadToServer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing << ": skipped";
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
  FtpServer ftp(server, {"author", "s3cr\"et pass"}, out.dir);
  ASSERT_FALSE(ftp.Port().empty()) << "the ftp server did not start";
  const std::string serverName = "127.0.0.1 " + ftp.Port();
  ASSERT_TRUE(RememberFtpPassword(serverName, "author", "s3cr\"et pass").ok());

  WriteScript(serverName, "author");
  const RunResult first = RunScript(Script(), 3, out.dir.Path());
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
  const RunResult second = RunScript(Script(), 3, out.dir.Path());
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
  FtpServer ftp(server, {user, "pw"}, out.dir);
  ASSERT_FALSE(ftp.Port().empty()) << "the ftp server did not start";
  const std::string serverName = "127.0.0.1 " + ftp.Port();
  ASSERT_TRUE(RememberFtpPassword(serverName, user, "pw").ok());

  WriteScript(serverName, user);
  const RunResult run = RunScript(Script(), 3, work);
  ASSERT_TRUE(run.status.Succeeded()) << run.output;
  EXPECT_EQ(Files(Uploaded()), Files(out.Pages())) << run.output;

  // A server that is no host: the script cannot connect; without the
  // answer that the upload succeeded the mirror stays as it was.
  const std::map<std::string, std::string> uploaded = Files(out.Pages());
  std::ofstream(out.Pages() / "c.html", std::ios::binary) << "<html>c</html>\r\n";
  WriteScript("x & touch PWNED", user);
  const RunResult refused = RunScript(Script(), 1, work);
  EXPECT_FALSE(refused.status.Succeeded()) << refused.output;
  for (const fs::path& place : {fs::path(work), out.dir.Path() / fs::path(), out.Pages(), fs::path(server)}) {
    for (const char* name : {"PWNED", "PWNED2"}) EXPECT_FALSE(fs::exists(place / name)) << place / name;
  }
  EXPECT_EQ(Files(Mirror()), uploaded);
}

}  // namespace
