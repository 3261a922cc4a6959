/*
 * Runs short list sources through a reduced output pass and compares the complete text written for
 * HTML, IPF and the RTF family. Compile plays the run driver: it reads character by character,
 * keeps the count of line ends, sets up each new line and hands its characters to WriteListLine,
 * which ends up in the in-memory output file. Some tests build a new ListRun per case, others use
 * the fixture, which is a ListRun itself. A third group skips Compile, sets the state fields by
 * hand and calls one function directly. The WordStar tests at the end use the same loop with
 * levels found from columns and order of first use.
 */
#include "generator/lists.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/fonts.h"
#include "core/output.h"
#include "core/settings_record.h"
#include "generator/run_state.h"
#include "generator/running_text.h"
#include "parser/scanner.h"
#include "tests/generator/output_pass_loop.h"

namespace {

// One run of the output pass, fresh for every case.
class ListRun : public OutputPassLoop {
 public:
  // The position of a character in ListChars is its level: "-" is level 1, "*" level 2 and "+"
  // level 3. The expected outputs further down depend on these values, so a change here changes
  // the indents and bullets of the RTF cases too.
  explicit ListRun(OutTarget t = OutTarget::Html) : OutputPassLoop(t) {
    c.IniSettings.ListChars = "-*+";
    c.IniSettings.PrintedListChars = "*";
    c.IniSettings.ListIndention = 2;
  }

  // The output pass's loop over running text, cut down to what lists meet:
  // line starts and line ends as the run driver handles them, and the list
  // dot commands ".UL", ".OL" and ".AM ON/OFF".  Lines end with "\n" (CR LF
  // in the source); the text starts as after an empty line.
  std::string Compile(std::string_view text) {
    Start(text);
    // A run of 2 makes the first line a new paragraph: plain text at the start of a source gets
    // "<p>" in HTML, where a run of 1 would give "<br>".
    c.BlankLineRun = 2;
    const bool wordStar = c.IniSettings.WordStarFormat != 0;
    bool dotLine = false;
    std::string command;
    while (!AtSourceEnd(c)) {
      ReadSourceChar(c);
      if (c.CurChar == '\r') {
        // The command text was collected without its dot and is compared only now, when the line
        // is complete; an unknown command has no effect. One is taken off the run of line ends so
        // that a command line between two items does not look like an empty line. dotLine is
        // cleared before the dispatch at the end of the loop, so this carriage return still goes
        // to WriteListLine.
        if (dotLine) {
          if (command == "UL") g.ListKind = 0;
          if (command == "OL") g.ListKind = 1;
          if (command == "AM OFF") g.AutoIndentLists = 0;
          if (command == "AM ON") g.AutoIndentLists = 1;
          c.BlankLineRun = static_cast<Byte>(c.BlankLineRun - 1);
          dotLine = false;
          command.clear();
        } else {
          // LineStart still set at the line end means that the line has not got past its
          // indentation. Its level is settled here from the indent, and LineStart is cleared
          // before WriteListLine receives the carriage return.
          if (g.LineStart && !c.LineDrawing && g.LineListChar != '\r' && g.LineIndent > 0) {
            ListLevelFromIndent(c);
            g.LineStart = 0;
          }
          if (c.WordCharTable[Code(c.PrevChar)]) WriteBodyChar(c, 0);
        }
      }
      // True for the first character of a line with text. Empty lines and dot lines do not come in
      // here, so BlankLineRun goes on counting across them until text follows.
      if (c.PrevChar == '\r' && c.CurChar != '\r' && c.CurChar != '.') {
        g.LastBlankRun = c.BlankLineRun;
        // Inside an open list one line end is not counted. For "- two", an empty line and "back"
        // the run of 2 becomes 1, and the output has "<br>" where it would otherwise have "<p>".
        // LastBlankRun is saved first and keeps the full 2. The test for a run above 0 keeps the
        // byte from wrapping to 255.
        if (c.ListDepth > 0 && c.BlankLineRun > 0 && c.TextFlowing && !wordStar) --c.BlankLineRun;
        c.PendingBlankLines = c.BlankLineRun;
        c.BlankLineRun = 0;
        // These three fields must be reset before the dispatch below passes the first character
        // on, or the indent and list character of the line before would be applied to this one.
        g.LineStart = 1;
        g.LineIndent = 0;
        g.LineListChar = 0;
      }
      if (dotLine)
        command += c.CurChar;
      else if (c.CurChar == '.' && c.PrevChar == '\r')
        dotLine = true;
      else
        WriteListLine(c, c.CurChar);
    }
    // The 0 is not text, and no expected output contains it. The call has to come before the
    // contents are read, so that the last word is in them.
    WriteBodyChar(c, 0);
    return c.OutFile.Contents();
  }
};

// GoogleTest builds a new fixture object for each test, so nothing carries over between tests.
// Within one test c and g are shared, and loops that use them must set every field they depend on.
class ListsTest : public ::testing::Test, public ListRun {};

// Two levels of bullets closed by a paragraph after an empty line.
constexpr std::string_view kTwoLevels =
    "- one\n"
    "  * two\n"
    "\n"
    "back\n";

// Bullets inside a numbered list, and back.
constexpr std::string_view kBulletsInNumbers =
    ".OL\n"
    "- one\n"
    ".UL\n"
    "  * inner\n"
    ".OL\n"
    "- two\n"
    "\n"
    "back\n";

// Numbers inside a bulleted list, and back.
constexpr std::string_view kNumbersInBullets =
    ".UL\n"
    "- one\n"
    ".OL\n"
    "  * inner\n"
    ".UL\n"
    "- two\n"
    "\n"
    "back\n";

// Three kinds on three levels; the outer item after the innermost closes two.
constexpr std::string_view kThreeLevelsMixed =
    ".OL\n"
    "- a\n"
    ".UL\n"
    "  * b\n"
    ".OL\n"
    "    + c\n"
    "- d\n"
    "\n"
    "e\n";

// The closing tag must follow the kind a list was opened with, not the current ListKind. In the
// bullets in numbers case ".OL" has already set the kind back to numbers when "- two" closes the
// inner list, yet "</ul>" is expected. With three levels, "- d" closes the innermost list first,
// "</ol>" and then "</ul>", before its own "<li>".
TEST_F(ListsTest, NestingWritesMatchingTagsPerTarget) {
  struct Case {
    const char* name;
    OutTarget target;
    std::string_view source;
    std::string expected;
  } cases[] = {
      {"html two levels", OutTarget::Html, kTwoLevels,
       "\r\n<ul>\r\n<li>\r\none"
       "\r\n<ul>\r\n<li>\r\ntwo"
       "\r\n<br>\r\n</ul>\r\n</ul>\r\n"
       "\r\n<br>\r\nback"},
      {"html bullets in numbers", OutTarget::Html, kBulletsInNumbers,
       "\r\n<ol>\r\n<li>\r\none"
       "\r\n<ul>\r\n<li>\r\ninner"
       "\r\n</ul>\r\n<li>\r\ntwo"
       "\r\n<br>\r\n</ol>\r\n"
       "\r\n<br>\r\nback"},
      {"html numbers in bullets", OutTarget::Html, kNumbersInBullets,
       "\r\n<ul>\r\n<li>\r\none"
       "\r\n<ol>\r\n<li>\r\ninner"
       "\r\n</ol>\r\n<li>\r\ntwo"
       "\r\n<br>\r\n</ul>\r\n"
       "\r\n<br>\r\nback"},
      {"html three levels", OutTarget::Html, kThreeLevelsMixed,
       "\r\n<ol>\r\n<li>\r\na"
       "\r\n<ul>\r\n<li>\r\nb"
       "\r\n<ol>\r\n<li>\r\nc"
       "\r\n</ol>\r\n</ul>\r\n<li>\r\nd"
       "\r\n<br>\r\n</ol>\r\n"
       "\r\n<br>\r\ne"},
      {"ipf bullets in numbers", OutTarget::Ipf, kBulletsInNumbers,
       "\r\n:ol compact.\r\n:li.\r\none"
       "\r\n:ul compact.\r\n:li.\r\ninner"
       "\r\n:eul.\r\n:li.\r\ntwo"
       "\r\n.br\r\n:eol.\r\n"
       "\r\n.br\r\nback"},
      {"ipf numbers in bullets", OutTarget::Ipf, kNumbersInBullets,
       "\r\n:ul compact.\r\n:li.\r\none"
       "\r\n:ol compact.\r\n:li.\r\ninner"
       "\r\n:eol.\r\n:li.\r\ntwo"
       "\r\n.br\r\n:eul.\r\n"
       "\r\n.br\r\nback"},
      // RTF: each new level sets its hanging indent (144 twips per step, two
      // steps per level); the list ends at the paragraph after it.
      {"rtf bullets in numbers", OutTarget::WinHelp4, kBulletsInNumbers,
       "\r\n\\par\r\n\\par\\fi-288 \\li288 \\tx288 1.\\tab one"
       "\r\n\\par\r\n\\par\\fi-288 \\li576 \\tx576 o\\tab inner"
       "\r\n\\par\r\n\\par\\fi-288 \\li288 \\tx288 2.\\tab two"
       "\r\n\\par\r\n"
       "\r\n\\par\\fi0\\tx0\\li0{\r\n\\f0\\fs20 \r\n\\f0\\fs20 back"},
      {"rtf numbers in bullets", OutTarget::WinHelp4, kNumbersInBullets,
       "\r\n\\par\r\n\\par\\fi-288 \\li288 \\tx288 *\\tab one"
       "\r\n\\par\r\n\\par\\fi-288 \\li576 \\tx576 a.\\tab inner"
       "\r\n\\par\r\n\\par\\fi-288 \\li288 \\tx288 *\\tab two"
       "\r\n\\par\r\n"
       "\r\n\\par\\fi0\\tx0\\li0{\r\n\\f0\\fs20 \r\n\\f0\\fs20 back"},
      {"plain rtf ends the list with its own indent reset", OutTarget::RtfText, kTwoLevels,
       "\r\n\\par\r\n\\par\\fi-288 \\li288 \\tx288 *\\tab one"
       "\r\n\\par\r\n\\par\\fi-288 \\li576 \\tx576 o\\tab two"
       "\r\n\\par\r\n"
       "\r\n\\par\\fi0\\tx0\\fi0\\tx0\\li0{\r\n\\f0\\fs20 \r\n\\f0\\fs20 back"},
  };
  // Every source ends with an unindented paragraph after an empty line, so each case must finish
  // with no list open.
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ListRun r(k.target);
    EXPECT_EQ(r.Compile(k.source), k.expected);
    EXPECT_EQ(r.c.ListDepth, 0);
    EXPECT_TRUE(r.rep.errorList.empty());
  }
}

// Going back to "two" continues level 1 with 2 but restarts the level below, so the last "sub" is
// "a." again and not "c.". The second "sub" in a row gets no indent settings, because the level
// has not changed. ListCounters is indexed by the depth itself, with level 1 in entry 1.
TEST_F(ListsTest, RtfNumbersCountPerLevelAndRestartBelow) {
  UseTarget(c, OutTarget::WinHelp4);
  EXPECT_EQ(Compile(".OL\n"
                    "- one\n"
                    "  * sub\n"
                    "  * sub\n"
                    "- two\n"
                    "  * sub\n"),
            "\r\n\\par\r\n\\par\\fi-288 \\li288 \\tx288 1.\\tab one"
            "\r\n\\par\r\n\\par\\fi-288 \\li576 \\tx576 a.\\tab sub"
            "\r\n\\par\r\nb.\\tab sub"
            "\r\n\\par\r\n\\par\\fi-288 \\li288 \\tx288 2.\\tab two"
            "\r\n\\par\r\n\\par\\fi-288 \\li576 \\tx576 a.\\tab sub");
  EXPECT_EQ(g.ListCounters[1], 2);
  EXPECT_EQ(g.ListCounters[2], 1);
}

// "+" is the third list character, so it asks for level 3 while only level 1 is open.
TEST_F(ListsTest, ItemTwoLevelsDeeperIsReportedAndOpensOneList) {
  UseTarget(c, OutTarget::Html);
  const std::string out = Compile("- a\n"
                                  "    + c\n"
                                  "- d\n"
                                  "\n"
                                  "e\n");
  // The skipped level has no list of its own, so going back closes only
  // the list that was opened.
  EXPECT_EQ(out,
            "\r\n<ul>\r\n<li>\r\na"
            "\r\n<ul>\r\n<li>\r\nc"
            "\r\n</ul>\r\n<li>\r\nd"
            "\r\n<br>\r\n</ul>\r\n"
            "\r\n<br>\r\ne");
  // Only the jump itself is reported, with the line of "+ c"; the way back to "- d" is accepted.
  ASSERT_EQ(rep.errorList.size(), 1u);
  EXPECT_EQ(rep.errorList[0].Text, "wrong list level (wrong list char used)");
  EXPECT_EQ(rep.errorList[0].JoinedLine, 2);
}

// Whether "-" starts an item depends on the character after it, so it cannot be treated as a
// bullet as soon as it is read. Inside a list such a line continues the item after a break, and
// the list stays open at depth 1.
TEST_F(ListsTest, ListCharacterWithoutBlankIsText) {
  EXPECT_EQ(ListRun().Compile("-5 apples\n"), "\r\n<p>\r\n-5 apples");
  ListRun inList;
  EXPECT_EQ(inList.Compile("- one\n-5 two\n"), "\r\n<ul>\r\n<li>\r\none\r\n<br>\r\n-5 two");
  EXPECT_EQ(inList.c.ListDepth, 1);
}

TEST_F(ListsTest, ContinuationLineInsideAnItem) {
  // Hard line ends: a line break.
  EXPECT_EQ(ListRun().Compile("- one\ntwo\n"), "\r\n<ul>\r\n<li>\r\none\r\n<br>\r\ntwo");
  // Soft line ends: the line flows on.
  ListRun soft;
  soft.c.IniSettings.SoftReturns = 1;
  EXPECT_EQ(soft.Compile("- one\ntwo\n"), "\r\n<ul>\r\n<li>\r\none\r\ntwo");
}

// The expected values fit a paragraph indent that is one less than the number of leading blanks.
// Four blanks give 3: RTF writes 3 * 144 = 432 twips, and IPF writes 3 + 1 = 4, or 6 with a left
// margin of 2. Two blanks give 1, too little for an HTML margin list, while seven give 6 and open
// one.
TEST_F(ListsTest, IndentationGivesTheParagraphMargin) {
  struct Case {
    const char* name;
    OutTarget target;
    std::int16_t leftMargin;
    std::string_view source;
    std::string expected;
  } cases[] = {
      {"ipf four blanks", OutTarget::Ipf, 0, "    four\n\nzero\n",
       "\r\n:lm margin=4.\r\n:p.\r\nfour"
       "\r\n:lm margin=1.\r\n:p.\r\nzero"},
      {"ipf with a left margin", OutTarget::Ipf, 2, "    four\n\nzero\n",
       "\r\n:lm margin=6.\r\n:p.\r\nfour"
       "\r\n:lm margin=3.\r\n:p.\r\nzero"},
      {"ipf same step twice writes the margin once", OutTarget::Ipf, 0, "  two\n\n  two\n",
       "\r\n:lm margin=2.\r\n:p.\r\ntwo"
       "\r\n:p.\r\ntwo"},
      {"html margin list", OutTarget::Html, 0, "       seven\n\nzero\n",
       "<dl><dd>seven</dl>\r\n<p>\r\nzero"},
      {"html one blank stays outside the margin list", OutTarget::Html, 0, "  one\n",
       "\r\n<p>\r\none"},
      {"rtf", OutTarget::WinHelp4, 0, "    four\n\nzero\n",
       "\r\n\\f0\\fs20 \r\n\\par\\par\r\n\\li432{\r\n\\f0\\fs20 four"
       "\r\n\\f0\\fs20 \r\n}\\par\\par\r\n\\li0{\r\n\\f0\\fs20 zero"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ListRun r(k.target);
    // As after a margin command.
    r.c.LeftMargin = k.leftMargin;
    r.g.IndentLevel = static_cast<Byte>(k.leftMargin);
    EXPECT_EQ(r.Compile(k.source), k.expected);
    EXPECT_EQ(r.g.MarginDepth, 0);
  }
}

// With ".AM OFF" the four blanks reach the output and leave the paragraph indent at 0. In the PRE
// case no line end follows "<p>", as it would show up in preformatted text.
TEST_F(ListsTest, LeadingBlanksAreTextWithoutAutomaticMargins) {
  EXPECT_EQ(Compile(".AM OFF\n    four\n"), "\r\n<p>\r\n    four");
  EXPECT_EQ(c.ParagraphIndent, 0);
  // Text that does not flow (a PRE font) keeps its blanks too.
  ListRun pre;
  pre.c.TextFlowing = 0;
  pre.c.PreFontActive = 1;
  EXPECT_EQ(pre.Compile("  two\n"), "\r\n<p>  two");
}

// The wanted depth is (indent + left margin + 3) div 5, and only the difference from the current
// depth is written. An indent of 6 gives 9 div 5 = 1 and 7 gives 10 div 5 = 2; indent 4 with
// margin 3 adds up to the same 7.
TEST_F(ListsTest, MarginListDepthRule) {
  UseTarget(c, OutTarget::Html);
  struct Case {
    std::int16_t indent, margin;
    Byte depthBefore, depthAfter;
    std::string written;
  } cases[] = {
      {0, 0, 0, 0, ""},
      {1, 0, 0, 0, ""},           // (1 + 3) div 5 = 0
      {2, 0, 0, 1, "<dl>"},       // (2 + 3) div 5 = 1
      {0, 2, 0, 1, "<dl>"},       // the margin command counts the same
      {6, 0, 0, 1, "<dl>"},
      {7, 0, 0, 2, "<dl><dl>"},
      {4, 3, 0, 2, "<dl><dl>"},
      {0, 0, 2, 0, "</dl></dl>"},
      {2, 0, 2, 1, "</dl>"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.indent) + "+" + std::to_string(k.margin));
    // A new output for each case, since c is shared and the contents would otherwise pile up.
    c.OutFile.CreateInMemory();
    c.ParagraphIndent = k.indent;
    c.LeftMargin = k.margin;
    g.MarginDepth = k.depthBefore;
    WriteMarginList(c);
    EXPECT_EQ(c.OutFile.Contents(), k.written);
    EXPECT_EQ(g.MarginDepth, k.depthAfter);
  }
}

// No pending line end gives a bare line end, one a break, and two or more a paragraph. The count
// is a byte, so 0 lowered by one arrives as 255 and has to act like 0, while 252 still counts as
// many. Inside a margin list "<dd>" takes the place of both "<br>" and "<p>".
TEST_F(ListsTest, NewParagraphByPendingLineEnds) {
  struct Case {
    OutTarget target;
    Byte pending;
    Byte marginDepth;
    std::string expected;
  } cases[] = {
      {OutTarget::Html, 0, 0, "\r\n"},
      {OutTarget::Html, 255, 0, "\r\n"},  // a count lowered below zero
      {OutTarget::Html, 1, 0, "\r\n<br>\r\n"},
      {OutTarget::Html, 2, 0, "\r\n<p>\r\n"},
      {OutTarget::Html, 252, 0, "\r\n<p>\r\n"},
      {OutTarget::Html, 1, 1, "\r\n<dd>"},
      {OutTarget::Html, 2, 1, "<dd>"},
      {OutTarget::Ipf, 1, 0, "\r\n.br\r\n"},
      {OutTarget::Ipf, 2, 0, "\r\n:p.\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.pending));
    UseTarget(c, k.target);
    c.OutFile.CreateInMemory();
    c.PendingBlankLines = k.pending;
    g.MarginDepth = k.marginDepth;
    // Both fields start with values other than 0 so that the checks below can see them being
    // reset.
    g.ColumnCount = 12;
    c.SkipBlankAfterMarkup = 1;
    NewParagraph(c);
    EXPECT_EQ(c.OutFile.Contents(), k.expected);
    EXPECT_EQ(g.ColumnCount, 0);
    EXPECT_EQ(c.SkipBlankAfterMarkup, 0);
  }
  // IPF text that does not flow takes no markup: plain line ends.
  UseTarget(c, OutTarget::Ipf);
  c.TextFlowing = 0;
  g.MarginDepth = 0;
  c.OutFile.CreateInMemory();
  c.PendingBlankLines = 2;
  NewParagraph(c);
  EXPECT_EQ(c.OutFile.Contents(), "\r\n\r\n");
  // A heading being written takes no break at all.
  c.TextFlowing = 1;
  // Text flows again at this point, so the empty output is due to InHeading alone.
  c.InHeading = 1;
  c.OutFile.CreateInMemory();
  NewParagraph(c);
  EXPECT_EQ(c.OutFile.Contents(), "");
}

// HTML and IPF end a footnote with markup that already stands for the blank
// after it; the RTF family writes no such separator and keeps the blank.
TEST_F(ListsTest, BlankAfterFootnoteEndIsDroppedOnlyWhereTheMarkupSeparates) {
  const struct {
    OutTarget target;
    std::string kept;
  } cases[] = {
      {OutTarget::Html, ""},
      {OutTarget::Ipf, ""},
      {OutTarget::WinHelp3, " "},
      {OutTarget::WinHelp4, " "},
      {OutTarget::RtfText, " "},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(TargetName(k.target));
    UseTarget(c, k.target);
    c.OutFile.CreateInMemory();
    // With LineStart at 0 the blank counts as text and not as indentation. PrevChar equal to
    // NoteEndChar makes it the blank directly after a footnote.
    g.LineStart = 0;
    g.NoteEndChar = '}';
    c.PrevChar = '}';
    g.FootnotesEnabled = 1;
    WriteListLine(c, ' ');
    WriteBodyChar(c, 0);
    EXPECT_EQ(c.OutFile.Contents(), k.kept);
    // Without footnotes the character is no end marker.
    c.OutFile.CreateInMemory();
    g.FootnotesEnabled = 0;
    WriteListLine(c, ' ');
    WriteBodyChar(c, 0);
    EXPECT_EQ(c.OutFile.Contents(), " ");
  }
}

// The depth must stay at 0 and not drop below it, and no stray closing tag may appear.
TEST_F(ListsTest, CloseListWithoutOpenListDoesNothing) {
  UseTarget(c, OutTarget::Html);
  CloseList(c);
  EXPECT_EQ(c.ListDepth, 0);
  EXPECT_EQ(c.OutFile.Contents(), "");
}

// Character k stands after k blanks, so each line goes exactly one level deeper and no level error
// may come up. At 288 twips per level, level 12 is indented by 3456 and level 11 by 3168. Level 11
// is numbered "1." like level 1, and level 12 "a." like level 2.
TEST_F(ListsTest, TwelveLevelsKeepTheirOwnCounters) {
  UseTarget(c, OutTarget::WinHelp4);
  const std::string chars = "-*+#~=^%$!&|";
  c.IniSettings.ListChars = chars;
  std::string source = ".OL\n";
  for (std::size_t k = 0; k < chars.size(); ++k) source += std::string(k, ' ') + chars[k] + " x\n";
  const std::string out = Compile(source);
  EXPECT_EQ(c.ListDepth, 12);
  EXPECT_EQ(g.ListCounters[12], 1);
  EXPECT_NE(out.find("\\li3456 \\tx3456 a.\\tab x"), std::string::npos);  // level 12
  EXPECT_NE(out.find("\\li3168 \\tx3168 1.\\tab x"), std::string::npos);  // level 11
  EXPECT_TRUE(rep.errorList.empty());
}

TEST_F(ListsTest, ResetListStateForgetsEverything) {
  UseTarget(c, OutTarget::Html);
  Compile("- one\n  * two\n");
  // The source stops inside the second level, which leaves two open lists for the reset to clear.
  ASSERT_EQ(c.ListDepth, 2);
  ResetListState(c);
  EXPECT_EQ(c.ListDepth, 0);
  EXPECT_EQ(g.LineIndent, 0);
  EXPECT_EQ(g.LineListChar, 0);
  EXPECT_TRUE(g.OpenListKinds.empty());
  for (std::int16_t counter : g.ListCounters) EXPECT_EQ(counter, 0);
  // LevelListChars keeps its length of 20 and is filled with zero characters, not emptied.
  EXPECT_EQ(g.LevelListChars, std::string(20, '\0'));
}

class WordStarListsTest : public ListsTest {
 protected:
  // SetUp runs before the test body, so the format is already set when Compile reads it; in this
  // format the loop does not lower the run of line ends inside a list.
  void SetUp() override {
    c.IniSettings.WordStarFormat = 1;
    c.HardSpaceChar = '\x1C';
  }
};

// In WordStar source a list character is followed by a hard space (0xA0);
// the level follows the order in which the characters first appear.
TEST_F(WordStarListsTest, LevelsByFirstUse) {
  // "*" becomes level 1 because it appears first, although it is second in ListChars.
  const std::string out = Compile("*\xA0one\n"
                                  "\xA0\xA0-\xA0two\n"
                                  "*\xA0three\n");
  EXPECT_EQ(out,
            "\r\n<ul>\r\n<li>\r\none"
            "\r\n<ul>\r\n<li>\r\ntwo"
            "\r\n</ul>\r\n<li>\r\nthree");
  // Columns count from 1: "*" stands in column 1 with its text in 3, and "-" after two hard spaces
  // stands in column 3 with its text in 5. The third list character is still 0, an unused level.
  // The explicit lengths are needed because a plain literal would end at that 0.
  EXPECT_EQ(g.LevelListChars.substr(0, 3), std::string("*-\0", 3));
  EXPECT_EQ(g.LevelCharIndents.substr(0, 2), std::string("\x01\x03", 2));
  EXPECT_EQ(g.LevelTextIndents.substr(0, 2), std::string("\x03\x05", 2));
  EXPECT_TRUE(rep.errorList.empty());
}

// "*" is new and would open level 2, but it stands in column 1, left of the first level's text in
// column 3. The test before has its second level at column 3, which is accepted.
TEST_F(WordStarListsTest, NewLevelLeftOfThePreviousIsReported) {
  Compile("-\xA0one\n*\xA0two\n");
  ASSERT_EQ(rep.errorList.size(), 1u);
  EXPECT_EQ(rep.errorList[0].Text, "Error heading level");
}

TEST_F(WordStarListsTest, IndentMatchingNoLevelClosesTheListAndIsReported) {
  // "four" starts in column 5, while the only level has its character in column 1 and its text in
  // column 3. The literal is split before "four" because "f" is a hexadecimal digit and would
  // become part of the escape.
  const std::string out = Compile("-\xA0one\n\xA0\xA0\xA0\xA0" "four\n");
  EXPECT_EQ(c.ListDepth, 0);
  EXPECT_NE(out.find("</ul>\r\nfour"), std::string::npos) << out;
  ASSERT_EQ(rep.errorList.size(), 1u);
  EXPECT_EQ(rep.errorList[0].Text, "incorrect list level (wrong number of spaces)");
}

}  // namespace
