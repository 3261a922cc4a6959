#include "external/program_paths.h"

#include <gtest/gtest.h>

#include "core/core_state.h"
#include "tests/support/test_core.h"

namespace {

TEST(SnapshotProgramPaths, KeepsThePathsOfTheLoadAndLetsTheDialogsFieldsWinAfterwards) {
  TestCore t;
  Core& c = t.c;
  auto& paths = c.ProgramPaths->Paths;
  paths[kIpfCompiler] = "ipfc-of-the-project";
  paths[kHtmlHelpViewer] = "hh-of-the-project";

  ProgramPathEdits edits{};
  edits[3] = "ipfc-of-the-dialog";  // the IPF compiler's field
  SnapshotProgramPaths(c, edits);
  EXPECT_EQ(c.ProgramPathSnapshot.Paths[kIpfCompiler], "ipfc-of-the-project");
  EXPECT_EQ(c.ProgramPathSnapshot.Paths[kHtmlHelpViewer], "hh-of-the-project");
  EXPECT_EQ(paths[kIpfCompiler], "ipfc-of-the-dialog");
  EXPECT_EQ(paths[kHtmlHelpViewer], "hh-of-the-project");  // an empty field changes nothing

  // A dialog never shown: the snapshot is the paths as they stand.
  SnapshotProgramPaths(c);
  EXPECT_EQ(c.ProgramPathSnapshot, *c.ProgramPaths);
}

}  // namespace
