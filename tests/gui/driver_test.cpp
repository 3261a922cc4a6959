// The headless driver: the start-up job from its command line, its output and
// its exit status.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

struct DriverRun {
  int status = -1;
  std::string output;
};

// Runs the driver in a copy of the example project's directory (a compile
// writes its target beside the sources) with `arguments` (a shell-quoted
// text) and collects standard output and standard error.
DriverRun RunDriver(const std::string& arguments) {
  TempDir dir;
  std::filesystem::copy(QUILLO_TEST_DIR "/../../examples", dir.Path(),
                        std::filesystem::copy_options::recursive);
  const std::string command = "cd '" + dir.Path() + "' && '" QUILLO_DRIVER "' " + arguments + " 2>&1";
  DriverRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

TEST(DriverTest, WithoutArgumentsShowsTheBannerAndEndsWell) {
  const DriverRun run = RunDriver("");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Quillmark 4.20 (OS/2 - eCS)\nNothing to do: no project or source file given\n");
}

TEST(DriverTest, SourceFileWithSwitchesEndsWell) {
  const DriverRun run = RunDriver("/q /noframes manual.txt");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("error: "), std::string::npos) << run.output;
}

TEST(DriverTest, AStoppedJobGivesItsCodeAsExitStatus) {
  std::string words;
  for (char letter = 'a'; letter < 'a' + 20; ++letter) words += std::string(" '#") + letter + "'";
  const DriverRun run = RunDriver(words);
  EXPECT_EQ(run.status, 11);
  EXPECT_NE(run.output.find("error: Too much define parameters\n"), std::string::npos) << run.output;
}

}  // namespace
