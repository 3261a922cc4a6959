// Syntax colouring: a line and its context give the colour runs of its
// columns; the two schemes give the numbers their colours; the states kept
// in long paragraphs colour every line as a fresh scan would.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/editor/editor_test_support.h"

namespace {

using namespace editor_test;

// The runs of a line as text: "column:fore" and "/back" where the
// background is not the plain one, e.g. "1:7 4:9 10:0/22".
std::string RunsText(const std::vector<ColourPair>& pairs) {
  std::string text;
  // ColourRuns gathers neighbouring columns with equal colours, so the text names only the columns
  // where a colour changes. Without a second argument the first pair counts as column 1.
  for (const ColourRun& run : ColourRuns(pairs)) {
    if (!text.empty()) text += ' ';
    text += std::to_string(run.first) + ":" + std::to_string(run.colours.fore);
    // The plain background is left out, so a missing "/" in an expected string is itself a check:
    // another background would add a number and fail the row.
    if (run.colours.back != kColourBackground) text += "/" + std::to_string(run.colours.back);
  }
  return text;
}

// What is not set here keeps the defaults of ColouringSettings. The rows that clear one bit of
// Options count on the defaults having that bit set.
ColouringSettings SourceColouring() {
  ColouringSettings settings;
  settings.Toggles = "*_";
  settings.IndexMarks = "\xAF";
  settings.IndexChar = '#';
  return settings;
}

// Options is cleared whole, so dot commands and toggles get no colours: ".TI x *y*" comes back as
// a single run of colour 0.
ColouringSettings HtmlFileColouring() {
  ColouringSettings settings;
  settings.Options = 0;
  settings.Html = kHtmlTags | kHtmlQuotedValues | kHtmlEntities;
  return settings;
}

// The last two members have defaults, so a row names settings only to depart from SourceColouring,
// and a width only where the text must wrap. Members are filled in order, so a row with a width
// has to give settings too.
struct ColourCase {
  const char* name;
  std::string text;  // paragraphs joined by "\n"
  int line;          // the display line coloured (from 0)
  std::string runs;  // columns 1 to the line's length + 1
  ColouringSettings settings = SourceColouring();
  int columns = 120;
};

// The settings come in by value, so a row changes its own copy. The lambdas cannot capture,
// because the parameter is a plain function pointer.
ColouringSettings With(ColouringSettings settings, void (*change)(ColouringSettings&)) {
  change(settings);
  return settings;
}

// This string and the next must stay above kColourCases, whose rows copy them while the globals
// are built in order of definition.
const std::string kLongComment = "..a comment that goes on and on over more than one display line of the window";
// At 45 columns the first line takes the 40 characters up to "goes on ", so its end is column 41.
// The closing toggle becomes column 24 of the second line, which must start in colour 15 although
// the opening toggle is on the line above.
const std::string kLongToggle = "*a toggled stretch of text that goes on over more than one line* and ends";

// A run lasts until the next one starts. In "TagInASource" colour 26 covers the "<" in column 1,
// 23 the name and attribute in 2 to 8, 24 the quoted value in 9 to 15 and 26 the ">" in 16; "link"
// is plain from 17.
const ColourCase kColourCases[] = {
    {"CommentLine", "..note", 0, "1:7 3:10"},
    {"CommentLineEnd", "..note", 0, "1:7 3:10 7:0/10", With(SourceColouring(), [](auto& s) { s.ShowLineEnds = true; })},
    {"CommentContinues", kLongComment, 1, "1:10", SourceColouring(), 45},
    {"CommentWithoutItsBit", "..note", 0, "1:7 3:0", With(SourceColouring(), [](auto& s) { s.Options &= ~kColourComments; })},
    {"Assignment", ".SET name:=value", 0, "1:7 10:0 12:9"},
    {"AssignmentWithoutBitsAndMark", ".SET name:=value", 0, "1:7 10:0 12:9 17:0",
     With(SourceColouring(), [](auto& s) {
       // The colours of an assignment hang on no bit of Options: the runs stay as in the row
       // above. Column 17, just behind the 16 characters, stays plain although line ends are
       // shown.
       s.Options = 0;
       s.ShowLineEnds = true;
     })},
    {"DotCommand", ".TI Title", 0, "1:7 4:9"},
    {"DotCommandHardEnd", ".TI Title", 0, "1:7 4:9 10:0/22", With(SourceColouring(), [](auto& s) { s.ShowLineEnds = true; })},
    {"DotCommandWithoutItsBit", ".TI Title", 0, "1:0 10:0/22",
     With(SourceColouring(), [](auto& s) {
       // Without the bit the text loses its colours, but the line still counts as a dot command
       // for its end: background 22 and not the 16 of other hard ends.
       s.Options &= ~kColourDotCommands;
       s.ShowLineEnds = true;
     })},
    {"PageBreak", ".pa", 0, "1:13/14", With(SourceColouring(), [](auto& s) { s.ShowLineEnds = true; })},
    {"HeadingText", ".1\nThe heading", 1, "1:11 12:0/16", With(SourceColouring(), [](auto& s) { s.ShowLineEnds = true; })},
    {"TitleText", ".ti\nMy *title*", 1, "1:11"},
    {"TextTwoLinesBelowAHeadingIsRunningText", ".1\nHeading\nBody *x*", 2, "1:0 6:8 7:15 8:8"},
    {"Toggles", "a *bold* b", 0, "1:0 3:8 4:15 8:8 9:0"},
    {"ADoubledToggleIsPlain", "a ** b and a *x __y__ z*", 0, "1:0 14:8 15:15 24:8"},
    {"ToggledTextWithoutItsBit", "a *bold* b", 0, "1:0 3:8 4:0 8:8 9:0",
     With(SourceColouring(), [](auto& s) { s.Options &= ~kColourToggledText; })},
    {"AToggleGoesOnOnTheNextLine", kLongToggle, 1, "1:15 24:8 25:0", SourceColouring(), 45},
    {"IndexWord", "see #word, more", 0, "1:0 5:8 6:12 10:0"},
    {"IndexWordEndsAtADigit", "#Haus2 x", 0, "1:8 2:12 6:0"},
    {"IndexPhrase", "a #:two words: b", 0, "1:0 3:8 5:12 14:8 15:0"},
    {"IndexPhraseEndsAtASemicolon", "a #:two words; b", 0, "1:0 3:8 5:12 14:8 15:0"},
    {"IndexWordsWithoutTheirBit", "see #word, more \xAF", 0, "1:0 17:8",
     With(SourceColouring(), [](auto& s) { s.Options &= ~kColourIndexWords; })},
    {"IndexMarkString", "a\xAF" "b", 0, "1:0 2:8 3:0"},
    {"TagInASource", "<a href=\"x.htm\">link</a>", 0, "1:26 2:23 9:24 16:26 17:0 21:26 22:23 24:26",
     With(SourceColouring(), [](auto& s) { s.Html = kHtmlTags | kHtmlQuotedValues; })},
    {"EntitiesInASourceAreNotColoured", "a &amp; b", 0, "1:0",
     With(SourceColouring(), [](auto& s) { s.Html = kHtmlTags | kHtmlQuotedValues; })},
    {"EntityInAnHtmlFile", "a &amp; b", 0, "1:0 3:27 8:0", HtmlFileColouring()},
    {"QuotationInAQuotedValue", "<p title=\"it's\">", 0, "1:26 2:23 10:24 13:25 16:26", HtmlFileColouring()},
    {"TagGoesOnOnTheNextLine", "<table border=1 cellpadding=5 cellspacing=0 width=100%> text", 1, "1:23 25:26 26:0",
     HtmlFileColouring(), 45},
    {"AnHtmlFileHasNoDotCommandColours", ".TI x *y*", 0, "1:0", HtmlFileColouring()},
    {"ColouringOff", ".TI *x*", 0, "1:0 8:0/16",
     With(SourceColouring(), [](auto& s) {
       // Switching colouring off leaves the line-end mark in place, but it is now 16, the mark of
       // an ordinary paragraph, and not the 22 of a dot command.
       s.On = false;
       s.ShowLineEnds = true;
     })},
    {"SoftEndOfRunningText", kLongToggle, 0, "1:8 2:15 41:0/17",
     With(SourceColouring(), [](auto& s) { s.ShowLineEnds = true; }), 45},
    {"SoftEndOfADotLine", ".TA " + kLongToggle, 0, "1:7 4:9 42:0/17",
     With(SourceColouring(), [](auto& s) { s.ShowLineEnds = true; }), 45},
    {"ALineOfADotCommandIsItsParameters", ".TA " + kLongToggle, 1, "1:9", SourceColouring(), 45},
    {"EmptyLineEnd", "a\n\nb", 1, "1:0/16", With(SourceColouring(), [](auto& s) { s.ShowLineEnds = true; })},
};

class Colouring : public ::testing::TestWithParam<ColourCase> {};

// Only the one line is asked for, so ColourLine itself has to find what the line inherits from
// those above it, such as an open comment, toggle or tag, or a heading command.
TEST_P(Colouring, GivesTheRunsOfTheLine) {
  const ColourCase& c = GetParam();
  TestEditor e(c.columns);
  LoadMarked(e, c.text);
  e.SetColouring(c.settings);
  // This stops the test when the text wraps into fewer lines than the row expects, before a line
  // that does not exist is coloured.
  ASSERT_LT(c.line, e.LineCount());
  std::vector<ColourPair> pairs;
  // The column behind the text is asked for only when line ends are shown: "..note" has 6
  // characters, and only the row with ShowLineEnds gets a run at column 7.
  e.ColourLine(c.line, 1, e.LineLength(c.line) + (c.settings.ShowLineEnds ? 1 : 0), pairs);
  EXPECT_EQ(RunsText(pairs), c.runs) << e.LineText(c.line);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold no
// blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(LinesInContext, Colouring, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ColourLine, OnlyTheDrawnColumnsComeBack) {
  TestEditor e(120);
  LoadMarked(e, "a *bold* b");
  e.SetColouring(SourceColouring());
  std::vector<ColourPair> pairs;
  // Both bounds are included, so 5 to 9 gives five pairs. Column 5 lies inside "bold", and its
  // colour depends on the toggle in column 3, left of the range.
  e.ColourLine(0, 5, 9, pairs);
  ASSERT_EQ(pairs.size(), 5u);
  // The pairs do not carry their column, so ColourRuns is told that the first one stands for
  // column 5.
  EXPECT_EQ(ColourRuns(pairs, 5), (std::vector<ColourRun>{{5, {kColourToggled, 1}}, {8, {kColourMarker, 1}},
                                                           {9, {kColourText, 1}}}));
}

TEST(ColourSchemes, GiveTheNumbersTheirColours) {
  struct Row {
    int number;
    std::uint32_t normal;
    std::uint32_t alternate;
  };
  const Row rows[] = {{7, 0xFF0000, 0xFF0000},  {8, 0xFF0000, 0xFF0000},  {9, 0x800000, 0xFF7F00},
                      {10, 0xFF00FF, 0xFF00FF}, {11, 0x008000, 0xFFFF00}, {12, 0x008000, 0xFFFF00},
                      {13, 0xFFFFFF, 0xFFFFFF}, {14, 0xBF7F7F, 0x7F0040}, {15, 0x0000FF, 0x00FFFF},
                      {16, 0x7FBFBF, 0x7F7F40}, {17, 0x7FFFFF, 0x007FBF}, {18, 0xFFB0B0, 0xFF0000},
                      {19, 0xFFFFFF, 0x000080}, {22, 0xFF7F7F, 0x800000}, {23, 0x008000, 0xFFFF00},
                      {24, 0xFF0000, 0xFF0000}, {25, 0x800000, 0xFF7F00}, {26, 0x008000, 0xFFFF00},
                      {27, 0x0000FF, 0x7FBF7F}};
  TestEditor e;
  for (const Row& row : rows) {
    EXPECT_EQ(NormalColourScheme().Colours[static_cast<std::size_t>(row.number)], row.normal) << row.number;
    EXPECT_EQ(AlternateColourScheme().Colours[static_cast<std::size_t>(row.number)], row.alternate) << row.number;
  }
  EXPECT_EQ(NormalColourScheme().TextColour, 0x000000u);
  EXPECT_EQ(AlternateColourScheme().TextColour, 0xFFFFFFu);
  // The text and background colours have no row in the table above, so they are checked through an
  // editor that has taken over a scheme.
  e.ApplyColourScheme(AlternateColourScheme());
  EXPECT_EQ(e.GetColour(kColourText), 0xFFFFFFu);
  EXPECT_EQ(e.GetColour(kColourBackground), 0x000080u);
  EXPECT_EQ(e.GetColour(kColourUnknownWord), 0xFF0000u);
  // Going back must replace what the other scheme set: the background changes from 0x000080 to
  // 0xFFFFFF.
  e.ApplyColourScheme(NormalColourScheme());
  EXPECT_EQ(e.GetColour(kColourBackground), 0xFFFFFFu);
  EXPECT_EQ(e.GetColour(kColourPageBreakBack), 0xBF7F7Fu);
}

TEST(ColourStates, EveryLineOfALongParagraphIsColouredAsAFreshScanWouldAlsoAfterEdits) {
  // The fixed seed gives the same paragraph, lines and edits on every run, so a failing round can
  // be repeated.
  std::mt19937 random(11);
  std::string paragraph;
  const char* pieces[] = {"word ", "*", "_", "#idx ", "#:a phrase: ", "<b x=\"1\"> ", "'q' ", "&amp; ", "> ", "\xAF "};
  while (paragraph.size() < 20000) paragraph += pieces[random() % (sizeof pieces / sizeof *pieces)];
  TestEditor e(60);
  LoadMarked(e, ".1\nHead\n" + paragraph + "\nAfter *it*.");
  ColouringSettings settings = SourceColouring();
  settings.Html = kHtmlTags | kHtmlQuotedValues | kHtmlEntities;
  e.SetColouring(settings);
  // The second editor has the same width, so its line numbers match those of e. The text is read
  // at each call and so includes the toggles typed so far.
  const auto fresh = [&](int line) {
    TestEditor other(60);
    other.SetText(e.WholeText());
    other.SetColouring(settings);
    std::vector<ColourPair> pairs;
    // In order from the paragraph's start, no state kept in between.
    other.ColourLine(line, 1, 256, pairs);
    return RunsText(pairs);
  };
  std::vector<ColourPair> pairs;
  for (int round = 0; round < 40; ++round) {
    const int line = static_cast<int>(random() % static_cast<unsigned>(e.LineCount()));
    // The lines come in random order, so e has to colour from states kept in earlier rounds as
    // well as from new ones. Asking for 256 columns also compares those behind the line's end.
    e.ColourLine(line, 1, 256, pairs);
    ASSERT_EQ(RunsText(pairs), fresh(line)) << "line " << line << " round " << round;
    if (round % 5 == 4) {
      // Type a toggle somewhere: the states behind it change.
      e.SetCursor({static_cast<int>(random() % static_cast<unsigned>(e.LineCount())), 3});
      // The typed toggle can turn the colours of all the text behind it in the paragraph, so
      // states kept from before the edit would show up as a mismatch in the next rounds.
      e.Type("*");
    }
  }
}

}  // namespace
