// The window-split command: its words give the window records of the split
// table, and its errors leave the table as it was.
#include "generator/frame_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/startup.h"
#include "tests/support/compile_run.h"
#include "tests/support/files.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// Brace lists fill the fields in this order, so {30, 100, 1, 1} is 30 per cent high and 100 wide.
// The last two are marks of 1 or 0, not percentages: the full-width lower window of "hori 30" has
// 0 in both.
struct Window {
  int height, width, left, top;
};

// Copies records 1 to 4 of the split table into a vector that counts from 0, so Windows(c)[0] is
// record 1. Being a copy, it can also serve as a snapshot to compare with after a later command.
std::vector<Window> Windows(const Core& c) {
  std::vector<Window> out;
  for (int i = 1; i <= 4; ++i) {
    const SplitWindow& w = c.FrameSplitTable[static_cast<std::size_t>(i)];
    out.push_back({w.HeightPercent, w.WidthPercent, w.LeftSide, w.TopSide});
  }
  return out;
}

// EXPECT_EQ on two vectors of windows compares their elements through this operator, so a field
// added to Window must be added here too or differences in it go unnoticed.
bool operator==(const Window& a, const Window& b) {
  return a.height == b.height && a.width == b.width && a.left == b.left && a.top == b.top;
}

// GoogleTest finds this function by its name and parameter type and uses it to print a window when
// a comparison fails.
void PrintTo(const Window& w, std::ostream* os) {
  *os << "{h" << w.height << " w" << w.width << " left" << w.left << " top" << w.top << "}";
}

struct Fixture : TestCore {
  // HTML is the base target of these tests. A test for HTML Help sets its own flag on top of this
  // one.
  Fixture() { c.TargetFlags.TargetHtml = 1; }
  void Split(const std::string& argument) {
    // The handler receives only the core, so the words have to be split into it before the handler
    // is called.
    SplitWords(c, argument);
    HandleFrameSplitCommand(c);
  }
};

TEST(FrameSplit, WindowRecordsOfTheCommandWords) {
  struct Case {
    std::string words;
    int count;
    std::vector<Window> windows;  // 1 to 4
  };
  // In "hori 30 verti 40" the first window is 30 high and 40 wide, the second takes the other 70
  // of the height at the same width, and the third the remaining 60 of the width. The fourth
  // record repeats the second, except when three windows are combined with "I": there it spans the
  // second and third together, as 70 high and 40 + 60 = 100 wide.
  const Case cases[] = {
      {"hori 30", 2, {{30, 100, 1, 1}, {70, 100, 0, 0}, {0, 0, 0, 0}, {70, 100, 0, 0}}},
      {"verti 40", 2, {{100, 40, 1, 1}, {100, 60, 0, 0}, {0, 0, 0, 0}, {100, 60, 0, 0}}},
      {"hori 30 verti 40", 3, {{30, 40, 1, 1}, {70, 40, 1, 0}, {70, 60, 0, 0}, {70, 40, 1, 0}}},
      {"hori 30 verti 40 I", 3, {{30, 100, 1, 1}, {70, 40, 1, 0}, {70, 60, 0, 0}, {70, 100, 1, 0}}},
      // Vertical first: the second window stands at the top right.
      {"verti 40 hori 30", 3, {{30, 40, 1, 1}, {30, 60, 0, 1}, {70, 60, 0, 0}, {30, 60, 0, 1}}},
      {"verti 40 hori 30 I", 3, {{100, 40, 1, 1}, {30, 60, 0, 1}, {70, 60, 0, 0}, {100, 60, 0, 1}}},
      {"hori 30 verti 40 III", 3, {{30, 40, 1, 1}, {30, 60, 0, 1}, {70, 100, 0, 0}, {30, 60, 0, 1}}},
      {"verti 25 I", 2, {{100, 25, 1, 1}, {100, 75, 0, 0}, {0, 0, 0, 0}, {100, 75, 0, 0}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.words);
    Fixture f;
    f.Split(test.words);
    // The streamed text is evaluated only when the check fails, so front() is reached only with at
    // least one error in the list.
    EXPECT_TRUE(f.rep.errorList.empty()) << f.rep.ErrorTexts().front();
    EXPECT_EQ(f.c.WindowCount, test.count);
    EXPECT_EQ(Windows(f.c), test.windows);
    EXPECT_EQ(f.c.SplitPending, 1);
  }
}

TEST(FrameSplit, HtmlHelpTakesEveryNumberAsTheHeight) {
  Fixture f;
  f.c.TargetFlags.TargetHtmlHelp = 1;
  // The same bare number is an error for plain HTML, as the error test below shows. Here it gives
  // the windows of "hori 30": 30 high, then the remaining 70.
  f.Split("30");
  EXPECT_TRUE(f.rep.errorList.empty());
  EXPECT_EQ(f.c.WindowCount, 2);
  EXPECT_EQ(Windows(f.c)[0], (Window{30, 100, 1, 1}));
  EXPECT_EQ(Windows(f.c)[1], (Window{70, 100, 0, 0}));
}

TEST(FrameSplit, ErrorsEndTheCommandAndKeepTheTable) {
  struct Case {
    std::string words;
    std::string english;
    std::string german;
  };
  // Two of these commands start with a valid "hori 30" and fail at a later word, so a handler that
  // stored each value as it read it would be caught by the table comparison.
  const Case cases[] = {
      {"hori 30 wide", "unknown parameter \"wide\" in dot command .WA",
       "unbekannter Parameter \"wide\" hinter .FA"},
      {"30", "in the .WA dot command, per cent values has to be after \"hori\" or \"verti\"",
       "bei .FA sollten mu\xE1 vor den Prozentangaben \"hori\" oder \"verti\" stehen"},
      {"hori 30 40", "in the .WA dot command, per cent values has to be after \"hori\" or \"verti\"",
       "bei .FA sollten mu\xE1 vor den Prozentangaben \"hori\" oder \"verti\" stehen"},
      {"I", "more parameters in dot command .WA required", "Zu wenig Parameter hinter .FA"},
      {"", "more parameters in dot command .WA required", "Zu wenig Parameter hinter .FA"},
  };
  for (int language : {0, 1}) {
    for (const Case& test : cases) {
      SCOPED_TRACE(test.words);
      Fixture f;
      f.c.IniSettings.Language = language;
      // A valid split fills the table first, so that an unchanged table can be told from an empty
      // one and from one the failed command has overwritten.
      f.Split("verti 20");
      // The successful split has just set this mark to 1. Clearing it lets the last check show
      // that a failed command does not set it again.
      f.c.SplitPending = 0;
      const std::vector<Window> before = Windows(f.c);
      f.Split(test.words);
      // Comparing the whole list also demands that there is exactly one error. The German texts
      // are compared byte for byte, with \xE1 as a single byte and not as UTF-8.
      EXPECT_EQ(f.rep.ErrorTexts(), std::vector<std::string>{language ? test.german : test.english});
      EXPECT_EQ(Windows(f.c), before);
      EXPECT_EQ(f.c.WindowCount, 2);
      EXPECT_EQ(f.c.SplitPending, 0);
    }
  }
}

TEST(FrameSplit, OutOfRangePercentIsReportedAndClamped) {
  struct Case {
    std::string words;
    std::vector<Window> windows;
  };
  // Values outside 10 to 90 are reported but still used, limited to 99 so that the other window
  // keeps at least 1. Thus 256 gives 99 and 1, where a wrap to one byte would give 0. In the last
  // case 30 is in range and only 100 is reported, which leaves one error.
  const Case cases[] = {
      // Used as given: a split of 5 and 95.
      {"hori 5", {{5, 100, 1, 1}, {95, 100, 0, 0}, {0, 0, 0, 0}, {95, 100, 0, 0}}},
      {"hori 95", {{95, 100, 1, 1}, {5, 100, 0, 0}, {0, 0, 0, 0}, {5, 100, 0, 0}}},
      // Beyond the screen: kept within it, not wrapped (300 is not 44).
      {"hori 300", {{99, 100, 1, 1}, {1, 100, 0, 0}, {0, 0, 0, 0}, {1, 100, 0, 0}}},
      {"verti 256", {{100, 99, 1, 1}, {100, 1, 0, 0}, {0, 0, 0, 0}, {100, 1, 0, 0}}},
      {"hori 30 verti 100",
       {{30, 99, 1, 1}, {70, 99, 1, 0}, {70, 1, 0, 0}, {70, 99, 1, 0}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.words);
    Fixture f;
    f.Split(test.words);
    EXPECT_EQ(f.rep.ErrorTexts(),
              std::vector<std::string>{"per cent values in dot command .WA should be between 10 and 90"});
    EXPECT_EQ(Windows(f.c), test.windows);
    EXPECT_EQ(f.c.SplitPending, 1);
  }
  Fixture g;
  g.c.IniSettings.Language = 1;
  // 91 is the first value above the upper limit, so this checks the edge of the range together
  // with the German text.
  g.Split("verti 91");
  EXPECT_EQ(g.rep.ErrorTexts(), std::vector<std::string>{"bei .FA sollten Prozentangaben zwischen 10 und 90 stehen"});
}

}  // namespace

// ---------------------------------------------------------------------------
// A compiled run with a split: the main chapter's page is the frame set of
// the split, its own text goes to the page with the split flag, and its
// subchapters open in the second window.

#include <filesystem>

#include "core/settings_reader.h"
#include "generator/generate.h"
#include "parser/link_pass.h"

namespace {

// The split command stands before the heading "Main" and applies to that chapter. The headings
// count Intro 1, Main 2, Part one 3, Part two 4 and After 5, while the page files count from N000,
// so Main is N001 and Part one is N002.
constexpr std::string_view kSplitSource =
    ".TI Split\r\n"
    ".1\r\n"
    "Intro\r\n"
    "\r\n"
    "Text.\r\n"
    "\r\n"
    ".WA verti 25\r\n"
    ".1\r\n"
    "Main\r\n"
    "\r\n"
    "Main text.\r\n"
    "\r\n"
    ".2\r\n"
    "Part one\r\n"
    "\r\n"
    "One.\r\n"
    "\r\n"
    ".2\r\n"
    "Part two\r\n"
    "\r\n"
    "Two.\r\n"
    "\r\n"
    ".1\r\n"
    "After\r\n"
    "\r\n"
    "Done.\r\n";

struct SplitRun : CompileRun {
  explicit SplitRun(std::string_view target) {
    ReadSettings(ReadFixture("generate_settings.ini"));
    AddSource(kSplitSource);
    SetTarget(target);
  }
};

TEST(FrameSplitRun, HtmlFrameSetOfTheMainChapter) {
  SplitRun run("html");
  // The checks below read files that the run writes, so a failed run has to end the test here.
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_TRUE(run.rep.errorList.empty()) << run.rep.errorList.front().Text;
  EXPECT_EQ(run.c.WindowCount, 2);
  // The heading number of "Main" is 2: its frames are groups 7 and 8.
  const std::string frameSet = ReadFile(run.dir / "doc/N001.html");
  // "verti 25" gives the first column 25 per cent, and the star leaves the rest to the second.
  EXPECT_NE(frameSet.find("<FRAMESET COLS=\"25%,*\">\r\n"), std::string::npos) << frameSet;
  // The first frame loads the chapter's own text from N001f.html, and the second starts with the
  // page of its first subchapter, Part one.
  EXPECT_NE(frameSet.find("<FRAME src=\"N001f.html\" name=\"group7\">\r\n"
                          "<FRAME src=\"N002.html\" name=\"group8\">\r\n</FRAMESET>"),
            std::string::npos)
      << frameSet;
  const std::string own = ReadFile(run.dir / "doc/N001f.html");
  EXPECT_NE(own.find("<a name=\"hd2\">Main</a>"), std::string::npos) << own;
  // The subchapters open in the second window.
  EXPECT_NE(own.find("<a href=\"N002.html#hd3\" target=\"group8\">"), std::string::npos) << own;
  // The first line of the main chapter has no "forward" button; the frame
  // set has no last line.
  EXPECT_EQ(own.find(">Forward</a>"), std::string::npos) << own;
  EXPECT_EQ(frameSet.find(">Back</a>"), std::string::npos) << frameSet;
}

}  // namespace
