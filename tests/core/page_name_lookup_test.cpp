// A page's own name is looked up through an index once many pages are
// named: every change of the list is seen by the next look-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/file_names.h"
#include "tests/support/test_core.h"

namespace {

class PageNameLookup : public ::testing::Test, public TestCore {
 protected:
  PageNameLookup() {
    c.IniSettings.FirstLetterUpper = 1;
    c.IniSettings.OtherLettersUpper = 1;
    c.HtmlExtension = ".HTML";
  }

  // Pages 0, 2, 4 ... named "p0", "p2" ...
  static std::vector<PageNameNode> EvenPages(int count, const std::string& stem = "p") {
    std::vector<PageNameNode> list;
    for (int i = 0; i < count; ++i) list.push_back({static_cast<std::int16_t>(2 * i), stem + std::to_string(2 * i)});
    return list;
  }

  std::string Name(int page, Byte frame = 0) {
    return HtmlFileName(c, static_cast<std::int16_t>(page), 0, frame);
  }
};

TEST_F(PageNameLookup, ManyNamedPagesAndTheNumberedOnesBetween) {
  for (int count : {3, 9, 40}) {
    SCOPED_TRACE(count);
    c.PageNameList = EvenPages(count);
    PageNamesChanged(c);
    for (int page = 0; page < 2 * count; ++page) {
      std::string number = std::to_string(page);
      number.insert(0, 3 - number.size(), '0');
      EXPECT_EQ(Name(page), page % 2 == 0 ? "P" + std::to_string(page) + ".HTML" : "N" + number + ".HTML");
    }
    EXPECT_EQ(Name(-1), "N-1.HTML");
  }
}

TEST_F(PageNameLookup, TheFirstNameOfAPageCounts) {
  c.PageNameList = EvenPages(20);
  c.PageNameList.push_back({4, "later"});
  PageNamesChanged(c);
  EXPECT_EQ(Name(4), "P4.HTML");
  EXPECT_EQ(c.NamedPageName, "p4");
}

TEST_F(PageNameLookup, EveryChangeOfTheListIsSeen) {
  c.PageNameList = EvenPages(20);
  PageNamesChanged(c);
  EXPECT_EQ(Name(10), "P10.HTML");

  // A page that loses its name.
  std::erase_if(c.PageNameList, [](const PageNameNode& n) { return n.Page == 10; });
  PageNamesChanged(c);
  EXPECT_EQ(Name(10), "N010.HTML");
  EXPECT_EQ(Name(12), "P12.HTML");

  // The list emptied and filled again to the same length with other pages.
  c.PageNameList.clear();
  PageNamesChanged(c);
  for (int i = 0; i < 19; ++i) c.PageNameList.push_back({static_cast<std::int16_t>(2 * i + 1), "q" + std::to_string(i)});
  PageNamesChanged(c);
  EXPECT_EQ(Name(12), "N012.HTML");
  EXPECT_EQ(Name(13), "Q6.HTML");

  // A list put in place as a whole, of another length, is seen without notice.
  c.PageNameList = EvenPages(30, "r");
  EXPECT_EQ(Name(13), "N013.HTML");
  EXPECT_EQ(Name(58), "R58.HTML");
}

// The names of whole pages are kept once made: they follow every change of
// what they are made of, leave the page's own name behind each time, and a
// name too long for 8.3 is reported at every use.
TEST_F(PageNameLookup, KeptNamesFollowPrefixExtensionAndLetterCase) {
  c.PageNameList = EvenPages(12);
  PageNamesChanged(c);
  EXPECT_EQ(Name(4), "P4.HTML");
  EXPECT_EQ(Name(5), "N005.HTML");
  EXPECT_EQ(c.NamedPageName, "");
  EXPECT_EQ(Name(4), "P4.HTML");
  EXPECT_EQ(c.NamedPageName, "p4");
  c.HtmlPrefix = "man";
  EXPECT_EQ(Name(4), "MANP4.HTML");
  c.HtmlExtension = ".HTM";
  EXPECT_EQ(Name(5), "MANN005.HTM");
  c.IniSettings.OtherLettersUpper = 0;
  EXPECT_EQ(Name(5), "Mann005.htm");
  c.ProjectSettings.FatNames = 1;
  EXPECT_EQ(Name(5), "MANN005.HTM");
  c.ProjectSettings.FatNames = 0;
  c.PageNameList.push_back({5, "five"});
  EXPECT_EQ(Name(5), "Manfive.htm");
  EXPECT_EQ(c.NamedPageName, "five");
  EXPECT_EQ(Name(5, 1), "Mann005t.htm");  // a frame part keeps its number
  EXPECT_EQ(c.NamedPageName, "");
  EXPECT_TRUE(rep.errorList.empty());

  c.IniSettings.DosFileNames = 1;
  c.HtmlPrefix = "manual";
  EXPECT_EQ(Name(7), "Manualn007.htm");
  EXPECT_EQ(Name(7), "Manualn007.htm");
  EXPECT_EQ(rep.errorList.size(), 2u);
}

}  // namespace
