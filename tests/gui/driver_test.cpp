// The headless driver: the start-up job from its command line, its output and
// its exit status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/driver_run.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the driver in a copy of the example project's directory (a compile
// writes its target beside the sources) with `arguments` (a shell-quoted
// text) and collects standard output and standard error.
DriverRun RunInExampleCopy(const std::string& arguments) {
  TempDir dir;
  std::filesystem::copy(QUILLO_TEST_DIR "/../../examples", dir.Path(),
                        std::filesystem::copy_options::recursive);
  return RunDriver(dir.Path(), arguments);
}

TEST(DriverTest, WithoutArgumentsShowsTheBannerAndEndsWell) {
  const DriverRun run = RunInExampleCopy("");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, "Quillmark 4.20 (OS/2 - eCS)\nNothing to do: no project or source file given\n");
}

TEST(DriverTest, SourceFileWithSwitchesEndsWell) {
  const DriverRun run = RunInExampleCopy("/q /noframes manual.txt");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("error: "), std::string::npos) << run.output;
}

TEST(DriverTest, AStoppedJobGivesItsCodeAsExitStatus) {
  std::string words;
  for (char letter = 'a'; letter < 'a' + 20; ++letter) words += std::string(" '#") + letter + "'";
  const DriverRun run = RunInExampleCopy(words);
  EXPECT_EQ(run.status, 11);
  EXPECT_NE(run.output.find("error: Too much define parameters\n"), std::string::npos) << run.output;
}

}  // namespace
