/*
 * Checks how page file names are built from prefix, number, frame letter and letter case, how the
 * case rule treats finished names, and which fixed names contents and index get for each target.
 * The fixture tests write settings into the core state `c`, call a naming function and compare its
 * result, while messages are read from `rep.errorList`. Settings stay in `c` from one step of a
 * test to the next, so the order of assignments matters. The last test covers helpers that need no
 * such state.
 */
#include "core/file_names.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "tests/support/test_core.h"

namespace {

struct Appearance {
  Byte first, others;
  std::string extension;
};

class FileNamesTest : public ::testing::Test, public TestCore {
 protected:
  // Sets the letter case switches and the extension only. The prefix, the page name list and the
  // DOS switches keep their values, so a test sets or clears those itself.
  void Use(const Appearance& a) {
    c.IniSettings.FirstLetterUpper = a.first;
    c.IniSettings.OtherLettersUpper = a.others;
    c.HtmlExtension = a.extension;
  }
};

// Numbers are padded to three digits but not cut, so 7 gives 007 and 1000 stays 1000. Frame 1 adds
// T and frame 2 adds N, while the split main page adds F.
TEST_F(FileNamesTest, PageNamesByNumberFrameAndAppearance) {
  const Appearance upper{1, 1, ".HTML"}, capital{1, 0, ".htm"}, lower{0, 0, ".html"};
  struct Case {
    Appearance look;
    // The prefix is joined before the case rule runs: "man" and page 42 give "mann042", and only
    // the first letter of the whole is raised, hence "Mann042.htm".
    std::string prefix;
    std::int16_t page;
    Byte splitMain, frame;
    std::string name;
  } cases[] = {
      {upper, "", 7, 0, 0, "N007.HTML"},
      {capital, "", 7, 0, 0, "N007.htm"},
      {lower, "", 7, 0, 0, "n007.html"},
      {upper, "", 0, 0, 0, "N000.HTML"},
      {upper, "", 12, 0, 1, "N012T.HTML"},
      {upper, "", 12, 0, 2, "N012N.HTML"},
      {upper, "", 12, 1, 0, "N012F.HTML"},
      {upper, "", 12, 1, 2, "N012F.HTML"},  // the split's own text page wins
      {upper, "", 100, 0, 0, "N100.HTML"},
      {upper, "", 1000, 0, 0, "N1000.HTML"},
      {capital, "man", 42, 0, 0, "Mann042.htm"},
      {upper, "", 5, 0, 0, "INTRO.HTML"},
      {capital, "", 5, 0, 0, "Intro.htm"},
      {capital, "man", 5, 0, 0, "Manintro.htm"},
      {upper, "", 5, 0, 1, "N005T.HTML"},  // frames keep the numbered names
      {upper, "", 5, 1, 0, "N005F.HTML"},
      {upper, "", 6, 0, 0, "N006.HTML"},   // an own name leading out is not used
      {upper, "", 8, 0, 0, "N008.HTML"},
      {lower, "", 9, 0, 0, "sub/Dir/page.html"},  // the case rule changes the name part only
  };
  // Page 5 is listed twice and the first entry counts. The entries for 6 and 8 leave the output
  // directory, so those pages fall back to their numbers, while the relative directory of page 9
  // is accepted.
  c.PageNameList = {{5, "intro"}, {6, "../escape"}, {8, "/etc/passwd"}, {9, "sub/Dir/PAGE"}, {5, "second"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Use(k.look);
    c.HtmlPrefix = k.prefix;
    EXPECT_EQ(HtmlFileName(c, k.page, k.splitMain, k.frame), k.name);
  }
  Use(upper);
  c.HtmlPrefix.clear();
  // Called for its side effect: `NamedPageName` receives the name as listed, without prefix, case
  // rule or extension.
  HtmlFileName(c, 5, 0, 0);
  EXPECT_EQ(c.NamedPageName, "intro");
  // A frame page uses the numbered name, and the call must also empty `NamedPageName` so that the
  // "intro" of the call before does not linger.
  HtmlFileName(c, 5, 0, 1);
  EXPECT_EQ(c.NamedPageName, "");
  // Names that are not used are passed over without a message.
  EXPECT_TRUE(rep.errorList.empty());
}

TEST_F(FileNamesTest, CaseRuleLeavesAddressesAndUsesTheCodePage) {
  Use({1, 1, ".HTML"});
  // The literals starting with \x84 are split because the b after it would otherwise be read as a
  // further hex digit.
  const std::pair<std::string, std::string> cases[] = {
      {"http://Example.org/A.html", "http://Example.org/A.html"},
      {"mailto:Author@example.org", "mailto:Author@example.org"},
      {"javascript:Go()", "javascript:Go()"},
      {"HTTP://Example.org", "HTTP://EXAMPLE.ORG"},  // upper-case prefixes are no addresses
      {"page.html", "PAGE.HTML"},
      {"x", "x"},  // a single character keeps its case
      {"\x84" "ber.html", "\x84" "BER.HTML"},  // only a to z are made capitals
  };
  for (const auto& [name, result] : cases) EXPECT_EQ(ApplyFileNameCase(c, name), result) << name;
  Use({0, 0, ".html"});
  EXPECT_EQ(ApplyFileNameCase(c, "\x8E" "RGER.HTML"), "\x84" "rger.html");  // through the lower-case table
  // Both kinds of slash separate directories, and only the part after the last one is changed.
  EXPECT_EQ(ApplyFileNameCase(c, "Docs\\Sub/Index.HTML"), "Docs\\Sub/index.html");
  // The 8.3 switch makes everything upper case.
  c.ProjectSettings.FatNames = 1;
  EXPECT_EQ(ApplyFileNameCase(c, "n007.htm"), "N007.HTM");
}

// A report needs one of the two switches, a three-letter extension setting and more than eight
// characters before the dot: ABCDEFGH passes, ABCDEFGHI does not.
TEST_F(FileNamesTest, LongNamesAreReportedForDosOnly) {
  struct Case { std::string extension; Byte dos, fat; std::string name; bool reported; } cases[] = {
      {".HTM", 1, 0, "ABCDEFGH.HTM", false},
      {".HTM", 1, 0, "ABCDEFGHI.HTM", true},
      {".HTM", 0, 1, "ABCDEFGHI.HTM", true},
      {".HTM", 0, 0, "ABCDEFGHI.HTM", false},
      {".HTML", 1, 0, "ABCDEFGHI.HTML", false},
      {".HTM", 1, 0, "longdirname\\ABCD.HTM", false},  // the name part counts
  };
  // With both switches on, the capital names of the table come back unchanged, so `k.name` serves
  // as input and as expected result.
  c.IniSettings.FirstLetterUpper = c.IniSettings.OtherLettersUpper = 1;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    rep.errorList.clear();
    c.HtmlExtension = k.extension;
    c.IniSettings.DosFileNames = k.dos;
    c.ProjectSettings.FatNames = k.fat;
    EXPECT_EQ(ApplyFileNameCase(c, k.name), k.name);
    // An assertion that stops the test, because the next check reads element 0.
    ASSERT_EQ(rep.errorList.size(), k.reported ? 1u : 0u);
    if (k.reported) {
      EXPECT_EQ(rep.errorList[0].Text, "filename " + k.name + " exceeds 8.3 convention");
    }
  }
  // The last table row left the DOS switch on and the extension at .HTM, which this report in the
  // other language relies on.
  c.IniSettings.Language = 1;
  rep.errorList.clear();
  ApplyFileNameCase(c, "ABCDEFGHI.HTM");
  ASSERT_EQ(rep.errorList.size(), 1u);
  EXPECT_EQ(rep.errorList[0].Text, "Dateiname ABCDEFGHI.HTM f\x81r DOS zu lang");
}

TEST_F(FileNamesTest, FixedNamesOfContentsAndIndex) {
  c.HtmlExtension = ".HTML";
  c.MainSourceName = "manual.txt";
  EXPECT_EQ(ContentsFileName(c), "INDEX.HTML");
  EXPECT_EQ(ContentsPageName(c), "INDEX.HTML");
  EXPECT_EQ(IndexFileName(c), "IDX_W.HTML");
  c.TargetFlags.TargetHtml = 1;
  // With the contents tree on, the contents file keeps its name and the page name becomes a
  // separate one, INDXA.
  c.IniSettings.ContentsTree = 1;
  EXPECT_EQ(ContentsFileName(c), "INDEX.HTML");
  EXPECT_EQ(ContentsPageName(c), "INDXA.HTML");
  // The HTML switch is still on here, so this also shows that HTML Help takes precedence. Its
  // names come from the main source, with the extension replaced.
  c.TargetFlags.TargetHtmlHelp = 1;
  EXPECT_EQ(ContentsFileName(c), "manual.HHC");
  EXPECT_EQ(ContentsPageName(c), "manual.HHC");
  EXPECT_EQ(IndexFileName(c), "manual.HHK");
}

TEST(FileNameHelpers, LinksDigitsAndNameParts) {
  const std::pair<std::string, bool> urls[] = {
      {"http:x", true}, {"https://x", true}, {"ftp://x", true}, {"gopher:x", true},
      {"wais:x", true}, {"news:x", true}, {"Http://x", false}, {"xhttp:", false}, {"http", false},
  };
  for (const auto& [name, url] : urls) EXPECT_EQ(IsUrl(name), url) << name;
  const std::pair<std::string, bool> others[] = {
      {"file:x", true}, {"mailto:a@b", true}, {"javascript:f()", true}, {"MAILTO:a", false}, {"http:x", false},
  };
  for (const auto& [name, other] : others) EXPECT_EQ(IsOtherLink(name), other) << name;

  // The top bit is dropped: 0xC1 becomes 0x41, which is A.
  EXPECT_EQ(SevenBit('\xC1'), 'A');
  EXPECT_EQ(SevenBit('a'), 'a');
  EXPECT_TRUE(IsDigit('0'));
  EXPECT_TRUE(IsDigit('9'));
  EXPECT_FALSE(IsDigit('a'));
  // The slash is the character just before 0, so this checks the lower bound.
  EXPECT_FALSE(IsDigit('/'));
  EXPECT_EQ(DigitValue('7'), 7);

  EXPECT_EQ(ExtractFileName("C:\\docs\\manual.txt"), "manual.txt");
  EXPECT_EQ(ExtractFileName("docs/sub\\manual.txt"), "manual.txt");
  EXPECT_EQ(ExtractFileName("manual.txt"), "manual.txt");
  // A path that ends in a separator has an empty name part.
  EXPECT_EQ(ExtractFileName("docs\\"), "");
}

}  // namespace
