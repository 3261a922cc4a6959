// The headless driver compiles what its command line names: a project (job 4
// after the start-up job) or source files with their settings file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/driver_run.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// A copy of the test settings file and a small source with two headings.
void WriteProject(const TempDir& dir, std::string_view target) {
  // Called without options, copy_file throws if doc.ini already exists, so this helper can run
  // only once in a given directory.
  std::filesystem::copy_file(QUILLO_TEST_DIR "/generate_settings.ini", dir / "doc.ini");
  dir.WriteFile("doc.txt",
                ".TI Driver test\r\n.1\r\nFirst\r\n\r\nSome text.\r\n\r\n.2\r\nSecond\r\n\r\nMore text.\r\n");
  dir.WriteFile("doc.qlp", ";Quillmark 4.20 Project file\r\n\r\nsource files = doc.txt\r\nini file = doc.ini\r\n"
                           "target = " + std::string(target) + "\r\n");
}

TEST(DriverCompileTest, AProjectIsCompiledAfterTheStartUpJob) {
  TempDir dir;
  WriteProject(dir, "IPF");
  const DriverRun run = RunDriver(dir.Path(), "doc.qlp");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "Indexing headings\n")) << run.output;
  EXPECT_TRUE(Contains(run.output, "Indexing links\n"));
  EXPECT_TRUE(Contains(run.output, "Successful creation of IPF file.\n"));
  const std::string ipf = ReadFile(dir / "doc.IPF");
  // Searching backwards from position 0 can match only at the very start, so a result of 0 proves
  // that the file opens with these bytes. Text found further in would give npos.
  EXPECT_EQ(ipf.rfind(":userdoc.\r\n:docprof toc=123456.\r\n", 0), 0u) << ipf;
  EXPECT_TRUE(Contains(ipf, ":h2 res=2.Second"));
}

TEST(DriverCompileTest, ASourceWithATargetIsCompiledWithItsSettings) {
  TempDir dir;
  WriteProject(dir, "IPF");
  // The project file beside the source still says IPF, but it is not named here, so winhelp4 from
  // the command line decides the output. The expected RTF and HPJ files show that.
  const DriverRun run = RunDriver(dir.Path(), "winhelp4 doc.txt");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "Successful creation of RTF and HPJ file.\n")) << run.output;
  EXPECT_EQ(ReadFile(dir / "doc.RTF").rfind("{\\rtf1 \\ri50{\\ansi {\\info{\\generator Quillmark 4.20}}\r\n", 0),
            0u);
  EXPECT_TRUE(std::filesystem::exists(dir / "doc.HPJ"));
}

TEST(DriverCompileTest, AStoppedCompileGivesItsCode) {
  TempDir dir;
  WriteProject(dir, "IPF");
  // A directory already holding the output's name blocks the creation of the file, while the
  // project, settings and source stay readable. The run therefore fails at the target file and not
  // at its input.
  std::filesystem::create_directory(dir / "doc.IPF");
  const DriverRun run = RunDriver(dir.Path(), "doc.qlp");
  EXPECT_EQ(run.status, 12) << run.output;
  EXPECT_TRUE(Contains(run.output, "error: Error while creating target file ")) << run.output;
  EXPECT_FALSE(Contains(run.output, "Successful creation"));
}

}  // namespace
