// Headings and pages beyond 65,535: the run's own counters grow, so that no
// page is written over another and no number is given twice; where a
// target's format ends sooner (IPF's resource numbers, the help table's
// resource identifiers) the run stops with its message before a byte of the
// target is written, and never reports success.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "generator/heading_tree.h"
#include "tests/support/compile_run.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;

// `count` headings of level 1, each with a word of text.
std::string ManyHeadings(std::size_t count) {
  std::string source;
  source.reserve(count * 16);
  for (std::size_t i = 1; i <= count; ++i) source += ".1\r\nH" + std::to_string(i) + "\r\n\r\nt\r\n";
  return source;
}

struct Manual : CompileRun {
  Manual(std::string_view target, std::string_view source, std::string_view settings = {}) {
    ReadSettings(settings.empty() ? ReadFixture("generate_settings.ini") : settings);
    AddSource(source);
    SetTarget(target);
  }
};

TEST(NumberSpaces, HtmlPagesAndHeadingsBeyondSixteenBitsKeepTheirOwnNumbers) {
  // ".NR" and ".HD" take the counters close to 65,535; the headings after
  // them go on counting.
  Manual run("html",
          ".1\r\nStart\r\n\r\ntext\r\n.NR 65534\r\n.HD 65534\r\n"
          ".1\r\nP65534\r\n\r\ntext\r\n.1\r\nP65535\r\n\r\ntext\r\n.1\r\nP65536\r\n\r\ntext\r\n"
          ".1\r\nP65537\r\n\r\ntext\r\n");
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  for (const int page : {65534, 65535, 65536, 65537}) {
    const std::string file = run.File("doc/N" + std::to_string(page) + ".html");
    ASSERT_FALSE(file.empty()) << page;
    EXPECT_TRUE(Contains(file, "<a name=\"hd" + std::to_string(page) + "\">P" + std::to_string(page))) << file;
  }
  // Page 0 is the first chapter's own, not overwritten by page 65,536.
  EXPECT_TRUE(Contains(run.File("doc/N000.html"), "Start"));
  EXPECT_FALSE(Contains(run.File("doc/N000.html"), "P65536"));
  // The contents links each chapter to its own page and anchor.
  const std::string contents = run.File("doc/Index.html");
  EXPECT_TRUE(Contains(contents, "N65536.html#hd65536")) << contents;
  EXPECT_TRUE(Contains(contents, "N65537.html#hd65537")) << contents;
}

TEST(NumberSpaces, WindowsHelpTopicsBeyondSixteenBitsAreAllThere) {
  Manual run("winhelp4", ManyHeadings(65540));
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  const std::string rtf = run.File("doc.RTF");
  for (const char* topic : {"#{\\footnote h65535}", "#{\\footnote h65536}", "#{\\footnote h65540}"})
    EXPECT_TRUE(Contains(rtf, topic)) << topic;
  const std::string cnt = run.File("doc.CNT");
  EXPECT_TRUE(Contains(cnt, "1 H65536 =h65536\r\n"));
  EXPECT_TRUE(Contains(cnt, "1 H65540 \r\n2 Contents=h65540\r\n")) << cnt.substr(cnt.size() - 200);
}

TEST(NumberSpaces, IpfStopsWhereItsResourceNumbersEnd) {
  {
    Manual run("ipf", ManyHeadings(kIpfHighestNumber));
    ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
    EXPECT_TRUE(Contains(run.File("doc.IPF"), ":h1 res=64000.H64000"));
  }
  Manual run("ipf", ManyHeadings(kIpfHighestNumber + 1));
  run.dir.WriteFile("doc.IPF", "the last good IPF file");
  EXPECT_EQ(run.Run(), kJobSourceError);
  EXPECT_TRUE(run.rep.ErrorsContain("Too many headings for IPF: heading number 64001 exceeds 64000, the highest "
                                    "number the IPF compiler takes. Program stopped."))
      << run.rep.AllErrors();
  EXPECT_FALSE(run.rep.MessagesContain("uccessful creation"));
  EXPECT_EQ(run.File("doc.IPF"), "the last good IPF file");
}

TEST(NumberSpaces, IpfWindowGroupsStopWhereTheyEnd) {
  // A window split far down a manual: its groups are three times the number
  // of the heading that opens it.
  std::string source = ManyHeadings(21333);
  source += ".WA verti 25 I\r\n.1\r\nSplit\r\n\r\ntext\r\n.2\r\nInside\r\n\r\ntext\r\n";
  Manual run("ipf", source);
  EXPECT_EQ(run.Run(), kJobSourceError);
  EXPECT_TRUE(run.rep.ErrorsContain("window group number 64003 exceeds 64000")) << run.rep.AllErrors();
  EXPECT_FALSE(fs::exists(run.dir / "doc.IPF"));
}

TEST(NumberSpaces, TheHelpTableStopsWhereResourceNumbersEnd) {
  const std::string settings =
      WithSetting(WithSetting(ReadFixture("generate_settings.ini"), "helptable filename", "*.RC"),
                  "help subtable start id", "65534");
  Manual run("ipf", ".1\r\nA\r\n.RC 100\r\n.RC 200\r\n\r\ntext\r\n", settings);
  EXPECT_EQ(run.Run(), kJobSourceError);
  EXPECT_TRUE(run.rep.ErrorsContain("the number 65536 of its last subtable exceeds 65535")) << run.rep.AllErrors();
  EXPECT_FALSE(fs::exists(run.dir / "doc.RC"));
  EXPECT_FALSE(run.rep.MessagesContain("uccessful creation"));
}

}  // namespace
