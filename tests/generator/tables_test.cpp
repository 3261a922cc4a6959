#include "generator/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/output.h"
#include "tests/generator/output_pass_loop.h"

namespace {

constexpr std::string_view kHtmlStart = "\r\n<TABLE BORDER CELLPADDING=5>\r\n";
constexpr std::string_view kHtmlEnd = "</TR>\r\n</TABLE><BR>\r\n";

// What `WriteParagraphBreak` writes at the start of an RTF table in a fresh
// run of the target.
std::string RtfBreak(OutTarget t) {
  OutputPassLoop twin(t);
  WriteParagraphBreak(twin.c);
  return twin.c.OutFile.Contents();
}

struct TableCase {
  const char* name;
  OutTarget target;
  std::string source;
  std::string expected;
};

std::vector<TableCase> TableCases() {
  const std::string html(kHtmlStart);
  const std::string htmlEnd(kHtmlEnd);
  const std::string join = ".TA Prices\nApple+    red\ngreen     sour\n.TA\n";
  const std::string hyphen = ".TA NO\nStraw-    red\nberry     sweet\n.TA\n";
  const std::string ditto = ".TA NO\nApple     red\nCherry    \"\n.TA\n";
  const std::string three = ".TA x\na  bb  ccc\n.TA\n";
  const std::string amount = ".TA NO\nItem      Price\nTea       12,50\n.TA\n";
  const std::string empty = ".TA NO\nName      Value\n          42\n.TA\n";
  const std::string wide = ".TA NO\nWide heading text\nab        cd\n.TA\n";
  return {
      // A "+" join: the join character goes, the cell below joins, two rows high.
      {"JoinHtml", OutTarget::Html, join,
       html + "<CAPTION>Prices</CAPTION>\r\n\r\n<TR><TD rowspan=2>Apple<br>green</TD><TD>red</TD></TR>\r\n"
              "<TR><TD>sour</TD>" + htmlEnd},
      {"JoinIpf", OutTarget::Ipf, join,
       "\r\n:table cols='9 3 '.\r\n:row.:c.Apple\r\ngreen:c.red:row.:c.sour:etable.\r\n"},
      // A word and a hyphen continue in the cell below; the hyphen stays.
      {"HyphenHtml", OutTarget::Html, hyphen,
       html + "\r\n<TR><TD rowspan=2>Straw-<br>berry</TD><TD>red</TD></TR>\r\n<TR><TD>sweet</TD>" +
           htmlEnd},
      // With TE continued cells span no rows; with TW their parts are joined
      // by a blank.
      {"HyphenTe", OutTarget::Html, ".TA NO\n.TE\n" + hyphen.substr(7),
       html + "\r\n<TR><TD>Straw-<br>berry</TD><TD>red</TD></TR>\r\n<TR><TD>sweet</TD>" + htmlEnd},
      {"HyphenTw", OutTarget::Html, ".TA NO\n.TW\n" + hyphen.substr(7),
       html + "\r\n<TR><TD rowspan=2>Straw- berry</TD><TD>red</TD></TR>\r\n<TR><TD>sweet</TD>" +
           htmlEnd},
      // A ditto mark: the cell above is two rows high in HTML; IPF and RTF
      // write an empty cell in its place.
      {"DittoHtml", OutTarget::Html, ditto,
       html + "\r\n<TR><TD>Apple</TD><TD rowspan=2>red</TD></TR>\r\n<TR><TD>Cherry</TD>" + htmlEnd},
      {"DittoIpf", OutTarget::Ipf, ditto,
       "\r\n:table cols='9 2 '.\r\n:row.:c.Apple:c.red:row.:c.Cherry:c.:etable.\r\n"},
      {"DittoRtf", OutTarget::RtfText, ditto,
       "\r\n" + RtfBreak(OutTarget::RtfText) +
           "\\cellx1008\\cellx1310\r\n\\intbl\r\nApple\\cell\r\nred\\cell\\row\r\n\\intbl\r\n"
           "Cherry\\cell\r\n\\cell\\row\r\n\\pard\r\n"},
      // Widths: IPF in characters, RTF as cell edges of 144 x 0.7 twips per
      // position, rounded to the nearest twip (302.4, 705.6, 1008).
      {"WidthsIpf", OutTarget::Ipf, three,
       "\r\n:table cols='2 3 2 '.\r\n:row.:c.a:c.bb:c.ccc:etable.\r\n"},
      {"WidthsWinHelp", OutTarget::WinHelp4, three,
       "\r\n" + RtfBreak(OutTarget::WinHelp4) +
           "\\cellx302\\cellx706\\cellx1008\r\n\\intbl\r\na\\cell\r\nbb\\cell\r\nccc\\cell\\row\r\n"
           "\\pard\r\n"},
      // An amount is aligned right; a title other than "no" is a caption.
      {"AmountHtml", OutTarget::Html, amount,
       html + "\r\n<TR><TD>Item</TD><TD>Price</TD></TR>\r\n<TR><TD>Tea</TD><TD ALIGN=RIGHT>12,50</TD>" +
           htmlEnd},
      {"TitlenO", OutTarget::Html, std::string(".TA nO\nab  cd\n.TA\n"),
       html + "<CAPTION>nO</CAPTION>\r\n\r\n<TR><TD>ab</TD><TD>cd</TD>" + htmlEnd},
      // An empty first column starts the row with an empty cell.
      {"EmptyHtml", OutTarget::Html, empty,
       html + "\r\n<TR><TD>Name</TD><TD>Value</TD></TR>\r\n<TR><TD></TD><TD ALIGN=RIGHT>42</TD>" +
           htmlEnd},
      {"EmptyIpf", OutTarget::Ipf, empty,
       "\r\n:table cols='9 4 '.\r\n:row.:c.Name:c.Value:row.:c.:c.42:etable.\r\n"},
      {"EmptyRtf", OutTarget::RtfText, empty,
       "\r\n" + RtfBreak(OutTarget::RtfText) +
           "\\cellx1008\\cellx1512\r\n\\intbl\r\nName\\cell\r\nValue\\cell\\row\r\n\\intbl\r\n\\cell\r\n"
           "42\\cell\\row\r\n\\pard\r\n"},
      // Text over two columns spans them and is centred.
      {"SpanHtml", OutTarget::Html, wide,
       html + "\r\n<TR><TD colspan=2 ALIGN=CENTER>Wide heading text</TD></TR>\r\n"
              "<TR><TD>ab</TD><TD>cd</TD>" + htmlEnd},
      {"SpanIpf", OutTarget::Ipf, wide,
       "\r\n:table cols='9 1 '.\r\n:row.:c.Wide heading text:c.:row.:c.ab:c.cd:etable.\r\n"},
      // A rule drawn with hyphens keeps one hyphen.
      {"RuleIpf", OutTarget::Ipf, std::string(".TA NO\nab    cd\n----  ---\n.TA\n"),
       "\r\n:table cols='5 2 '.\r\n:row.:c.ab:c.cd:row.:c.-:c.-:etable.\r\n"},
  };
}

TEST(Tables, ExactOutputs) {
  for (const TableCase& t : TableCases()) {
    OutputPassLoop run(t.target);
    EXPECT_EQ(run.Compile(t.source), t.expected) << t.name;
    EXPECT_TRUE(run.rep.errorList.empty()) << t.name;
    EXPECT_EQ(run.g.TableOpen, 0) << t.name;
  }
}

TEST(Tables, OptionsHoldForOneTableOnly) {
  OutputPassLoop run(OutTarget::Html);
  const std::string out =
      run.Compile(".TA NO\n.TP left\nTea  12,50\n.TA\n.TA NO\nTea  12,50\n.TA\n");
  const std::string first = "<TR><TD>Tea</TD><TD>12,50</TD>";
  const std::string second = "<TR><TD>Tea</TD><TD ALIGN=RIGHT>12,50</TD>";
  const std::size_t at = out.find(first);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_NE(out.find(second, at), std::string::npos) << out;
}

TEST(Tables, ColumnsFollowTheTextThatLinesUp) {
  // The second word of the last row starts one position further right and
  // still lands in the second column.
  OutputPassLoop run(OutTarget::Ipf);
  EXPECT_EQ(run.Compile(".TA NO\nab  cd\nef  gh\nij   kl\n.TA\n"),
            "\r\n:table cols='3 1 '.\r\n:row.:c.ab:c.cd:row.:c.ef:c.gh:row.:c.ij:c.kl:etable.\r\n");
}

TEST(Tables, BlanksAndHardSpaces) {
  Core c;
  RecordingReporter rep(c);
  c.HardSpaceChar = 0x1C;
  EXPECT_TRUE(IsCellBlank(c, ' '));
  EXPECT_TRUE(IsCellBlank(c, '\x1C'));
  EXPECT_FALSE(IsCellBlank(c, '\t'));
  EXPECT_FALSE(IsCellBlank(c, '\r'));
}

TEST(Tables, MisplacedCommandsStopTheRun) {
  {
    OutputPassLoop run(OutTarget::Html);
    EXPECT_EQ(run.CompileAsJob("text\n.TA\n"), kJobSourceError);
    EXPECT_TRUE(run.rep.ErrorsContain(
        ".TA without parameter closes the table! To begin a table, write .TA title or .TA NO"))
        << run.rep.AllErrors();
  }
  {
    OutputPassLoop run(OutTarget::Html);
    EXPECT_EQ(run.CompileAsJob(".TA one\nab  cd\n.TA two\n"), kJobSourceError);
    ASSERT_EQ(run.rep.errorList.size(), 1u);
    EXPECT_EQ(run.rep.errorList[0].Text, "old Table is not closed");
  }
}

TEST(Tables, AnUnendedTableIsWrittenAndReported) {
  OutputPassLoop run(OutTarget::Html);
  run.Compile(".TA NO\nab  cd\nef  gh");  // no end command, no last line end
  EXPECT_EQ(run.c.OutFile.Contents(), "");
  CloseUnendedTable(run.c);
  EXPECT_EQ(run.c.OutFile.Contents(),
            std::string(kHtmlStart) + "\r\n<TR><TD>ab</TD><TD>cd</TD></TR>\r\n<TR><TD>ef</TD><TD>gh</TD>" +
                std::string(kHtmlEnd));
  ASSERT_EQ(run.rep.errorList.size(), 1u);
  EXPECT_EQ(run.rep.errorList[0].Text, "Tables end command missing");
  EXPECT_EQ(run.g.TableOpen, 0);
  // Nothing more is open: a second call does nothing.
  CloseUnendedTable(run.c);
  EXPECT_EQ(run.rep.errorList.size(), 1u);
}

TEST(Tables, ALineLongerThanTheStoreIsReportedAndCut) {
  OutputPassLoop run(OutTarget::Html);
  const std::string row(2500, 'x');
  const std::string out = run.Compile(".TA NO\n" + row + "\n" + row + "\n.TA\n");
  ASSERT_EQ(run.rep.errorList.size(), 1u);
  EXPECT_EQ(run.rep.errorList[0].Text, "table too wide");
  const std::string cell = "<TD>" + std::string(2000, 'x') + "</TD>";
  EXPECT_NE(out.find("<TR>" + cell + "</TR>\r\n<TR>" + cell + "</TR>"), std::string::npos);
  EXPECT_EQ(out.find(std::string(2001, 'x')), std::string::npos);
}

TEST(Tables, MoreColumnsThanTheStoreAreReported) {
  OutputPassLoop run(OutTarget::Ipf);
  std::string row;
  for (int i = 0; i < 250; ++i) row += "a  ";
  const std::string out = run.Compile(".TA NO\n" + row + "\n.TA\n");
  ASSERT_FALSE(run.rep.errorList.empty());
  EXPECT_EQ(run.rep.errorList[0].Text, "table too wide");
  // 200 widths; every cell is still written.
  const std::size_t open = out.find("cols='");
  const std::size_t close = out.find("'.", open);
  ASSERT_NE(close, std::string::npos);
  const std::string widths = out.substr(open + 6, close - open - 6);
  EXPECT_EQ(std::count(widths.begin(), widths.end(), ' '), 200);
  std::size_t cells = 0;
  for (std::size_t at = out.find(":c.a"); at != std::string::npos; at = out.find(":c.a", at + 1)) ++cells;
  EXPECT_EQ(cells, 250u);
}

TEST(Tables, RtfCellEdgesBeyondAByteAreReportedAndClipped) {
  OutputPassLoop run(OutTarget::RtfText);
  const std::string out = run.Compile(".TA NO\na" + std::string(299, ' ') + "b\n.TA\n");
  ASSERT_EQ(run.rep.errorList.size(), 1u);
  EXPECT_EQ(run.rep.errorList[0].Text, "table too wide");
  // 255 positions at most: 255 x 100.8 twips.
  EXPECT_NE(out.find("\\cellx25704\\cellx25704\r\n"), std::string::npos) << out;
}

}  // namespace
