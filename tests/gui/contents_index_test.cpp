// What the contents and index windows show of a run, without a window: the
// outline's shape and the heading the editor's cursor stands under, the
// index rows of single words, phrases and turned phrases with the letters
// they use, the expression Copy inserts, where a heading leads, and the
// layout of the letter buttons down to a window narrower than one button.
#include "gui/contents_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "tests/support/compile_run.h"

namespace {

constexpr std::string_view kSource =
    ".1\r\n"
    "Alpha\r\n"
    ".IN index phrase\r\n"
    "Text of alpha.\r\n"
    "\r\n"
    ".2\r\n"
    "Beta with ^bold^\r\n"
    ".IN index word\r\n"
    ".IN bravo\r\n"
    "Text of beta.\r\n"
    "\r\n"
    ".2\r\n"
    "Beta two\r\n"
    "\r\n"
    "Text.\r\n"
    "\r\n"
    ".1\r\n"
    "Gamma\r\n"
    ".IT Grace Hopper\r\n"
    ".IN xray\r\n"
    "Text of gamma.\r\n";

// The indexing passes of a small project, as job 5 runs them.
struct AnalysedRun : CompileRun {
  explicit AnalysedRun(std::string_view source = kSource) {
    ReadSettings(ReadFixture("project/manual.ini"));
    AddSource(source, "doc.txt");
    SetTarget("html");
    ScopedCurrentDir cwd(dir.Path());
    c.AnalyseOnly = 1;
    EXPECT_EQ(Run(), kJobNormalEnd) << rep.AllErrors();
  }
};

std::vector<std::string> Texts(const ContentsOutline& outline) {
  std::vector<std::string> texts;
  for (const OutlineItem& item : outline.Items) texts.push_back(std::to_string(item.Level) + " " + item.Text);
  return texts;
}

TEST(ContentsOutline, ShowsTheTreeAndSelectsTheHeadingBeforeTheCursor) {
  AnalysedRun run;
  const ContentsOutline all = BuildContentsOutline(run.c, 0);
  EXPECT_EQ(Texts(all), (std::vector<std::string>{"1 Alpha", "2 Beta with bold", "2 Beta two", "1 Gamma"}));
  EXPECT_EQ(all.Items[1].Parent, 0);
  EXPECT_EQ(all.Items[3].Parent, -1);
  EXPECT_EQ(all.Selected, -1);
  EXPECT_TRUE(all.Expanded.empty());

  struct Case {
    std::int32_t cursorLine;
    int selected;
    std::vector<int> expanded;
  };
  const Case cases[] = {
      {1, -1, {}},       // above the first heading's text
      {2, -1, {}},       // on it: the heading lies before the line only after it
      {3, 0, {0}},       // in the first chapter
      {8, 1, {0, 1}},    // in the first section: its parent opens too
      {14, 2, {0, 2}},   // the second section
      {18, 2, {0, 2}},   // on the last chapter's heading
      {19, 3, {3}},      // in the last chapter
      {500, 3, {3}},     // past the end
  };
  for (const Case& test : cases) {
    const ContentsOutline outline = BuildContentsOutline(run.c, test.cursorLine);
    EXPECT_EQ(outline.Selected, test.selected) << test.cursorLine;
    EXPECT_EQ(outline.Expanded, test.expanded) << test.cursorLine;
  }
}

TEST(ContentsOutline, AHeadingLeadsToItsSourceLineAndItsPage) {
  AnalysedRun run;
  ScopedCurrentDir cwd(run.dir.Path());
  const ContentsOutline outline = BuildContentsOutline(run.c, 0);
  const HeadingNode& beta = *outline.Items[1].Node;
  const SourceLocation where = HeadingSource(run.c, beta);
  EXPECT_EQ(where.FileName, run.dir / "doc.txt");
  EXPECT_EQ(where.Line, 7);
  const std::string page = HeadingPageFile(run.c, beta);
  EXPECT_EQ(page.rfind(run.dir / "doc/", 0), 0u) << page;
  EXPECT_EQ(HeadingPageAddress(run.c, beta, false), page);
  EXPECT_EQ(HeadingPageAddress(run.c, beta, true), page + "#hd" + std::to_string(beta.Number));
}

TEST(IndexRows, ListSingleWordsPhrasesAndTurnedPhrasesUnderTheirLetters) {
  AnalysedRun run;
  const IndexRows index = BuildIndexRows(run.c);
  std::vector<std::string> rows;
  for (const IndexRow& row : index.Rows) rows.push_back(row.Text);
  EXPECT_EQ(rows, (std::vector<std::string>{"bravo", "Hopper, Grace ", "index, phrase", "    word", "xray"}));
  for (int letter = 0; letter < kIndexLetterButtons; ++letter) {
    const bool used = letter == 'B' - 'A' || letter == 'H' - 'A' || letter == 'I' - 'A' || letter == 'X' - 'A';
    EXPECT_EQ(index.LetterUsed[static_cast<std::size_t>(letter)], used) << char('A' + letter);
  }
  EXPECT_EQ(index.LetterFirstRow['B' - 'A'], 0);
  EXPECT_EQ(index.LetterFirstRow['H' - 'A'], 1);
  EXPECT_EQ(index.LetterFirstRow['I' - 'A'], 2);
  EXPECT_EQ(index.LetterFirstRow['X' - 'A'], 4);
  EXPECT_EQ(index.LetterFirstRow['C' - 'A'], -1);
  EXPECT_EQ(index.LetterFirstRow[26], -1);  // the other group has a place of its own

  // Copy inserts the words as the source has them, without the row's comma.
  std::vector<std::string> copied;
  for (const IndexRow& row : index.Rows) copied.push_back(IndexCopyExpression(*row.Entry));
  EXPECT_EQ(copied, (std::vector<std::string>{"bravo ", "Grace Hopper ", "index phrase ", "index word ", "xray "}));
}

TEST(IndexRows, EntriesOfNoLetterComeLastWithoutAButton) {
  AnalysedRun run(".1\r\nOne\r\n.IN 42 answers\r\n.IN zebra\r\nText.\r\n");
  const IndexRows index = BuildIndexRows(run.c);
  ASSERT_EQ(index.Rows.size(), 2u);
  EXPECT_EQ(index.Rows[0].Text, "zebra");
  EXPECT_EQ(index.Rows[1].Text, "42 answers");
  EXPECT_EQ(index.LetterFirstRow['Z' - 'A'], 0);
  EXPECT_EQ(index.LetterFirstRow[26], 1);
  EXPECT_EQ(std::count(index.LetterUsed.begin(), index.LetterUsed.end(), true), 1);

  Core empty;
  const IndexRows none = BuildIndexRows(empty);
  EXPECT_TRUE(none.Rows.empty());
  for (bool used : none.LetterUsed) EXPECT_FALSE(used);
}

TEST(IndexLayout, LetterButtonsFillTheRowsAndNothingIsNegative) {
  struct Case {
    int width;
    int height;
    int perRow;
    int rows;
  };
  const Case cases[] = {
      {20, 200, 1, 26},   // narrower than one button
      {0, 0, 1, 26},
      {28, 400, 1, 26},
      {51, 400, 2, 13},
      {300, 500, 12, 3},
      {304, 500, 13, 2},  // 26 in two full rows, no empty third
      {580, 500, 25, 2},
      {603, 500, 26, 1},
  };
  for (const Case& test : cases) {
    const IndexLayout layout = LayOutIndexWindow(test.width, test.height);
    EXPECT_EQ(layout.ButtonsPerRow, test.perRow) << test.width;
    EXPECT_EQ(layout.LetterRows, test.rows) << test.width;
    EXPECT_GE(layout.List.Width, 0);
    EXPECT_GE(layout.List.Height, 0);
    EXPECT_GE(layout.Buttons.Height, 0);
    EXPECT_EQ(layout.List.Y, test.rows * 23 + 3);
    const PixelRect& z = layout.Letters[25];
    EXPECT_EQ(z.X, 25 % test.perRow * 23 + 5);
    EXPECT_EQ(z.Y, 25 / test.perRow * 23 + 1);
  }
  const IndexLayout wide = LayOutIndexWindow(400, 500);
  EXPECT_EQ(wide.List.Height, 500 - 81 - 23 * wide.LetterRows);
  EXPECT_EQ(wide.Buttons.Y, 500 - 78);
}

}  // namespace
