// The dot-command interpreter: the argument forms, the rows that fall
// through to the unknown-command warning, short lines, and one row for every
// command of the source format that shows it reaches its handler.
#include "generator/dot_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fonts.h"
#include "core/output.h"
#include "parser/link_pass.h"
#include "parser/scanner.h"
#include "tests/generator/output_run_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Feeds single command lines to the dot-command interpreter and compares the output text, the
// reported errors and the state in `c` and `g`. Command() keeps the whole line as the command
// argument and passes on the code cut from that same line, so the dispatch and the argument
// readers work on one text. Most tests use one run for all rows of a table, so each row first sets
// the fields it depends on; the last test builds a new run for every command.
struct DotRun : OutputRun {
  // Carries out one command line, given as it stands after the dot.
  void Command(std::string_view line) {
    // Has to come before the call: the DotArg functions take their text from this field, not from
    // a parameter.
    c.CommandArgument = std::string(line);
    DoDotCommand(c, DotCommandCode(line));
  }
  void Fresh(OutTarget t) {
    Use(t);
    ClearOutput();
  }
};

// The run is kept apart from the test class so that a test can also build runs of its own, as
// EveryCommandReachesItsHandler does for each row.
struct DotCommandTest : ::testing::Test, DotRun {};

TEST_F(DotCommandTest, ArgumentCharacters) {
  struct Case {
    const char* line;
    // Counted from 1 with the two letters of the code included, so 3 is the first argument
    // character. One blank after the code is not counted: "OC ON" and "OCON" both give 'O' at 3. A
    // second blank does count: "TC  #" gives ' ' at 3 and '#' at 4.
    int n;
    // 0 stands for no character at that place; a line with only blanks after its code gives 0 as
    // well.
    char expected;
  } cases[] = {
      {"OC", 3, 0},          {"O", 3, 0},          {"", 3, 0},
      {"OC ON", 3, 'O'},     {"OC ON", 4, 'N'},    {"OC ON", 5, 0},
      {"OCON", 3, 'O'},      {"OCON", 4, 'N'},     {"TC#", 3, '#'},
      {"TC #", 3, '#'},      {"TC  #", 3, ' '},    {"TC  #", 4, '#'},
      {"TC   ", 3, 0},       {"LI +-", 4, '-'},    {"LI +-", 5, 0},
      {"LI+-=", 5, '='},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.line) + " #" + std::to_string(k.n));
    c.CommandArgument = k.line;
    EXPECT_EQ(DotArgChar(c, k.n), k.expected);
  }
}

TEST_F(DotCommandTest, NumberRestAndMissingArgument) {
  struct Case {
    const char* line;
    // At most two digits are read from the start of the argument: "FS 123" gives 12 and "FS 1x"
    // gives 1. Without a leading digit the result is kNoNumber.
    int number;
    // One blank after the code and the blanks at the end are dropped; a second leading blank
    // belongs to the text.
    std::string rest;
    // Depends on there being any text, not on its being a number: "FS x1" has an argument although
    // it has no number.
    bool missing;
  } cases[] = {
      {"FS", kNoNumber, "", true},
      {"FS   ", kNoNumber, "", true},
      {"FS 5", 5, "5", false},
      {"FS5", 5, "5", false},
      {"FS 12", 12, "12", false},
      {"FS 123", 12, "123", false},
      {"FS 1x", 1, "1x", false},
      {"FS x1", kNoNumber, "x1", false},
      {"FT  two blanks", kNoNumber, " two blanks", false},
      {"FT text  ", kNoNumber, "text", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    c.CommandArgument = k.line;
    EXPECT_EQ(DotArgNumber(c), k.number);
    EXPECT_EQ(DotArgRest(c), k.rest);
    EXPECT_EQ(DotArgMissing(c), k.missing);
  }
  c.CommandArgument = "FT " + std::string(250, 'r');
  // The rest is cut to 199 characters.
  EXPECT_EQ(DotArgRest(c), std::string(199, 'r'));
}

TEST_F(DotCommandTest, OnOffArgument) {
  struct Case {
    const char* line;
    // 1 for ON or AN, 0 for OFF or AUS, in either case; -1 for anything else, including no word at
    // all. The callers need the third value to tell a wrong word from OFF.
    int onOff;
  } cases[] = {
      {"OC ON", 1},  {"OC on", 1},  {"OC AN", 1},  {"OCON", 1}, {"OC OFF", 0}, {"OC AUS", 0},
      {"oc aus", 0}, {"OC EIN", -1}, {"OC", -1},   {"OC O", -1}, {"OC X", -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    c.CommandArgument = k.line;
    EXPECT_EQ(DotArgOnOff(c), k.onOff);
  }
}

// The code is the first two characters in upper case, whatever follows them. A shorter line gives
// what it has, so a lone dot leads to an empty code and later to the warning "unknown dot command
// ." without letters.
TEST_F(DotCommandTest, CommandCodeOfShortLines) {
  EXPECT_EQ(DotCommandCode("oc on"), "OC");
  EXPECT_EQ(DotCommandCode("URL http:"), "UR");
  EXPECT_EQ(DotCommandCode(":p."), ":P");
  EXPECT_EQ(DotCommandCode("7"), "7");
  EXPECT_EQ(DotCommandCode(""), "");
}

TEST_F(DotCommandTest, RowsThatFallThroughToTheUnknownCommandWarning) {
  struct Case {
    const char* name;
    OutTarget target;
    // Set to 1 in one row only; there the command is still not carried out, but no warning
    // appears.
    Byte wordStar;
    const char* line;
    Texts errors;
    std::string out;
  } cases[] = {
      {"OC EIN", OutTarget::Html, 0, "OC EIN", {"unknown dot command .OC"}, ""},
      {"OC alone", OutTarget::Html, 0, "OC", {"unknown dot command .OC"}, ""},
      {"AM with another word", OutTarget::Html, 0, "AM JA", {"unknown dot command .AM"}, ""},
      {"HC with another word", OutTarget::Html, 0, "HC X", {"unknown dot command .HC"}, ""},
      {"SP EIN", OutTarget::Ipf, 0, "SP EIN", {"unknown dot command .SP"}, ""},
      {"FM alone", OutTarget::Ipf, 0, "FM", {"unknown dot command .FM"}, ""},
      {"HR in IPF", OutTarget::Ipf, 0, "HR", {"unknown dot command .HR"}, ""},
      {"HR in RTF", OutTarget::WinHelp4, 0, "HR", {"unknown dot command .HR"}, ""},
      {"HR in HTML", OutTarget::Html, 0, "HR", {}, "<HR>\r\n"},
      // The warning is not shown for WordStar source.
      {"LM in WordStar source", OutTarget::Ipf, 1, "LM 5", {}, ""},
      {"a digit outside 1 to 6", OutTarget::Html, 0, "7", {"unknown dot command .7"}, ""},
      {"a lone dot", OutTarget::Html, 0, "", {"unknown dot command ."}, ""},
      {"an unknown code", OutTarget::Html, 0, "XY z", {"unknown dot command .XY"}, ""},
      {"the conditional commands", OutTarget::Html, 0, "NR 5", {}, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh(k.target);
    // Written for every row, because the WordStar row would otherwise silence the warnings of the
    // rows after it.
    c.IniSettings.WordStarFormat = k.wordStar;
    // The margin and the centring start at 0 so that the checks below can show that a refused
    // command changed nothing, as with "LM 5" in the WordStar row.
    c.LeftMargin = 0;
    c.CenterOpen = 0;
    Command(k.line);
    EXPECT_EQ(Errors(), k.errors);
    EXPECT_EQ(Out(), k.out);
    EXPECT_EQ(c.LeftMargin, 0);
    EXPECT_EQ(c.CenterOpen, 0);
  }
  // German text of the warning.
  Fresh(OutTarget::Html);
  // Stands after the table since the other rows expect the English text.
  c.IniSettings.Language = 1;
  Command("OC EIN");
  EXPECT_EQ(Errors(), (Texts{"Punktbefehl .OC nicht bekannt."}));
}

TEST_F(DotCommandTest, ReportsReferToTheCommandLine) {
  c.LineNumber = 12;  // the reader has passed the command line's end
  Command("XY");
  ASSERT_EQ(rep.errorList.size(), 1u);
  EXPECT_EQ(rep.errorList[0].JoinedLine, 11);
  // The correction holds only while the command runs; left in place, it would shift the reports on
  // the text that follows.
  EXPECT_EQ(c.ErrorLineOffset, 0);
}

TEST_F(DotCommandTest, CenteredBlocks) {
  struct Case {
    const char* name;
    OutTarget target;
    // Matters for IPF: in line mode a ":lines." block is already open, so it has to be ended
    // before the centred one starts and opened again after it.
    Byte flowing;
    std::string on;
    std::string off;
  } cases[] = {
      {"HTML", OutTarget::Html, 1, "<div align=center>", "\r\n</div>"},
      {"IPF flowing", OutTarget::Ipf, 1, "\r\n:lines align=center.", ":elines."},
      {"IPF in line mode", OutTarget::Ipf, 0, "\r\n:elines.\r\n:lines align=center.",
       ":elines.:lines."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh(k.target);
    c.TextFlowing = k.flowing;
    c.CenterOpen = 0;
    // Any value but the expected 1 would do; it shows that the opening sets the count and does not
    // just leave it.
    c.BlankLineRun = 3;
    Command("oc on");
    EXPECT_EQ(Out(), k.on);
    EXPECT_EQ(c.CenterOpen, 1);
    EXPECT_EQ(c.BlankLineRun, 1);
    Command("OC AN");
    // The output was not cleared after the first opening, so the same text means that the second
    // one added nothing.
    EXPECT_EQ(Out(), k.on) << "a second opening does nothing";
    ClearOutput();
    Command("OC AUS");
    EXPECT_EQ(Out(), k.off);
    EXPECT_EQ(c.CenterOpen, 0);
    Command("OC OFF");
    EXPECT_EQ(Out(), k.off) << "closing a closed block does nothing";
    EXPECT_TRUE(rep.errorList.empty());
  }
  Fresh(OutTarget::WinHelp4);
  Command("OC ON");
  // Only the last four characters are compared, because other RTF text may stand before them. An
  // output shorter than that makes substr throw, which fails the test too.
  EXPECT_EQ(Out().substr(Out().size() - 4), "\\qc ");
  Command("OC OFF");
  EXPECT_EQ(Out().substr(Out().size() - 4), "\\ql ");
}

TEST_F(DotCommandTest, LineModeCommands) {
  struct Case {
    const char* name;
    OutTarget target;
    const char* line;
    // Decides whether the command has anything to do: BA writes ":lines." only when the text was
    // flowing, and BE writes ":elines." only when it was not.
    Byte flowingBefore;
    std::string out;
    Byte flowingAfter;
  } cases[] = {
      {"BA in IPF", OutTarget::Ipf, "BA", 1, ":lines.", 0},
      {"FM OFF in IPF", OutTarget::Ipf, "FM OFF", 1, ":lines.", 0},
      {"BE in IPF", OutTarget::Ipf, "BE", 0, ":elines.\r\n", 1},
      {"FM ON in IPF", OutTarget::Ipf, "FM ON", 0, ":elines.\r\n", 1},
      {"BA in RTF", OutTarget::WinHelp4, "BA", 1, "", 0},
      {"BE in RTF", OutTarget::RtfText, "BE", 0, "\\pard ", 1},
      {"BA twice writes nothing", OutTarget::Ipf, "BA", 0, "", 0},
      {"BE while flowing writes nothing", OutTarget::Ipf, "BE", 1, "", 1},
      {"HTML has no line mode", OutTarget::Html, "BA", 1, "", 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh(k.target);
    // Set after the target is chosen and for every row, since the row before leaves its own mode
    // behind.
    c.TextFlowing = k.flowingBefore;
    Command(k.line);
    EXPECT_EQ(Out(), k.out);
    EXPECT_EQ(c.TextFlowing, k.flowingAfter);
  }
}

TEST_F(DotCommandTest, MarginCommand) {
  Fresh(OutTarget::Ipf);
  Command("LM 5");
  EXPECT_EQ(c.LeftMargin, 5);
  EXPECT_EQ(Out(), "\r\n:lm margin=5.");
  ClearOutput();
  Command("LM 0");
  // The smallest margin written is 1, so 0 does not reach the output.
  EXPECT_EQ(Out(), "\r\n:lm margin=1.");
  Fresh(OutTarget::WinHelp4);
  Command("LM");
  // Without a number the margin falls back to 1; in RTF the command itself writes nothing and only
  // the state changes.
  EXPECT_EQ(c.LeftMargin, 1);
  EXPECT_EQ(Out(), "");
  Fresh(OutTarget::Html);
  c.ParagraphIndent = 0;
  Command("LM 10");
  EXPECT_EQ(Out(), "<dl><dl>");
  // HTML has no margin tag here: a margin of 10 becomes two nested lists, and the depth has to
  // match the number of "<dl>" written so that they can be closed later.
  EXPECT_EQ(g.MarginDepth, 2);
}

TEST_F(DotCommandTest, FrameSplitHeightHeadingSizesAndTablePosition) {
  struct FsCase {
    const char* line;
    // 15 is the fallback for a missing number and for one that is too large, such as 95. 0 is
    // accepted as it is, and "FS 123" counts as 12 because only two digits are read.
    int percent;
  } fs[] = {{"FS", 15}, {"FS 95", 15}, {"FS 0", 0}, {"FS 123", 12}, {"FS 40", 40}};
  for (const FsCase& k : fs) {
    SCOPED_TRACE(k.line);
    // A value that no row expects, so a command that left the field alone would be noticed.
    g.FrameSplitPercent = 77;
    Command(k.line);
    EXPECT_EQ(g.FrameSplitPercent, k.percent);
  }

  struct HsCase {
    const char* line;
    // Six digits from 1 to 6 are taken over, and a digit may repeat. "12345" is too short,
    // "1234567" too long and "123457" holds a 7: each of them gives the standard order and one
    // error.
    std::string levels;
    bool error;
  } hs[] = {
      {"HS 234561", "234561", false}, {"HS 112233", "112233", false},
      {"HS 12345", "123456", true},   {"HS 123457", "123456", true},
      {"HS", "123456", true},         {"HS 1234567", "123456", true},
  };
  for (const HsCase& k : hs) {
    SCOPED_TRACE(k.line);
    // Also drops the error of the row before; the list of errors is compared as a whole.
    ClearOutput();
    // Differs from the standard order, to show that a wrong line resets the levels and does not
    // keep the old ones.
    g.HsLevels = "654321";
    Command(k.line);
    EXPECT_EQ(g.HsLevels, k.levels);
    EXPECT_EQ(Errors(), k.error ? Texts{"Wrong usage of .HS 123456"} : Texts{});
  }

  struct TpCase {
    const char* line;
    // English and German words count in either case: 1 is left, 2 right, 3 centred. The 9 is the
    // value set before the command, so an unknown or missing word leaves the position as it was.
    int position;
  } tp[] = {{"TP Links", 1},   {"TP left", 1},         {"TP RECHTS", 2}, {"TP right", 2},
            {"TP center", 3},  {"TP centered", 3},     {"TP Zentriert", 3},
            {"TP middle", 9},  {"TP", 9}};
  for (const TpCase& k : tp) {
    SCOPED_TRACE(k.line);
    g.TablePosition = 9;
    Command(k.line);
    EXPECT_EQ(g.TablePosition, k.position);
  }
}

TEST_F(DotCommandTest, FontCommands) {
  // Gives font A a definition. X and x have none, so choosing them is reported, yet they are still
  // set.
  FontRecordOf(c, 'A').HtmlFont = "<font size=3>";
  struct Case {
    const char* line;
    // Without a letter the command returns to '@', but an '@' written out is refused. '@' and '{'
    // are the neighbours of 'A' and 'z' in ASCII, so these rows test both ends of the letter
    // range.
    char normal;
    char alternate;
    Texts errors;
  } cases[] = {
      {"SF A", 'A', 'z', {}},
      {"SN X", 'X', 'z', {"Font X not defined in ini file"}},
      {"SF", '@', 'z', {}},
      {"SF@", 'z', 'z', {"dot command erroneous"}},
      {"SF {", 'z', 'z', {"dot command erroneous"}},
      {"SA A", 'z', 'A', {}},
      {"AF x", 'z', 'x', {"Font x not defined in ini file"}},
      {"SA", 'z', '@', {}},
      {"AF 1", 'z', 'z', {"dot command erroneous"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    ClearOutput();
    // Both fonts start as 'z' in every row, which shows that a command touches only its own font
    // and that a refused one touches neither.
    c.NormalFont = 'z';
    c.AlternateFont = 'z';
    Command(k.line);
    EXPECT_EQ(c.NormalFont, k.normal);
    EXPECT_EQ(c.AlternateFont, k.alternate);
    EXPECT_EQ(Errors(), k.errors);
  }
}

TEST_F(DotCommandTest, FootnoteMarkersAndTopicFont) {
  // The two characters after the code become the note markers, and a letter at the end of the line
  // names the topic font; no blank is needed after the code.
  Command("FU[]snX");
  EXPECT_EQ(g.FootnotesEnabled, 1);
  EXPECT_EQ(g.NoteBeginChar, '[');
  EXPECT_EQ(g.NoteEndChar, ']');
  EXPECT_EQ(g.TopicFont, 'X');
  // Builds on the command before it: the markers are replaced while the topic font is kept.
  Command("FU {}");
  EXPECT_EQ(g.NoteBeginChar, '{');
  EXPECT_EQ(g.NoteEndChar, '}');
  EXPECT_EQ(g.TopicFont, 'X') << "the last character is no letter";
  Command("FU {");
  // A single marker is not enough, so the command switches footnotes off.
  EXPECT_EQ(g.FootnotesEnabled, 0);
  Command("FT (note)");
  EXPECT_EQ(g.FootnoteRefText, "(note)");
}

TEST_F(DotCommandTest, LinkModes) {
  struct Case {
    const char* name;
    OutTarget target;
    const char* line;
    // EX without a target ends in the same state as LO. With a target it leaves ExPending set, and
    // whether ExternalMode follows depends on the output: 1 in IPF, 0 in HTML. URL sets UrlMode in
    // both rows, but ExternalMode only in HTML.
    Byte exPending, external, local, url;
  } cases[] = {
      {"EX alone returns to local links", OutTarget::Ipf, "EX", 0, 0, 1, 0},
      {"EX with a target in IPF", OutTarget::Ipf, "EX other.inf", 1, 1, 0, 0},
      {"EX with a target in HTML", OutTarget::Html, "EX prog.exe", 1, 0, 0, 0},
      {"LO", OutTarget::Html, "LOCAL", 0, 0, 1, 0},
      {"URL in HTML", OutTarget::Html, "URL", 0, 1, 0, 1},
      {"URL in Windows help 3", OutTarget::WinHelp3, "URL", 0, 0, 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh(k.target);
    g.ExPending = 0;
    // 9 is neither on nor off, so the comparisons show that the command really wrote these modes.
    c.ExternalMode = 9;
    c.LocalMode = 9;
    c.UrlMode = 9;
    Command(k.line);
    EXPECT_EQ(g.ExPending, k.exPending);
    EXPECT_EQ(c.ExternalMode, k.external);
    EXPECT_EQ(c.LocalMode, k.local);
    if (std::string_view(k.line) != "EX" && k.line[0] == 'E')
      EXPECT_EQ(c.UrlMode, 0);
    else
      EXPECT_EQ(c.UrlMode, k.url);
  }
}

TEST_F(DotCommandTest, MarkupLines) {
  struct Case {
    const char* name;
    OutTarget target;
    const char* line;
    // A line of IPF markup is written for IPF only and one of HTML markup for HTML only. ":.br"
    // loses its colon and becomes a control word, while ":." alone is kept as it stands.
    std::string out;
  } cases[] = {
      {"IPF control word", OutTarget::Ipf, ":.br", "\r\n.br\r\n"},
      {"IPF tag", OutTarget::Ipf, ":p.", "\r\n:p.\r\n"},
      {"IPF colon and dot", OutTarget::Ipf, ":.", "\r\n:.\r\n"},
      {"IPF line in HTML", OutTarget::Html, ":p.", ""},
      {"HTML line", OutTarget::Html, "<b>x</b>", "\r\n<b>x</b>\r\n"},
      {"HTML line in IPF", OutTarget::Ipf, "<b>x</b>", ""},
      {"the IPF control area", OutTarget::Ipf, "<>",
       ":ctrldef.\r\n:ctrl ctrlid=new1 controls='ESC SEARCH PRINT INDEX CONTENTS BACK "
       "FORWARD' coverpage.\r\n:ectrldef.\r\n"},
      {"the control area elsewhere", OutTarget::Html, "><", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh(k.target);
    Command(k.line);
    EXPECT_EQ(Out(), k.out);
    // Markup for another target is dropped without a report, so one source can carry lines for
    // several targets.
    EXPECT_TRUE(rep.errorList.empty());
  }
}

TEST_F(DotCommandTest, TitleOnTheNextLineIsNotRunningText) {
  Fresh(OutTarget::Ipf);
  // The same text as the first source line; this is what lets the command recognise that line as
  // its title.
  c.DocumentTitle = "My Title";
  Source("My Title\r\nnext\r\n");
  Command("TI");
  EXPECT_EQ(Out(), ":title.My Title\r\n");
  EXPECT_EQ(c.CurChar, '\r');
  // The reader stands on the end of the title line, so the next character is the start of "next"
  // and the title does not appear again as text.
  EXPECT_EQ(PeekChar(c), 'n');
  Fresh(OutTarget::Html);
  Source("My Title\r\nnext\r\n");
  Command("TI");
  // HTML writes nothing at this point, but the title line has to be skipped all the same.
  EXPECT_EQ(Out(), "");
  EXPECT_EQ(PeekChar(c), 'n');
  // With the title on its own line nothing is read.
  Source("next\r\n");
  Command("TI My Title");
  EXPECT_EQ(PeekChar(c), 'n');
}

TEST_F(DotCommandTest, CommandLineEndsAnOpenHeadingLine) {
  // Set by hand to stand for a heading that is still open when a command line arrives. Even "..",
  // which is only a comment, has to close it.
  c.InHeading = 1;
  c.HeadingText = "Head";
  Command("..");
  EXPECT_EQ(c.InHeading, 0);
  EXPECT_EQ(c.HeadingText, "");
  EXPECT_NE(Out().find("</h"), std::string::npos);
}

// Every command of the source format reaches the row that carries it out.
TEST_F(DotCommandTest, EveryCommandReachesItsHandler) {
  struct Case {
    const char* line;
    OutTarget target;
    // Puts the run into a state that the command must change, where a new run might already look
    // like the result: "OC OFF" starts with an open block, for example.
    std::function<void(DotRun&)> before;
    std::function<bool(DotRun&)> reached;
  };
  auto none = [](DotRun&) {};
  // For commands whose effect shows neither in the output nor in a field looked at here; the row
  // then only proves that nothing was reported.
  auto quiet = [](DotRun& t) { return t.rep.errorList.empty(); };
  // The index writer took the expression: it either wrote it or reports it
  // (the link pass stored no keyword in these runs).
  auto indexed = [](DotRun& t) {
    // A run without errors passes as well, since the loop then finds nothing to object to.
    for (const std::string& e : t.Errors())
      if (e.find("marked expression") == std::string::npos) return false;
    return true;
  };
  auto writes = [](std::string text) {
    // The text is captured by value because the parameter is gone by the time the check runs.
    return [text](DotRun& t) { return t.Out().find(text) != std::string::npos; };
  };
  // Commands with the same effect have a row each, such as SN and SF or BD and GD, so that losing
  // one name is noticed. The row "12" shows that the heading level comes from the first digit
  // alone.
  const std::vector<Case> cases = {
      {"OC ON", OutTarget::Html, none, [](auto& t) { return t.c.CenterOpen == 1; }},
      {"OC OFF", OutTarget::Html, [](auto& t) { t.c.CenterOpen = 1; },
       [](auto& t) { return t.c.CenterOpen == 0; }},
      {"AM OFF", OutTarget::Html, none, [](auto& t) { return t.g.AutoIndentLists == 0; }},
      {"AM ON", OutTarget::Html, [](auto& t) { t.g.AutoIndentLists = 0; },
       [](auto& t) { return t.g.AutoIndentLists == 1; }},
      {"HC ON", OutTarget::Html, none, [](auto& t) { return t.c.HtmlPassThrough == 1; }},
      {"HC OFF", OutTarget::Html, [](auto& t) { t.c.HtmlPassThrough = 1; },
       [](auto& t) { return t.c.HtmlPassThrough == 0; }},
      {"HR", OutTarget::Html, none, writes("<HR>")},
      {"DP 1A", OutTarget::Html, none,
       [](auto& t) { return t.c.DuplicateHeadingOptions[1].FontLetter == 'A'; }},
      {"LM 3", OutTarget::WinHelp4, none, [](auto& t) { return t.c.LeftMargin == 3; }},
      {"LI +-", OutTarget::Html, none, [](auto& t) { return t.c.LineDrawing == 1; }},
      {"TA Title", OutTarget::Html, none, [](auto& t) { return t.g.TableOpen == 1; }},
      {"TE", OutTarget::Html, none, [](auto& t) { return t.g.TableOptionTe == 1; }},
      {"TW", OutTarget::Html, none, [](auto& t) { return t.g.TableOptionTw == 1; }},
      {"TP right", OutTarget::Html, none, [](auto& t) { return t.g.TablePosition == 2; }},
      {"TT BORDER=0", OutTarget::Html, none,
       [](auto& t) { return t.g.TableTags == "BORDER=0"; }},
      {"FU []", OutTarget::Html, none, [](auto& t) { return t.g.FootnotesEnabled == 1; }},
      {"FT ##", OutTarget::Html, none, [](auto& t) { return t.g.FootnoteRefText == "##"; }},
      {"SC LIST", OutTarget::Html, none,
       [](auto& t) { return t.g.SubtopicListOption == "LIST"; }},
      {"FS 30", OutTarget::Html, none, [](auto& t) { return t.g.FrameSplitPercent == 30; }},
      {"TI Title", OutTarget::Ipf, [](auto& t) { t.c.DocumentTitle = "Title"; },
       writes(":title.Title")},
      {"<>", OutTarget::Ipf, none, writes(":ctrldef.")},
      {"><", OutTarget::Ipf, none, writes(":ctrldef.")},
      {"ST #", OutTarget::Html, none, [](auto& t) { return t.c.KeywordMarkerChar == '#'; }},
      {"IC #", OutTarget::Html, none, [](auto& t) { return t.c.KeywordMarkerChar == '#'; }},
      {"IZ #", OutTarget::Html, none, [](auto& t) { return t.c.KeywordMarkerChar == '#'; }},
      {"IU", OutTarget::Html, none,
       [](auto& t) { return t.c.Keywords.IgnoreUpperCase == 1; }},
      {"AC", OutTarget::Html, none, quiet},
      {"SW word", OutTarget::Ipf, none, indexed},
      {"IN word", OutTarget::Ipf, none, indexed},
      {"SV first last", OutTarget::Ipf, none, indexed},
      {"IT first last", OutTarget::Ipf, none, indexed},
      {"IV first last", OutTarget::Ipf, none, indexed},
      {"RC MAIN", OutTarget::Ipf, none,
       [](auto& t) { return t.c.HelpTableList.size() == 1 && t.c.LastMainId == "MAIN"; }},
      {"ID NAME", OutTarget::Ipf,
       [](auto& t) {
         // The identifier file takes its name from the source: "*.h" becomes "quillo_dot_ids.h" in
         // the test folder. That is the file removed at the end of the test, so the two names have
         // to change together.
         t.c.MainSourceName = ::testing::TempDir() + "quillo_dot_ids.txt";
         t.c.IniSettings.PanelIdFileName = "*.h";
       },
       [](auto& t) { return t.c.PanelIdFileWritten == 1; }},
      {"ID NAME", OutTarget::Html, none,
       [](auto& t) { return t.c.PanelIdFileWritten == 0 && t.Out().empty(); }},
      {"BE", OutTarget::Ipf, [](auto& t) { t.c.TextFlowing = 0; },
       [](auto& t) { return t.c.TextFlowing == 1; }},
      {"FM ON", OutTarget::Ipf, [](auto& t) { t.c.TextFlowing = 0; },
       [](auto& t) { return t.c.TextFlowing == 1; }},
      {"BA", OutTarget::Ipf, none, [](auto& t) { return t.c.TextFlowing == 0; }},
      {"FM OFF", OutTarget::Ipf, none, [](auto& t) { return t.c.TextFlowing == 0; }},
      {"UL", OutTarget::Html, [](auto& t) { t.g.ListKind = 1; },
       [](auto& t) { return t.g.ListKind == 0; }},
      {"OL", OutTarget::Html, none, [](auto& t) { return t.g.ListKind == 1; }},
      {"SL", OutTarget::Html, none, [](auto& t) { return t.g.ListKind == 1; }},
      {"TC #", OutTarget::Html, none, [](auto& t) { return t.g.TableJoinChar == '#'; }},
      {"TC", OutTarget::Html, [](auto& t) { t.g.TableJoinChar = '#'; },
       [](auto& t) { return t.g.TableJoinChar == '+'; }},
      {"SP ON", OutTarget::Html, none, [](auto& t) { return t.c.HardSpaceAsBlank == 1; }},
      {"SP OFF", OutTarget::Html, [](auto& t) { t.c.HardSpaceAsBlank = 1; },
       [](auto& t) { return t.c.HardSpaceAsBlank == 0; }},
      {"SN B", OutTarget::Html, none, [](auto& t) { return t.c.NormalFont == 'B'; }},
      {"SF B", OutTarget::Html, none, [](auto& t) { return t.c.NormalFont == 'B'; }},
      {"SA B", OutTarget::Html, none, [](auto& t) { return t.c.AlternateFont == 'B'; }},
      {"AF B", OutTarget::Html, none, [](auto& t) { return t.c.AlternateFont == 'B'; }},
      {"HF /no/such/page.htm", OutTarget::Html, none,
       [](auto& t) {
         // The report of the missing file is itself the sign that the handler ran.
         return t.Errors() == Texts{"HTML file /no/such/page.htm not found."};
       }},
      {"BD C:\\BMP\\", OutTarget::Ipf, none,
       [](auto& t) { return t.g.DrawingArgument == "C:\\BMP\\"; }},
      {"GD C:\\BMP\\", OutTarget::Ipf, none,
       [](auto& t) { return t.g.DrawingArgument == "C:\\BMP\\"; }},
      {"BM mitte", OutTarget::Html, none, [](auto& t) { return t.g.GraphicAlign == 1; }},
      {"BT % pic", OutTarget::Html, none,
       [](auto& t) { return t.c.GraphicsIndex[Code('%')] != 0; }},
      {"HS 222222", OutTarget::Html, none, [](auto& t) { return t.g.HsLevels == "222222"; }},
      {":p.", OutTarget::Ipf, none, writes(":p.")},
      {"<br>", OutTarget::Html, none, writes("<br>")},
      {"WA hori 30", OutTarget::Ipf, none, [](auto& t) { return t.g.ExtraPageCount == 1; }},
      {"FA hori 30", OutTarget::Ipf, none, [](auto& t) { return t.g.ExtraPageCount == 1; }},
      {"EX other.inf", OutTarget::Ipf, none, [](auto& t) { return t.g.ExPending == 1; }},
      {"LOCAL", OutTarget::Ipf, [](auto& t) { t.c.LocalMode = 0; },
       [](auto& t) { return t.c.LocalMode == 1; }},
      {"URL", OutTarget::Html, none, [](auto& t) { return t.c.UrlMode == 1; }},
      {".. a comment", OutTarget::Html, none, quiet},
      {"1", OutTarget::Ipf, none, [](auto& t) { return t.c.InHeading == 1; }},
      {"12", OutTarget::Ipf, none, [](auto& t) { return t.g.CurrentHeadingLevel == 1; }},
      {"3", OutTarget::Ipf, none, [](auto& t) { return t.g.CurrentHeadingLevel == 3; }},
      {"TB", OutTarget::Html, none, quiet},
      {"HTML", OutTarget::Html, none, [](auto& t) { return t.g.RawHtmlMode == 1; }},
      {"IF html", OutTarget::Html, none, [](auto& t) { return t.c.InsideIf == 1; }},
      {"ELSE", OutTarget::Html,
       [](auto& t) {
         // ELSE needs an open IF; the condition starts true so that the command has to turn it
         // round.
         t.c.InsideIf = 1;
         t.c.ConditionTrue = 1;
       },
       [](auto& t) { return t.c.ConditionTrue == 0; }},
      {"END", OutTarget::Html, [](auto& t) { t.c.InsideIf = 1; },
       [](auto& t) { return t.c.InsideIf == 0; }},
      {"NR 5", OutTarget::Html, none, [](auto& t) { return t.c.PendingNr == 5; }},
      {"HD 5", OutTarget::Html, none, [](auto& t) { return t.c.PendingHd == 5; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    // A new run for each row, since commands such as IF or HTML leave modes behind that would
    // change how the next one is treated.
    auto run = std::make_unique<DotRun>();
    run->Use(k.target);
    k.before(*run);
    // Run as a job, so that a command that stops the job shows up as a different result, with the
    // errors as the explanation.
    EXPECT_EQ(RunAsJob(run->c, [&] { run->Command(k.line); }), kJobNormalEnd)
        << run->rep.AllErrors();
    EXPECT_TRUE(k.reached(*run)) << "output: " << run->Out();
    // Some checks would also hold if the command had done nothing, so the unknown-command warning
    // is ruled out separately for every row.
    for (const std::string& e : run->Errors())
      EXPECT_EQ(e.find("unknown dot command"), std::string::npos) << e;
  }
  // Clears away what the IPF row of ID wrote; a file that is not there does no harm, as the result
  // is ignored.
  std::remove((::testing::TempDir() + "quillo_dot_ids.h").c_str());
}

}  // namespace
