/*
 * Compares the RTF that the table and contents writers produce with the expected text, for plain
 * RTF and for Windows help. Each test sets up a run for one target, adjusts the settings or fonts,
 * calls a single writer and reads the in-memory output back. The contents page tests first build a
 * small heading tree. For Windows help the expected jumps come from the link writer itself, so
 * that test covers the order, indents and breaks around the links rather than their form.
 */
#include "writers/rtf_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/fonts.h"
#include "core/startup.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "tests/support/heading_trees.h"
#include "tests/support/targets.h"
#include "tests/support/test_core.h"
#include "writers/heading_links.h"

namespace {

struct Fixture : TestRun {
  explicit Fixture(OutTarget t) {
    UseTarget(c, t);
    c.OutFile.CreateInMemory();
  }

  // Returns a copy of all that was written since the file was last created, so creating it anew
  // starts an empty text.
  std::string Out() const { return c.OutFile.Contents(); }

  // One, with Alpha and Beta (and Deep below Beta); Two, with Gamma.
  void ThreeLevels() {
    c.SourceLoaded = 1;
    // The last two arguments are the parent and the preceding sibling, so a sibling has to be
    // added before the one that follows it. The numbers 1 to 6 run in document order and are what
    // the help test looks headings up by.
    HeadingNode* one = AddHeading(c, "One", 1, nullptr, nullptr);
    HeadingNode* alpha = AddHeading(c, "Alpha", 2, one, nullptr);
    HeadingNode* beta = AddHeading(c, "Beta", 3, one, alpha);
    AddHeading(c, "Deep", 4, beta, nullptr);
    HeadingNode* two = AddHeading(c, "Two", 5, nullptr, one);
    AddHeading(c, "Gamma", 6, two, nullptr);
    c.DeepestLevel = 3;
  }
};

TEST(RtfTables, ColourTable) {
  // The part common to all cases; target and correction affect only the black entry in front of
  // it.
  const std::string tail =
      "\\red0\\green128\\blue0;\\red192\\green192\\blue192;\\red0\\green255\\blue0;"
      "\\red128\\green128\\blue128;\\red128\\green128\\blue0;\\red255\\green255\\blue255;"
      "\\red255\\green255\\blue0;\\red128\\green0\\blue0;\\red0\\green0\\blue128;"
      "\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red128\\green0\\blue128;"
      "\\red0\\green128\\blue128;\\red255\\green0\\blue255;\\red0\\green255\\blue255;}\r\n";
  const std::string withBlack = "{\\colortbl;\\red0\\green0\\blue0\\;" + tail;
  struct Case {
    OutTarget target;
    Byte correction;
    std::string expected;
  };
  const Case cases[] = {
      {OutTarget::RtfText, 0, withBlack},
      {OutTarget::RtfText, 1, "{\\colortbl;" + tail},  // black is left out
      {OutTarget::WinHelp4, 1, withBlack},              // the correction is for plain RTF only
  };
  for (const Case& k : cases) {
    Fixture f(k.target);
    f.c.IniSettings.ColorCorrection = k.correction;
    WriteRtfColorTable(f.c);
    EXPECT_EQ(f.Out(), k.expected) << int(k.correction);
  }
}

TEST(RtfTables, FontTableNumbersTheFacesInLetterOrder) {
  Fixture f(OutTarget::RtfText);
  // Clears the faces set at startup, so that just the three given below can enter the table.
  for (FontRecord& font : f.c.FontTable) font.RtfFace.clear();
  // A face that does not begin with an f gets one in front, so "swiss" becomes \fswiss, while
  // "froman" and "Fmodern" only get the backslash.
  FontRecordOf(f.c, '@').RtfFace = "swiss Arial";
  FontRecordOf(f.c, 'A').RtfFace = "froman Times New Roman";
  FontRecordOf(f.c, 'c').RtfFace = "Fmodern Courier";
  // This record has no face, so it takes no entry and uses up no number: 'c' follows 'A' directly
  // with 3, and the 77 stays.
  FontRecordOf(f.c, 'B').RtfFontNumber = 77;
  WriteRtfFontTable(f.c);
  EXPECT_EQ(f.Out(),
            "{\\fonttbl{\\f0\\fnil;}{\\f1\\fswiss Arial;}{\\f2\\froman Times New Roman;}"
            "{\\f3\\Fmodern Courier;}}\r\n");
  EXPECT_EQ(FontRecordOf(f.c, '@').RtfFontNumber, 1);
  EXPECT_EQ(FontRecordOf(f.c, 'A').RtfFontNumber, 2);
  EXPECT_EQ(FontRecordOf(f.c, 'c').RtfFontNumber, 3);
  EXPECT_EQ(FontRecordOf(f.c, 'B').RtfFontNumber, 77);
}

// Heading level n has style 9 + n and outline level n - 1. In the list table the first byte of a
// level text is its length: level 3 has three placeholders, each with a dot, hence 06, and its
// placeholders stand at positions 1, 3 and 5.
TEST(RtfTables, StyleSheetWithTheListTable) {
  Fixture f(OutTarget::WinHelp4);
  WriteRtfStylesheet(f.c);
  EXPECT_EQ(f.Out(),
            "{\\stylesheet\r\n"
            "{\\s10{\\*\\soutlvl0} \\'dcberschrift 1;}\r\n"
            "{\\s11{\\*\\soutlvl1} \\'dcberschrift 2;}\r\n"
            "{\\s12{\\*\\soutlvl2} \\'dcberschrift 3;}\r\n"
            "{\\s13{\\*\\soutlvl3} \\'dcberschrift 4;}\r\n"
            "{\\s14{\\*\\soutlvl4} \\'dcberschrift 5;}\r\n"
            "{\\s15{\\*\\soutlvl5} \\'dcberschrift 6;}\r\n"
            "}\r\n"
            "{\\*\\listtable{\\list\\listtemplateid1\r\n"
            "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow2{\\leveltext"
            "\\'02\\'00.;}{\\levelnumbers\\'01;}}\r\n"
            "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow2{\\leveltext"
            "\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}}\r\n"
            "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow2{\\leveltext"
            "\\'06\\'00.\\'01.\\'02.;}{\\levelnumbers\\'01\\'03\\'05;}}\r\n"
            "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow2{\\leveltext"
            "\\'08\\'00.\\'01.\\'02.\\'03.;}{\\levelnumbers\\'01\\'03\\'05\\'07;}}\r\n"
            "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow2{\\leveltext"
            "\\'0a\\'00.\\'01.\\'02.\\'03.\\'04.;}{\\levelnumbers\\'01\\'03\\'05\\'07\\'09;}}\r\n"
            "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow2{\\leveltext"
            "\\'0c\\'00.\\'01.\\'02.\\'03.\\'04.\\'05.;}{\\levelnumbers\\'01\\'03\\'05\\'07\\'09\\'0b;}}\r\n"
            "{\\listname RTF_Num 2;}\\listid1}\r\n"
            "}{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls0}}\r\n");
}

TEST(RtfTables, PlainContentsPageNumbersAndIndents) {
  Fixture f(OutTarget::RtfText);
  f.ThreeLevels();
  f.c.IniSettings.ContentLevel = 2;
  f.c.DocumentTitle = "Manual";
  // Leftover counts that the writer must reset; otherwise the first heading would not be numbered
  // 1.
  f.g.LevelCounters = {0, 9, 9, 9, 9, 9, 9};
  WriteRtfContentsPage(f.c);
  const std::string out = f.Out();
  const std::size_t title = out.find("Manual\\par\r\n");
  ASSERT_NE(title, std::string::npos) << out;
  const std::size_t indent = out.find("\\fi-432\\li432\\tx432\r\n", title);
  ASSERT_NE(indent, std::string::npos) << out;
  // Level 3 is left out; the numbers restart below each new heading.
  EXPECT_EQ(out.substr(indent),
            "\\fi-432\\li432\\tx432\r\n"
            "\\par\r\n1\\tab One"
            "\\par\r\n1.1\\tab Alpha"
            "\\par\r\n1.2\\tab Beta"
            "\\par\\par\r\n2\\tab Two"
            "\\par\r\n2.1\\tab Gamma"
            "\\par\\par\r\n\\li0\\fi0\\tx0\\pard\r\n");
  // The counters keep their last values: Two is the second heading of level 1, Gamma the first
  // below it, and Deep was beyond the content level and not counted.
  EXPECT_EQ(f.g.LevelCounters[1], 2);
  EXPECT_EQ(f.g.LevelCounters[2], 1);
  EXPECT_EQ(f.g.LevelCounters[3], 0);
}

// Each level is indented by a further 288, so Deep on level 3 gets 576. An additional \par closes
// each top-level heading with its subheadings.
TEST(RtfTables, WindowsHelpContentsPageJumpsToTheTopics) {
  for (int language : {0, 1}) {
    Fixture f(OutTarget::WinHelp4);
    f.ThreeLevels();
    f.c.IniSettings.ContentLevel = 3;
    f.c.IniSettings.ListIndention = 2;
    f.c.IniSettings.Language = language;
    WriteRtfContentsPage(f.c);
    const std::string out = f.Out();
    // Writes the link into a newly created file and so discards the contents page; `out` has to be
    // taken before the first call. A number without a heading gives "?", which cannot match.
    auto link = [&](std::uint16_t number) {
      for (const auto& node : f.c.HeadingNodes)
        if (node->Number == number) {
          f.c.OutFile.CreateInMemory();
          WriteHeadingLink(f.c, node.get(), 0, 0);
          return f.Out();
        }
      return std::string("?");
    };
    // Searching backwards from position 0 finds the text only at the very start.
    EXPECT_EQ(out.rfind(language == 1 ? "${\\footnote Inhaltsverzeichnis}\r\n" : "${\\footnote Contents}\r\n",
                        0),
              0u)
        << out;
    const std::size_t first = out.find("\\par\r\n{\\li0");
    ASSERT_NE(first, std::string::npos) << out;
    EXPECT_EQ(out.substr(first),
              "\\par\r\n{\\li0" + link(1) +
                  "\\par\r\n}{\\li288" + link(2) +
                  "\\par\r\n}{\\li288" + link(3) +
                  "\\par\r\n}{\\li576" + link(4) +
                  "\\par\\par\r\n}{\\li0" + link(5) +
                  "\\par\r\n}{\\li288" + link(6) +
                  "\\par\\par\r\n}\\plain\\pard\\page\r\n");
    // Makes sure the links really carry the heading text; if they were empty, both sides of the
    // comparison above could still agree.
    EXPECT_NE(link(4).find("Deep"), std::string::npos);
  }
}

}  // namespace
