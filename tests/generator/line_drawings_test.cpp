#include "generator/line_drawings.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tests/generator/output_pass_loop.h"

namespace {

// A box with junctions on every edge and a crossing of two branches, drawn
// with "+" corners and "*" junctions; the second line stops short of the
// right edge.
constexpr std::string_view kJunctionBox =
    ".LI +*\n"
    "+--*--+\n"
    "|  |\n"
    "*--+--*\n"
    "|  |  |\n"
    "+--*--+\n"
    ".LI\n";

// A box drawn with double lines: the "=" before the corner makes the lines
// that start there double.
constexpr std::string_view kDoubleBox =
    ".LI +*=\n"
    "=+---+\n"
    " | x |\n"
    " +---+\n"
    ".LI\n";

// The lines of the drawing: what lies between the opening and the closing
// tags of the target.
std::string Drawing(std::string_view out, std::string_view open, std::string_view close) {
  const std::size_t from = out.find(open);
  const std::size_t to = out.rfind(close);
  if (from == std::string_view::npos || to == std::string_view::npos || to < from) return "?";
  return std::string(out.substr(from + open.size(), to - from - open.size()));
}

TEST(LineDrawings, BoxesPerTarget) {
  struct Case {
    OutTarget target;
    std::string_view source;
    std::string expected;
  };
  const std::string single =
      "\r\n"
      "\xDA\xC4\xC4\xC2\xC4\xC4\xBF\r\n"
      "\xB3  \xB3  \xB3\r\n"
      "\xC3\xC4\xC4\xC5\xC4\xC4\xB4\r\n"
      "\xB3  \xB3  \xB3\r\n"
      "\xC0\xC4\xC4\xC1\xC4\xC4\xD9\r\n";
  const std::string singlePlain =
      "\r\n+--+--+\r\n|  |  |\r\n+--+--+\r\n|  |  |\r\n+--+--+\r\n";
  const std::string doubled =
      "\r\n"
      " \xC9\xCD\xCD\xCD\xBB\r\n"
      " \xBA x \xBA\r\n"
      " \xC8\xCD\xCD\xCD\xBC\r\n";
  const Case cases[] = {
      {OutTarget::Ipf, kJunctionBox, single},
      {OutTarget::Html, kJunctionBox, singlePlain},
      {OutTarget::Ipf, kDoubleBox, doubled},
      {OutTarget::Html, kDoubleBox, "\r\n +---+\r\n | x |\r\n +---+\r\n"},
  };
  for (const Case& k : cases) {
    OutputPassLoop run(k.target);
    const std::string out = run.Compile(k.source);
    if (k.target == OutTarget::Ipf)
      EXPECT_EQ(Drawing(out, ":cgraphic.:font facename=Courier size=12x1.", ":ecgraphic.\r\n"),
                k.expected)
          << k.source;
    else
      EXPECT_EQ(Drawing(out, "<pre>", "</pre>\r\n"), k.expected) << k.source;
    EXPECT_EQ(run.c.LineDrawing, 0);
    EXPECT_EQ(run.c.TextFlowing, 1);
    EXPECT_TRUE(run.rep.errorList.empty());
  }
}

TEST(LineDrawings, RtfDrawsPlainLinesWithLineBreaks) {
  for (OutTarget t : {OutTarget::WinHelp4, OutTarget::RtfText}) {
    OutputPassLoop run(t);
    const std::string out = run.Compile(kJunctionBox);
    EXPECT_NE(out.find("\\line\\line\\line\r\n+--+--+\\line\r\n|  |  |\\line\r\n+--+--+\\line\r\n"
                       "|  |  |\\line\r\n+--+--+\\line\r\n"),
              std::string::npos)
        << TargetName(t) << ": " << out;
  }
}

TEST(LineDrawings, TheMapOfEachTarget) {
  // Row state r, column state c is entry 8 r + c.
  const std::string box =
      "0\xB3\xB3\xB3" "0\xBA\xBA\xBA"
      "\xC4\xDA\xC2\xBF\xC4\xD6\xD2\xB7"
      "\xC4\xC3\xC5\xB4\xC4\xC7\xD7\xB6"
      "\xC4\xC0\xC1\xD9\xC4\xD3\xD0\xBD"
      "0\xB3\xB3\xB3" "0\xBA\xBA\xBA"
      "\xCD\xD5\xD1\xB8\xCD\xC9\xCB\xBB"
      "\xCD\xC6\xD8\xB5\xCD\xCC\xCE\xB9"
      "\xCD\xD4\xCF\xBE\xCD\xC8\xCA\xBC";
  const std::string plain =
      "0|||0|||"
      "-+++-+++"
      "-+++-+++"
      "-+++-+++"
      "0|||0|||"
      "-+++-+++"
      "-+++-+++"
      "-+++-+++";
  for (OutTarget t : {OutTarget::Ipf, OutTarget::Html, OutTarget::WinHelp4, OutTarget::RtfText}) {
    OutputPassLoop run(t);
    SetBoxDrawingMap(run.c);
    const std::string map(run.g.BoxDrawingMap.begin(), run.g.BoxDrawingMap.end());
    EXPECT_EQ(map, t == OutTarget::Ipf ? box : plain) << TargetName(t);
  }
}

TEST(LineDrawings, ConversionCharacterByCharacter) {
  OutputPassLoop run(OutTarget::Ipf);
  run.Compile(".LI +*\n");
  GeneratorRunState& g = run.g;
  auto at = [&](int column, char ch) {
    g.ColumnCount = static_cast<std::int16_t>(column);
    ConvertBoxDrawingChar(run.c, ch);
    return ch;
  };
  // A top edge from column 2 to 6 with a branch down at 4.
  EXPECT_EQ(at(2, '+'), '\xDA');
  EXPECT_EQ(at(3, ' '), '\xC4');  // a blank on a line is drawn as line
  EXPECT_EQ(at(4, '*'), '\xC2');
  EXPECT_EQ(at(6, '+'), '\xBF');
  EXPECT_EQ(g.DrawRowState, 0);
  EXPECT_EQ(g.DrawColumnStates[2], 1);
  EXPECT_EQ(g.DrawColumnStates[4], 2);
  EXPECT_EQ(g.DrawColumnStates[6], 3);
  EXPECT_EQ(g.DrawRightColumn, 6);
  EXPECT_EQ(LastDrawingColumn(run.c), 6);
  // Outside every line: text and the junction stay as they are.
  EXPECT_EQ(at(8, 'x'), 'x');
  EXPECT_EQ(at(9, '*'), '*');
  // The bottom edge ends the edges; the right edge is gone.
  EXPECT_EQ(at(2, '+'), '\xC0');
  EXPECT_EQ(at(4, '-'), '\xC1');
  EXPECT_EQ(at(6, '+'), '\xD9');
  EXPECT_EQ(g.DrawRightColumn, 0);
  EXPECT_EQ(LastDrawingColumn(run.c), 0);
}

TEST(LineDrawings, OpeningAndClosingTags) {
  {
    OutputPassLoop run(OutTarget::Ipf);
    run.c.LineStandardFont = 'B';
    const std::string out = run.Compile(".LI +\n");
    EXPECT_EQ(out.rfind(":cgraphic.", 0), 0u) << out;
    EXPECT_EQ(out.find(":font facename=Courier"), std::string::npos) << out;
  }
  {
    OutputPassLoop run(OutTarget::Html);
    run.c.TextFlowing = 1;
    run.Compile(".LI + =\n");
    EXPECT_EQ(run.g.DrawCornerChar, '+');
    EXPECT_EQ(run.g.DrawJunctionChar, ' ');
    EXPECT_EQ(run.g.DrawDoubleChar, '=');
    EXPECT_EQ(run.c.TextFlowing, 0);
    // Opened again while open: closing still gives flowing text back.
    run.Compile(".LI +*\n.LI\n");
    EXPECT_EQ(run.g.DrawDoubleChar, 0);
    EXPECT_EQ(run.c.LineDrawing, 0);
    EXPECT_EQ(run.c.TextFlowing, 1);
  }
}

TEST(LineDrawings, AnUnendedBlockIsClosedAndReported) {
  OutputPassLoop run(OutTarget::Html);
  run.Compile(".LI +\n+-+\n");
  ASSERT_EQ(run.c.LineDrawing, 1);
  CloseUnendedLineDrawing(run.c);
  EXPECT_EQ(run.c.LineDrawing, 0);
  EXPECT_EQ(run.c.TextFlowing, 1);
  EXPECT_NE(run.c.OutFile.Contents().find("+-+\r\n</pre>\r\n"), std::string::npos)
      << run.c.OutFile.Contents();
  ASSERT_EQ(run.rep.errorList.size(), 1u);
  EXPECT_EQ(run.rep.errorList[0].Text, "line drawing end command missing");
  CloseUnendedLineDrawing(run.c);
  EXPECT_EQ(run.rep.errorList.size(), 1u);
}

TEST(LineDrawings, ColumnsBeyond255AreClippedWithAWarning) {
  OutputPassLoop run(OutTarget::Ipf);
  const std::string top = "+" + std::string(298, '-') + "+";
  const std::string out = run.Compile(".LI +\n" + top + "\n" + top + "\n.LI\n");
  ASSERT_EQ(run.rep.errorList.size(), 1u);
  EXPECT_EQ(run.rep.errorList[0].Text, "line drawing wider than 255 columns: nothing beyond is converted");
  // Columns 1 to 255 are drawn, the rest is written as it stands.
  const std::string line = "\xDA" + std::string(254, '\xC4') + std::string(44, '-') + "+\r\n";
  EXPECT_NE(out.find(line), std::string::npos);
  for (std::int32_t state : run.g.DrawColumnStates) EXPECT_LE(state, 7);
}

}  // namespace
