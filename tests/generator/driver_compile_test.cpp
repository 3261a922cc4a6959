// The headless driver compiles what its command line names: a project (job 4
// after the start-up job) or source files with their settings file.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

struct DriverRun {
  int status = -1;
  std::string output;
};

DriverRun RunDriver(const TempDir& dir, const std::string& arguments) {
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

// A copy of the test settings file and a small source with two headings.
void WriteProject(const TempDir& dir, std::string_view target) {
  std::filesystem::copy_file(QUILLO_TEST_DIR "/generate_settings.ini", dir / "doc.ini");
  dir.WriteFile("doc.txt",
                ".TI Driver test\r\n.1\r\nFirst\r\n\r\nSome text.\r\n\r\n.2\r\nSecond\r\n\r\nMore text.\r\n");
  dir.WriteFile("doc.qlp", ";Quillmark 4.20 Project file\r\n\r\nsource files = doc.txt\r\nini file = doc.ini\r\n"
                           "target = " + std::string(target) + "\r\n");
}

TEST(DriverCompileTest, AProjectIsCompiledAfterTheStartUpJob) {
  TempDir dir;
  WriteProject(dir, "IPF");
  const DriverRun run = RunDriver(dir, "doc.qlp");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "Indexing headings\n")) << run.output;
  EXPECT_TRUE(Contains(run.output, "Indexing links\n"));
  EXPECT_TRUE(Contains(run.output, "Successful creation of IPF file.\n"));
  const std::string ipf = ReadFile(dir / "doc.IPF");
  EXPECT_EQ(ipf.rfind(":userdoc.\r\n:docprof toc=123456.\r\n", 0), 0u) << ipf;
  EXPECT_TRUE(Contains(ipf, ":h2 res=2.Second"));
}

TEST(DriverCompileTest, ASourceWithATargetIsCompiledWithItsSettings) {
  TempDir dir;
  WriteProject(dir, "IPF");
  const DriverRun run = RunDriver(dir, "winhelp4 doc.txt");
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(Contains(run.output, "Successful creation of RTF and HPJ file.\n")) << run.output;
  EXPECT_EQ(ReadFile(dir / "doc.RTF").rfind("{\\rtf1 \\ri50{\\ansi {\\info{\\generator Quillmark 4.20}}\r\n", 0),
            0u);
  EXPECT_TRUE(std::filesystem::exists(dir / "doc.HPJ"));
}

TEST(DriverCompileTest, AStoppedCompileGivesItsCode) {
  TempDir dir;
  WriteProject(dir, "IPF");
  std::filesystem::create_directory(dir / "doc.IPF");
  const DriverRun run = RunDriver(dir, "doc.qlp");
  EXPECT_EQ(run.status, 12) << run.output;
  EXPECT_TRUE(Contains(run.output, "error: Error while creating target file ")) << run.output;
  EXPECT_FALSE(Contains(run.output, "Successful creation"));
}

}  // namespace
