#include "parser/panel_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace {

using Constants = std::vector<std::pair<std::string, std::uint16_t>>;

Constants Listed(const Core& c) {
  Constants out;
  for (const PanelIdEntry& e : c.PanelIdList) out.emplace_back(e.Name, e.Value);
  return out;
}

TEST(PanelIds, ReadsBothSyntaxes) {
  TempDir dir;
  const std::string name = dir.WriteFile(
      "doc.pan",
      "/*****Help Panel ID's created by Quillmark*****/\r\n"
      "\r\n"
      "#define HELP_MAIN\t    7\r\n"
      "#define\tZ\t5\n"
      "  X = 12;\r\n"
      "const\r\n"
      "  Y = 13;  \r\n"
      "#define BROKEN\r\n"
      "Q = abc\r\n");
  Core c;
  RecordingReporter rep(c);
  InitCoreUnit(c);
  c.PanelIdList.push_back({99, "old"});
  ASSERT_EQ(RunAsJob(c, [&] { LoadPanelIdFile(c, name); }), kJobNormalEnd);
  EXPECT_EQ(Listed(c), (Constants{{"HELP_MAIN", 7}, {"Z", 5}, {"X", 12}, {"Y", 13}, {"Q", 0}}));
  EXPECT_TRUE(rep.ErrorsContain("error reading " + name));
  ASSERT_NE(FindPanelId(c, "HELP_MAIN"), nullptr);
  EXPECT_EQ(FindPanelId(c, "HELP_MAIN")->Value, 7);
  EXPECT_EQ(FindPanelId(c, "help_main"), nullptr);
  EXPECT_EQ(FindPanelId(c, "old"), nullptr);
}

TEST(PanelIds, MissingFileStops) {
  Core c;
  RecordingReporter rep(c);
  InitCoreUnit(c);
  EXPECT_EQ(RunAsJob(c, [&] { LoadPanelIdFile(c, "/nonexistent/x.pan"); }), kJobMissingInput);
  EXPECT_TRUE(rep.ErrorsContain("file /nonexistent/x.pan not found"));
}

}  // namespace
