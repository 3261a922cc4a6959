// Running text: columns, tabs and long lines; line-drawing padding and
// markers; the footnote forms of every target, their errors and the footnote
// that is never ended; in-text graphics, the IPF highlight and the end of a
// link over several words.
#include "generator/running_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output.h"
#include "core/char_writers.h"
#include "parser/link_emitter.h"
#include "parser/scanner.h"
#include "tests/generator/output_run_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Bold's marker character in these tests.
constexpr char kBold = '\x83';
constexpr char kItalic = '\x82';

// Tests drive the column layer either directly with `Feed` or from a loaded source with
// `RunSource`. `c` and `g` live for a whole test, so a loop over cases resets by hand the columns,
// toggles and counters that the case before left behind.
struct RunningTextTest : OutputRunFixture {
  RunningTextTest() {
    // The twelve markers: alternate, italic, bold, ...
    c.MarkerString = "\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C";
    // The set is built from `MarkerString`, so the string has to be filled first. `kItalic` and
    // `kBold` are its second and third characters.
    BuildMarkerSet(c);
  }

  // Bypasses the reader, so the source position does not move; this suits input whose handling
  // needs no look at the characters that follow. The closing 0 ends the last word.
  void Feed(std::string_view text) {
    for (char ch : text) WriteBodyChar(c, ch);
    WriteBodyChar(c, 0);
  }

  // The main loop in small: every character of the source through the column
  // layer, then the end of the last word.
  void RunSource(std::string_view text) {
    Source(text);
    while (!AtSourceEnd(c)) {
      // Reader and end test are asked afresh on every round because writing a character can itself
      // read on: a footnote's begin marker may copy the whole note and leave the reader behind it.
      ReadSourceChar(c);
      WriteBodyChar(c, c.CurChar);
    }
    WriteBodyChar(c, 0);
  }

  // The markers stay in force for later runs of the same test, also after `Use` has switched the
  // target.
  void UseFootnotes() {
    g.FootnotesEnabled = 1;
    g.NoteBeginChar = '[';
    g.NoteEndChar = ']';
  }
};

// Tab stops lie every 8 columns: after "abc" the count is 3, five blanks bring it to 8 and "z"
// makes it 9. The output line breaks only at a blank beyond column 80; 79 characters and a blank
// reach 80 and stay on the line. After such a break the count is 2 although only "y" stands on the
// new line.
TEST_F(RunningTextTest, TabsLineEndsAndTheLongLineBreak) {
  const std::string eighty(80, 'x');
  const std::string seventyNine(79, 'x');
  struct Case {
    const char* name;
    // In the hard blank cases the literal is split behind `\x1C`, since "b" is a hex digit and
    // would otherwise become part of the escape.
    std::string input;
    Byte flowing;
    Byte wordStar;
    std::string expected;
    int column;  // `ColumnCount` afterwards
  } cases[] = {
      {"tab at column 3 fills columns 4 to 8", "abc\tz", 1, 0, "abc     z", 9},
      {"tab at column 8 writes eight blanks", "abcdefgh\tz", 1, 0, "abcdefgh        z", 17},
      {"tab at the line start", "\tz", 1, 0, "        z", 9},
      {"line end writes nothing and restarts the column", "ab\rcd", 1, 0, "abcd", 2},
      {"blank after column 80 ends the output line", eighty + " y", 1, 0,
       eighty + " \r\ny", 2},
      {"blank at column 80 does not", seventyNine + " y", 1, 0, seventyNine + " y", 81},
      {"no break while the text is not flowing", eighty + " y", 0, 0, eighty + " y", 82},
      {"WordStar hard blank becomes a blank", "a\x1C" "b", 1, 1, "a b", 3},
      {"the hard blank of other sources stays", "a\x1C" "b", 1, 0, "a\x1C" "b", 3},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ClearOutput();
    // A column left by the case before, such as 9, would shift the next tab stop and the line
    // break.
    g.ColumnCount = 0;
    c.TextFlowing = k.flowing;
    c.IniSettings.WordStarFormat = k.wordStar;
    Feed(k.input);
    EXPECT_EQ(Out(), k.expected);
    EXPECT_EQ(g.ColumnCount, k.column);
  }
}

// With the right edge at column 6, "ab" gets four blanks and the eight characters of "abcdefgh"
// get none. A marker takes one column in the source, so a blank takes its place outside the tag:
// a, blank, b, blank, c are five columns, and one blank of padding makes six. The tab case ends at
// column 9, beyond the edge, and is not padded.
TEST_F(RunningTextTest, LineDrawingPadsShortLinesAndKeepsMarkersOutOfTheColumns) {
  struct Case {
    const char* name;
    OutTarget target;
    std::string input;
    std::string expected;
  } cases[] = {
      {"short line padded to the right edge", OutTarget::Html, "ab\r", "ab    \r\n"},
      {"RTF ends a drawing line with \\line", OutTarget::WinHelp4, "ab\r", "ab    \\line\r\n"},
      {"long line is not padded", OutTarget::Html, "abcdefgh\r", "abcdefgh\r\n"},
      {"a blank outside each marker", OutTarget::Html,
       std::string("a") + kBold + "b" + kBold + "c\r", "a <B>b</B> c \r\n"},
      {"tab expands to blanks", OutTarget::Html, "a\tb\r", "a       b\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Use(k.target);
    ClearOutput();
    // A marker flips its toggle, so bold must be closed here for the first marker to open it.
    c.ToggleOpen.fill(0);
    c.LineDrawing = 1;
    c.TextFlowing = 0;
    g.ColumnCount = 0;
    g.DrawRightColumn = 6;
    Feed(k.input);
    EXPECT_EQ(Out(), k.expected);
    EXPECT_EQ(g.ColumnCount, 0);
  }
}

// The double character itself is never written: a blank holds its column in ordinary sources,
// while in WordStar sources the neighbours close up. The input has no line end, so no padding
// hides the difference.
TEST_F(RunningTextTest, LineDrawingDoubleCharacterTakesNoColumnOnlyInWordStar) {
  c.LineDrawing = 1;
  c.TextFlowing = 0;
  g.DrawDoubleChar = '=';
  Feed("a=b");
  EXPECT_EQ(Out(), "a b");
  ClearOutput();
  c.IniSettings.WordStarFormat = 1;
  Feed("a=b");
  EXPECT_EQ(Out(), "ab");
}

// The note's text takes one of three ways: into the separate notes output for HTML without script,
// inline for script, IPF and plain RTF, and into neither for Windows help, which only records
// where the text stands in the source.
TEST_F(RunningTextTest, FootnoteFormsOfEveryTarget) {
  struct Case {
    const char* name;
    OutTarget target;
    Byte script;
    Byte noFrames;
    std::string out;
    std::string notes;
  } cases[] = {
      {"HTML script footnote", OutTarget::Html, 1, 0,
       "ab <A HREF=\r\nJavaScript:hhctrl.TextPopup(\"cd\",\"Arial,9\",9,9,-1,-1)>**</a>  ef", ""},
      {"HTML without frames", OutTarget::Html, 0, 1,
       "ab <a href =\"notes.html#ft1\">[1]</a>  ef", "<a name=\"ft1\">1) cd</a><p>\r\n"},
      {"HTML with frames", OutTarget::Html, 0, 0,
       "ab <a href=\"n003n.html#ft1\" target=\"grFoot3\">**</a>  ef",
       "<a name=\"ft1\">cd</a><p>\r\n"},
      {"IPF", OutTarget::Ipf, 0, 0,
       "ab \r\n:link refid=fn1 reftype=fn.*:elink.\r\n:fn id=fn1.:p.\r\ncd\r\n:efn.\r\n ef", ""},
      {"plain RTF", OutTarget::RtfText, 0, 0,
       "ab {\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain cd}} ef", ""},
      {"Windows help", OutTarget::WinHelp4, 0, 0, "ab {\\cf1\\ul **}{\\v fn1} ef", ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Use(k.target);
    ClearOutput();
    UseFootnotes();
    g.FootnoteCounter = 0;
    // Emptied at the start of a case and not at its end, because the checks after the loop read
    // the entry of the last one. The Windows help case therefore has to stay last in the table.
    g.FootnoteList.clear();
    c.IniSettings.ScriptFootnotes = k.script;
    c.NoFramesMode = k.noFrames;
    // The page number shows up in the frame form: page 3 gives the file n003n.html and the frame
    // grFoot3. The form without frames uses notes.html for any page.
    c.CurrentPage = 3;
    RunSource("ab [cd] ef");
    EXPECT_EQ(Out(), k.out);
    EXPECT_EQ(Notes(), k.notes);
    EXPECT_TRUE(rep.errorList.empty());
    EXPECT_EQ(g.InsideFootnote, 0);
    EXPECT_EQ(c.InTextPopupCall, 0);
    EXPECT_EQ(g.FootnoteCounter, 1);
  }
  // Windows help keeps the footnote's text position for its popup topic: just
  // behind the begin marker.
  ASSERT_EQ(g.FootnoteList.size(), 1u);
  // In "ab [cd] ef" the begin marker has index 3, so the text starts at 4.
  EXPECT_EQ(g.FootnoteList[0].SourcePos, 4u);
  EXPECT_EQ(g.FootnoteList[0].Number, 1);
  // A note closed by its own end marker leaves the end position at 0; `CloseUnendedFootnote` fills
  // it in for a note that was never ended.
  EXPECT_EQ(g.FootnoteList[0].EndPos, 0u);
}

// A reference text that is a graphic's character gives the picture in place of the two asterisks.
// The note "[]" is empty and still gets its number and its link.
TEST_F(RunningTextTest, FootnoteReferenceGraphicReplacesTheText) {
  c.GraphicsTable = {"", "note.gif"};
  // '%' points to entry 1 of the table; entry 0 is left empty.
  c.GraphicsIndex[Code('%')] = 1;
  struct Case {
    const char* name;
    OutTarget target;
    std::string out;
  } cases[] = {
      {"HTML with frames", OutTarget::Html,
       "<a href=\"n000n.html#ft1\" target=\"grFoot0\"><IMG SRC=\"note.gif\" ALT=\"*\" "
       "BORDER=0></a> "},
      {"IPF", OutTarget::Ipf,
       "\r\n:artwork runin name='note.gif'.\r\n:artlink.\r\n:link refid=fn1 reftype=fn."
       ":eartlink.\r\n:fn id=fn1.:p.\r\n\r\n:efn.\r\n"},
      {"Windows help", OutTarget::WinHelp4, "{\\ul \\{bmc note.gif\\}}{\\v fn1}"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Use(k.target);
    ClearOutput();
    UseFootnotes();
    g.FootnoteCounter = 0;
    c.CurrentPage = 0;
    g.FootnoteRefText = "%";
    RunSource("[]");
    EXPECT_EQ(Out(), k.out);
  }
}

TEST_F(RunningTextTest, FootnotesAreNumberedThroughTheRun) {
  c.NoFramesMode = 1;
  UseFootnotes();
  RunSource("[a][b][c]");
  EXPECT_EQ(Out(),
            "<a href =\"notes.html#ft1\">[1]</a> <a href =\"notes.html#ft2\">[2]</a> "
            "<a href =\"notes.html#ft3\">[3]</a> ");
  EXPECT_EQ(Notes(),
            "<a name=\"ft1\">1) a</a><p>\r\n<a name=\"ft2\">2) b</a><p>\r\n"
            "<a name=\"ft3\">3) c</a><p>\r\n");
}

// The line end inside the note becomes a break, while the three blanks before the end marker are
// dropped. The text behind the marker goes on in the main output.
TEST_F(RunningTextTest, FootnotePageLineEndsAndBlanksBeforeTheEndMarker) {
  c.NoFramesMode = 1;
  UseFootnotes();
  RunSource("[ab\r\n   ]x");
  EXPECT_EQ(Notes(), "<a name=\"ft1\">1) ab<br>\r\n</a><p>\r\n");
  EXPECT_EQ(Out(), "<a href =\"notes.html#ft1\">[1]</a> x");
  EXPECT_TRUE(rep.errorList.empty());
}

// Without frames the begin marker copies the note in one go, so the inner marker is reported and
// kept as text and there is one footnote. In IPF the characters pass one by one and the inner
// marker starts a footnote of its own.
TEST_F(RunningTextTest, BeginMarkerInsideAFootnoteIsReported) {
  UseFootnotes();
  c.NoFramesMode = 1;
  RunSource("[a[b]");
  EXPECT_EQ(Notes(), "<a name=\"ft1\">1) a[b</a><p>\r\n");
  EXPECT_EQ(Errors(), (Texts{"Footnote end marker missing"}));

  // The counter is not reset, so the next two footnotes are fn2 and fn3.
  Use(OutTarget::Ipf);
  ClearOutput();
  RunSource("[a[b]]");
  // The second footnote is written all the same; the last end marker closes
  // nothing and writes nothing.
  EXPECT_EQ(Errors(), (Texts{"Footnote end marker missing", "Footnote begin marker missing"}));
  EXPECT_EQ(Out(),
            "\r\n:link refid=fn2 reftype=fn.*:elink.\r\n:fn id=fn2.:p.\r\na\r\n"
            ":link refid=fn3 reftype=fn.*:elink.\r\n:fn id=fn3.:p.\r\nb\r\n:efn.\r\n");
}

TEST_F(RunningTextTest, StrayEndMarkerIsReportedAndWritesNothing) {
  const OutTarget targets[] = {OutTarget::Html,     OutTarget::Ipf,      OutTarget::RtfText,
                               OutTarget::WinHelp4, OutTarget::WinHelp3, OutTarget::HtmlHelp};
  for (const OutTarget t : targets) {
    // The script setting is also switched on for targets that have no script footnotes; the result
    // has to be the same.
    for (const Byte script : {0, 1}) {
      SCOPED_TRACE(std::string(TargetName(t)) + (script ? " script" : ""));
      Use(t);
      ClearOutput();
      UseFootnotes();
      c.IniSettings.ScriptFootnotes = script;
      RunSource("ab] cd");
      EXPECT_EQ(Out(), "ab cd");
      EXPECT_EQ(Errors(), (Texts{"Footnote begin marker missing"}));
    }
  }
}

// Reports come in the order of the toggles, italic before bold, and not in the order in which they
// were opened. A report leaves the toggle open, so bold is reported again at the next footnote.
TEST_F(RunningTextTest, OpenTogglesAtAFootnoteAreReportedOncePerToggle) {
  Use(OutTarget::RtfText);
  UseFootnotes();
  c.ToggleOpen[kToggleBold] = 1;
  RunSource("[a]");
  EXPECT_EQ(Errors(), (Texts{"bold toggle on when using footnote"}));
  ClearOutput();
  c.ToggleOpen[kToggleItalic] = 1;
  RunSource("[a]");
  EXPECT_EQ(Errors(), (Texts{"italic toggle on when using footnote",
                                    "bold toggle on when using footnote"}));
  ClearOutput();
  c.IniSettings.Language = 1;
  c.ToggleOpen[kToggleItalic] = 0;
  RunSource("[a]");
  EXPECT_EQ(Errors(), (Texts{"fett (bold) Umschalter (Toggle) vor Fu\xE1note noch ein"}));
}

TEST_F(RunningTextTest, UnendedFootnoteOnTheFootnotePageStopsAtTheNextHeading) {
  c.NoFramesMode = 1;
  UseFootnotes();
  Source("a [note\r\nmore\r\n.1\r\nHead\r\n");
  // Up to the begin marker, which copies the footnote.
  for (bool begun = false; !begun;) {
    ReadSourceChar(c);
    // Tested before the call: writing the begin marker reads through the note and changes
    // `CurChar`.
    begun = c.CurChar == '[';
    WriteBodyChar(c, c.CurChar);
  }
  EXPECT_EQ(Notes(), "<a name=\"ft1\">1) note<br>\r\nmore</a><p>\r\n");
  EXPECT_EQ(Errors(), (Texts{"Footnote end marker missing"}));
  // The reader stands at the line end before the heading command.
  EXPECT_EQ(c.CurChar, '\r');
  // The source has a line feed in between; the reader takes the pair of carriage return and line
  // feed as one line end.
  EXPECT_EQ(PeekChar(c), '.');
}

TEST_F(RunningTextTest, UnendedFootnoteOnTheFootnotePageAtTheSourceEnd) {
  c.NoFramesMode = 1;
  UseFootnotes();
  RunSource("a [note");
  EXPECT_EQ(Notes(), "<a name=\"ft1\">1) note</a><p>\r\n");
  EXPECT_EQ(Errors(), (Texts{"Footnote end marker missing"}));
}

// These targets write the note as its characters arrive, so at a heading it is still open and has
// to be closed from outside. The closing text is whatever the target's begin form left open, for
// script footnotes the rest of the popup call.
TEST_F(RunningTextTest, UnendedFootnoteIsClosedForItsTarget) {
  struct Case {
    const char* name;
    OutTarget target;
    Byte script;
    std::string closing;
  } cases[] = {
      {"IPF", OutTarget::Ipf, 0, "\r\n:efn.\r\n"},
      {"plain RTF", OutTarget::RtfText, 0, "}}"},
      {"Windows help", OutTarget::WinHelp4, 0, ""},
      {"HTML script", OutTarget::Html, 1, "\",\"Arial,9\",9,9,-1,-1)>**</a> "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Use(k.target);
    c.IniSettings.ScriptFootnotes = k.script;
    UseFootnotes();
    g.FootnoteList.clear();
    Source("a [note\r\n.1\r\nHead\r\n");
    // Up to the end of the heading command's line, where the command runs.
    int lineEnds = 0;
    // A line end is counted before the test, so writing stops ahead of the first one, and the
    // reader goes on over the ".1" line alone.
    while (!AtSourceEnd(c) && lineEnds < 2) {
      ReadSourceChar(c);
      if (c.CurChar == '\r') ++lineEnds;
      if (lineEnds == 0) WriteBodyChar(c, c.CurChar);
    }
    ClearOutput();
    ASSERT_EQ(g.InsideFootnote, 1);
    CloseUnendedFootnote(c);
    EXPECT_EQ(Out(), k.closing);
    EXPECT_EQ(Errors(), (Texts{"Footnote end marker missing"}));
    EXPECT_EQ(g.InsideFootnote, 0);
    EXPECT_EQ(c.InTextPopupCall, 0);
    if (k.target == OutTarget::WinHelp4) {
      // The popup topic's text stops before the heading line.
      ASSERT_EQ(g.FootnoteList.size(), 1u);
      EXPECT_EQ(g.FootnoteList[0].SourcePos, 3u);
      // "a [note" takes indexes 0 to 6 and its line end 7 and 8. The end is set back to 9 although
      // the reader has already passed the heading command.
      EXPECT_EQ(g.FootnoteList[0].EndPos, 9u);
      EXPECT_EQ(c.SourceBuffer.Bytes[9], '.');
    }
    // Nothing more to close.
    ClearOutput();
    CloseUnendedFootnote(c);
    EXPECT_EQ(Out(), "");
    EXPECT_TRUE(rep.errorList.empty());
  }
}

// The graphic's character ends the word, so "ab" is out before the picture; the character itself
// is not written.
TEST_F(RunningTextTest, InTextGraphicEndsTheWordAndWritesThePicture) {
  c.GraphicsTable = {"", "pic.gif"};
  c.GraphicsIndex[Code('%')] = 1;
  Feed("ab%cd");
  EXPECT_EQ(Out(), "ab\r\n<img align=bottom src=\"pic.gif\">\r\ncd");
}

// Markers only note a change, and the next visible character writes the sum of them. Bold and
// italic together thus give one hp3 tag instead of two nested ones, and "c" writes the single end
// tag and clears the note.
TEST_F(RunningTextTest, IpfHighlightIsWrittenBeforeTheNextVisibleCharacter) {
  Use(OutTarget::Ipf);
  Feed(std::string("a") + kBold + kItalic + "b" + kItalic + kBold + "c");
  EXPECT_EQ(Out(), "a:hp3.b:ehp3.c");
  EXPECT_EQ(c.TogglesChanged, 0);
}

TEST_F(RunningTextTest, CloseLinkSpanWritesTheTargetsLinkEnd) {
  struct Case {
    OutTarget target;
    std::string closing;
  } cases[] = {
      {OutTarget::Html, "</a>"},
      {OutTarget::Ipf, ":elink."},
      {OutTarget::WinHelp4, "}{\\v h7}"},
      {OutTarget::RtfText, "}{\\v h7}"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(TargetName(k.target));
    Use(k.target);
    ClearOutput();
    Source("one two three");
    c.RtfLinkEnd = "}{\\v h7}";
    c.SourceBuffer.ReadPos = 5;
    // The link ends once the read position has reached this one: at 5 nothing happens, at 7 the
    // end is written. Position 0 then stands for no open link, so the third call writes nothing
    // although 7 lies beyond it.
    g.LinkEndPos = 7;
    CloseLinkSpan(c);
    EXPECT_EQ(Out(), "") << "the end lies ahead";
    EXPECT_EQ(g.LinkEndPos, 7u);
    c.SourceBuffer.ReadPos = 7;
    CloseLinkSpan(c);
    EXPECT_EQ(Out(), k.closing);
    EXPECT_EQ(g.LinkEndPos, 0u);
    CloseLinkSpan(c);
    EXPECT_EQ(Out(), k.closing) << "closed once";
  }
}

// Checks the last of the twelve as well as one in the middle. The 0 that ends a word must not be
// taken for a marker.
TEST_F(RunningTextTest, IsPlainCharKnowsTheTwelveMarkers) {
  EXPECT_FALSE(IsPlainChar(c, kBold));
  EXPECT_FALSE(IsPlainChar(c, '\x8C'));
  EXPECT_TRUE(IsPlainChar(c, 'a'));
  EXPECT_TRUE(IsPlainChar(c, 0));
}

}  // namespace
