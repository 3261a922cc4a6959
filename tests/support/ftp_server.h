// A real ftp server for the upload checks, and the upload script run as a
// user runs it.  The server is Debian's pyftpdlib (tests/e2e/ftp_server.py):
// it serves a folder on 127.0.0.1, on a free port, for the accounts given,
// and stops with the object, or by itself after a minute.
#pragma once

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/process.h"
#include "tests/support/files.h"

namespace ftp_check {

inline constexpr const char* kPython = "/usr/bin/python3";

// Why the check cannot run here (the ftp client or pyftpdlib is missing), or
// empty.
inline std::string MissingTool() {
  if (!platform::FindProgramOnPath("tnftp") && !platform::FindProgramOnPath("ftp"))
    return "the ftp client (Debian package tnftp) is not installed";
  if (!std::filesystem::exists(kPython)) return "python3 is not installed";
  const platform::ProgramStatus probe =
      platform::RunAndCapture({kPython, "-c", "import pyftpdlib"}, "/", [](std::string_view) {});
  if (!probe.Succeeded()) return "pyftpdlib (Debian package python3-pyftpdlib) is not installed";
  return {};
}

// The ftp server of one test, serving `root`; `accounts` are user and
// password, in turn.  `workDir` takes the file through which it tells its
// port.
class FtpServer {
 public:
  FtpServer(const std::string& root, const std::vector<std::string>& accounts, const std::string& workDir)
      : portFile_(workDir + "/ftp-port") {
    std::vector<std::string> argv = {"timeout", "90", kPython, QUILLO_TEST_DIR "/../e2e/ftp_server.py", root,
                                     portFile_,  "60"};
    argv.insert(argv.end(), accounts.begin(), accounts.end());
    process_ = platform::StartProgram(argv);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(portFile_) && std::chrono::steady_clock::now() < end &&
           !platform::PollProgram(process_))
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

  // Empty when the server did not start.
  const std::string& Port() const { return port_; }

 private:
  std::string portFile_;
  platform::ProgramHandle process_;
  std::string port_;
};

struct ScriptRun {
  platform::ProgramStatus status;
  std::string output;
};

// Runs the upload script as a user would: with ENTER for each of its
// questions, `answers` of them; then standard input ends.  At most a
// minute.
inline ScriptRun RunUploadScript(const std::string& script, int answers, const std::string& workingDir) {
  std::string input;
  for (int i = 0; i < answers; ++i) input += "\\n";
  ScriptRun run;
  run.status = platform::RunAndCapture({"timeout", "60", "/bin/sh", "-c", "printf '" + input + "' | \"$0\"", script},
                                       workingDir, [&](std::string_view line) {
                                         run.output.append(line);
                                         run.output += '\n';
                                       });
  return run;
}

}  // namespace ftp_check
