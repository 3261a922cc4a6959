// Programs that a project file named: which entries count as the
// project's, the program settings taking an entry over, and the program
// data file keeping the installation's own programs.
#include "external/project_programs.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/project_reader.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

class ProjectProgramsTest : public ::testing::Test, public TestCore {
 protected:
  ProjectProgramsTest() {
    c.GuiPresent = 1;
    InitUnit7(c);
    hc = dir.WriteFile("tools/hc", "");
    other = dir.WriteFile("tools/other", "");
  }

  void Load(const std::string& name, const std::string& lines) {
    dir.WriteFile(name, "source files = a.txt\r\n" + lines);
    c.ProjectFileName = name;
    ASSERT_EQ(RunAsJob(c, [&] { ReadProjectFile(c); }), kJobNormalEnd) << rep.AllErrors();
  }

  TempDir dir;
  ScopedCurrentDir cwd{dir.Path()};
  std::string hc, other;
};

TEST_F(ProjectProgramsTest, AProgramAProjectPutInForceIsTheProjectsUntilTheUserTakesItOver) {
  auto& paths = c.ProgramPaths->Paths;
  paths[kHtmlHelpCompiler] = "/gone/hhc";  // the installation's, broken
  Load("one.qlp", "htmlhelp comp = " + hc + "\r\n");
  EXPECT_EQ(paths[kHtmlHelpCompiler], hc);
  EXPECT_EQ(ProjectThatSetProgram(c, kHtmlHelpCompiler), dir / "one.qlp");
  EXPECT_EQ(ProjectThatSetProgram(c, kHtmlHelpViewer), std::nullopt);  // the default viewer

  // A second project cannot replace a working program: the entry stays the
  // first project's.
  Load("two.qlp", "htmlhelp comp = " + other + "\r\n");
  EXPECT_EQ(paths[kHtmlHelpCompiler], hc);
  EXPECT_EQ(ProjectThatSetProgram(c, kHtmlHelpCompiler), dir / "one.qlp");

  // The program data file gets what the project replaced.
  KeepProjectProgramsOutOfDataFile(c);
  EXPECT_EQ(paths[kHtmlHelpCompiler], "/gone/hhc");
  EXPECT_EQ(ProjectThatSetProgram(c, kHtmlHelpCompiler), std::nullopt);

  // An entry changed since (the program settings dialog) is no longer the
  // project's, nor one the user took over.
  Load("one.qlp", "htmlhelp comp = " + hc + "\r\nipf view = " + other + "\r\n");
  EXPECT_TRUE(ProjectThatSetProgram(c, kIpfViewer));  // VIEW.EXE does not exist here
  paths[kHtmlHelpCompiler] = "chmcmd";
  EXPECT_EQ(ProjectThatSetProgram(c, kHtmlHelpCompiler), std::nullopt);
  TakeOverProgramEntry(c, kIpfViewer);
  EXPECT_EQ(ProjectThatSetProgram(c, kIpfViewer), std::nullopt);
  KeepProjectProgramsOutOfDataFile(c);
  EXPECT_EQ(paths[kHtmlHelpCompiler], "chmcmd");
  EXPECT_EQ(paths[kIpfViewer], other);
}

TEST_F(ProjectProgramsTest, TheUserIsAskedOncePerProjectAndProgram) {
  Load("one.qlp", "winhelp4 comp = " + hc + " /c /e\r\n");
  EXPECT_EQ(c.ProgramPaths->Paths[kWinHelp4Compiler], hc + " /c /e");
  ProgramAgreements agreements;
  int asked = 0;
  auto yes = [&](const std::string&) { return ++asked > 0; };
  EXPECT_FALSE(MayRunProgram(c, kWinHelp4Compiler, hc, agreements, nullptr));
  EXPECT_TRUE(MayRunProgram(c, kWinHelp4Compiler, hc, agreements, yes));
  EXPECT_TRUE(MayRunProgram(c, kWinHelp4Compiler, hc, agreements, yes));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(agreements.Agreed(dir / "one.qlp", hc));
  EXPECT_FALSE(agreements.Agreed(dir / "two.qlp", hc));
  // The installation's programs are never asked about.
  EXPECT_TRUE(MayRunProgram(c, kWinHelp3Compiler, "/usr/bin/hc", agreements, nullptr));
  EXPECT_TRUE(MayRunProgram(c, -1, "/usr/bin/xdg-open", agreements, nullptr));
}

}  // namespace
