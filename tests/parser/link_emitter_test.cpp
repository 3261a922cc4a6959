/*
 * Feeds short in-memory sources through the link emitter and compares the markup it writes for
 * HTML, IPF, Windows Help and RTF, character by character in nearly all cases. Chapter tests run
 * the prescan to collect headings and keywords, place the output in a chapter and then read the
 * text through the emitter; the others load a source directly and store external keywords by hand
 * or rely on addresses typed in the text. The state lives in the core and run objects, so a case
 * that must start clean builds its own fixture. A chapter can be entered after the prescan, not
 * before, because entering it looks up the heading nodes.
 */
#include "parser/link_emitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "parser/keyword_table.h"
#include "parser/link_pass.h"
#include "parser/scanner.h"
#include "tests/support/sources.h"
#include "tests/support/targets.h"
#include "tests/support/test_core.h"

namespace {

using Lines = std::vector<std::string>;

// Supplies a core set up for one output target plus the steps of a run in miniature. Output, link
// counters, keywords and the linked-once list carry over from one call to the next on the same
// fixture.
struct Fixture : TestRun {
  explicit Fixture(OutTarget target) {
    BuildWordCharTable(c);
    // This is the mark in front of Editor in the two-chapter source; it is set before
    // InitKeywordMarkerChar runs at the end of the constructor.
    c.IniSettings.IndexChar = '#';
    c.IniSettings.NewFileLevel = 1;
    c.IniSettings.CreateIndex = 1;
    c.IniSettings.PanelIdFileName = "*.PAN";
    // The frame name and the extension below turn up in the expected HTML, as in n000.htm and
    // target="main"; changing either breaks those strings.
    c.IniSettings.DefaultFrame = "main";
    c.HtmlExtension = ".htm";
    // With this ending, Editors is found through the keyword Editor, so no entry of its own is
    // needed for the plural.
    c.WordEndings[0] = "s";
    UseTarget(c, target);
    // The output stays in memory, so tests can read it back through Contents().
    c.OutFile.CreateInMemory();
    InitKeywordMarkerChar(c);
  }

  // Replaces the source text alone. Keywords, headings and output written so far stay as they are,
  // so a line loaded after a prescan is still matched against the earlier keywords.
  void Load(const Lines& lines) {
    c.SourceBuffer.Bytes = CrLfLines(lines);
    c.SourceLoaded = 1;
  }

  // The heading pass and the link pass over the source.
  void Prescan(const Lines& lines) {
    Load(lines);
    // A failed ASSERT_EQ leaves this helper but not the test that called it, so the test goes on
    // and its own checks report further failures.
    ASSERT_EQ(RunAsJob(c,
                       [&] {
                         ResetPrescanState(c);
                         ResetLinkEmitterState(c);
                         c.DocumentTitle = "(undefined title)";
                         c.Prescan = 1;
                         // The headings come first: the next line sizes a table from
                         // g.LastHeadingIndex, and the link pass runs with that table in place.
                         IndexHeadings(c);
                         c.HeadingKeywords.assign(std::size_t{g.LastHeadingIndex} + 2, nullptr);
                         PrescanSource(c);
                         c.Prescan = 0;
                       }),
              kJobNormalEnd);
  }

  // The output pass stands in heading `number` (level 1).
  void EnterHeading(std::uint16_t number) {
    // Heading numbers count from 1 and the nodes from 0, so heading 2 is element 1. A number of 0
    // wraps round to a huge unsigned index, which at() refuses.
    HeadingNode* node = c.HeadingNodes.at(number - 1u).get();
    c.HeadingCounter = number;
    c.CurrentPage = node->Page;
    c.CurrentLevel = 1;
    c.LevelCursor[1] = node;
    // Entering a heading, even the same one again, allows every keyword one more link. The
    // frame-split test depends on this to get a second link to Editor without LinkAlways.
    ClearLinkedOnceList(c);
  }

  // The link of several words ends: what the running-text writer does there.
  void CloseSpan() {
    // Windows Help needs more than a closing tag: the hidden target follows the visible words, as
    // in }{\v h1}. That text is kept in c.RtfLinkEnd until the last word is out.
    if (c.TargetFlags.TargetHtml)
      c.OutFile.Write("</a>");
    else if (c.TargetFlags.TargetIpf)
      c.OutFile.Write(":elink.");
    else
      c.OutFile.Write(c.RtfLinkEnd);
    // Zero means that no span is open; Emit tests for it before it compares positions.
    g.LinkEndPos = 0;
  }

  // Sends the source from the line `first` up to the line `last` (exclusive;
  // empty: to the end) through the emitter the way the output pass reads it.
  // A line end ends the word and is shown as "\n"; a paragraph boundary
  // clears the linked-once list when the settings ask for it.
  std::string Emit(std::string_view first, std::string_view last = {}) {
    const std::string& bytes = c.SourceBuffer.Bytes;
    // The line end is part of the search, so `first` must reach up to the end of a line. "Ein
    // Hypertext" therefore skips "Ein Hypertext, System hier." and finds the shorter line after
    // it.
    const std::size_t from = bytes.find(std::string(first) + "\r\n");
    // If `last` is not found, the limit becomes npos and reading runs to the end of the source.
    const std::size_t to = last.empty() ? bytes.size() : bytes.find(std::string(last) + "\r\n");
    // EXPECT_NE rather than ASSERT_NE, because the fatal form cannot be used in a function that
    // returns a value.
    EXPECT_NE(from, std::string::npos) << first;
    // Remembers how much was written before, so a second call on the same fixture returns its own
    // text without the earlier output.
    const std::size_t start = c.OutFile.Contents().size();
    SetReadPos(c, from);
    // Reading starts as if a line had just ended, so the first character is treated as the
    // beginning of a line.
    c.CurChar = '\r';
    c.PrevChar = 0;
    c.BlankLineRun = 0;
    while (!AtSourceEnd(c) && c.SourceBuffer.ReadPos < to) {
      ReadSourceChar(c);
      // The check sits between reading and emitting, so the end of the link lands in front of the
      // character just read: in "Hypertext, System hier." it comes before the blank that follows
      // System.
      if (g.LinkEndPos != 0 && c.SourceBuffer.ReadPos == g.LinkEndPos) CloseSpan();
      if (c.CurChar == '\r') {
        // The 0 has to come before the newline, so that a word still held back is written on its
        // own line: Hypertext at a line end gives its link, then </a>, then the newline.
        EmitTextChar(c, 0);
        c.OutFile.Put('\n');
        continue;
      }
      if (c.PrevChar == '\r') {
        // Two line ends in a row make a blank line. In the "para" cases the N of "Noch" comes
        // after "Editors." and an empty line, so the list is cleared there and Editor is linked a
        // second time.
        if (c.BlankLineRun >= 2 && c.IniSettings.NoLinksInParagraph && !c.TargetFlags.TargetRtfText)
          ClearLinkedOnceList(c);
        // Reset at the first character of a line, so line ends from separate places in the text do
        // not add up to a blank line.
        c.BlankLineRun = 0;
      }
      EmitTextChar(c, c.CurChar);
    }
    EmitTextChar(c, 0);
    return c.OutFile.Contents().substr(start);
  }

  // One line of running text on its own, in chapter 1 of a fresh source.
  std::string EmitLine(const std::string& line) {
    Load({line});
    return Emit(line);
  }

  // Stores a keyword of an external section (a program, help file or address).
  KeywordEntry* StoreExternal(const std::string& word, const std::string& target, Byte url,
                              const std::string& contextId = "", std::uint16_t panel = 0) {
    // StoreKeywordEntry is not passed the target, so the mode flags and the current target,
    // context and panel must be in place before the call.
    c.ExternalMode = 1;
    c.LocalMode = 0;
    c.UrlMode = url;
    // The target is a shared pointer and stays current after this method returns. A keyword stored
    // next in external mode thus belongs to the same section, which the link-list test uses for
    // Erde.
    c.CurrentExternalTarget = std::make_shared<const std::string>(target);
    c.CurrentContextId = contextId;
    c.CurrentPanelNumber = panel;
    KeywordEntry* e = StoreKeywordEntry(c, word, 0, 0, 1);
    // Back to local mode, so keywords stored later are not taken for external ones. Target,
    // context id and panel number are left as they were set.
    c.ExternalMode = 0;
    c.LocalMode = 1;
    c.UrlMode = 0;
    return e;
  }
};

// --- a keyword of chapter 1 used in chapter 2 -------------------------------------

const Lines kTwoChapters = {
    ".1",
    "Kapitel eins",
    "",
    "Hier steht der #Editor als Stichwort.",
    "",
    ".1",
    "Kapitel zwei",
    "",
    "Der Editor und die Editors.",
    "",
    "Noch ein Editor.",
};

struct ChapterCase {
  OutTarget target;
  std::string setting;  // "no more links in"
  std::string expected;
};

TEST(LinkEmitter, KeywordOfChapterOneLinkedInChapterTwo) {
  // Chapter one is heading 1 on the first page, which gives n000.htm and hd1 here, res=1 in IPF
  // and h1 in Windows Help.
  const std::string html = "<a href=\"n000.htm#hd1\" target=\"main\">Editor</a>";
  // In IPF a full stop in running text is written as &per. because a plain one ends a tag; the
  // stop after res=1 is such a tag end.
  const std::string ipf = ":link reftype=hd res=1.Editor:elink.";
  const std::string winhelp = "{\\cf1\\uldb Editor}{\\v h1}";
  const std::vector<ChapterCase> cases = {
      // once per chapter
      {OutTarget::Html, "chapter", "Der " + html + " und die Editors.\n\nNoch ein Editor.\n"},
      {OutTarget::Ipf, "chapter", "Der " + ipf + " und die Editors&per.\n\nNoch ein Editor&per.\n"},
      {OutTarget::WinHelp4, "chapter", "Der " + winhelp + " und die Editors.\n\nNoch ein Editor.\n"},
      {OutTarget::RtfText, "chapter", "Der Editor und die Editors.\n\nNoch ein Editor.\n"},
      // once per paragraph and list line
      {OutTarget::Html, "para", "Der " + html + " und die Editors.\n\nNoch ein " + html + ".\n"},
      {OutTarget::Ipf, "para",
       "Der " + ipf + " und die Editors&per.\n\nNoch ein " + ipf + "&per.\n"},
      {OutTarget::WinHelp3, "para", "Der " + winhelp + " und die Editors.\n\nNoch ein " + winhelp + ".\n"},
      {OutTarget::RtfText, "para", "Der Editor und die Editors.\n\nNoch ein Editor.\n"},
      // at every occurrence; the plural through the word endings
      {OutTarget::Html, "always",
       "Der " + html + " und die <a href=\"n000.htm#hd1\" target=\"main\">Editors</a>.\n\nNoch ein " +
           html + ".\n"},
      {OutTarget::Ipf, "no",
       "Der " + ipf + " und die :link reftype=hd res=1.Editors:elink.&per.\n\nNoch ein " + ipf +
           "&per.\n"},
      {OutTarget::WinHelp4, "always",
       "Der " + winhelp + " und die {\\cf1\\uldb Editors}{\\v h1}.\n\nNoch ein " + winhelp + ".\n"},
      {OutTarget::RtfText, "always", "Der Editor und die Editors.\n\nNoch ein Editor.\n"},
  };
  for (const ChapterCase& k : cases) {
    Fixture f(k.target);
    // "para" sets this flag, "no" and "always" both set the next one, and "chapter" leaves both
    // off, which means one link per chapter.
    f.c.IniSettings.NoLinksInParagraph = k.setting == "para";
    f.c.IniSettings.LinkAlways = k.setting == "no" || k.setting == "always";
    f.Prescan(kTwoChapters);
    // Just the marked word in chapter one becomes a keyword. The unmarked uses in chapter two are
    // found by looking that entry up.
    ASSERT_EQ(f.c.Keywords.Entries.size(), 1u);
    f.EnterHeading(2);
    EXPECT_EQ(f.Emit("Der Editor und die Editors."), k.expected) << TargetName(k.target) << " " << k.setting;
    // The text has three places to link: Editor, Editors and the later Editor. One link per
    // chapter leaves the first, one per paragraph the first and third, and LinkAlways all three;
    // plain RTF gets none.
    const int links = k.target == OutTarget::RtfText ? 0
                      : k.setting == "chapter"   ? 1
                      : k.setting == "para"      ? 2
                                                 : 3;
    EXPECT_EQ(f.c.InternalLinkCount, links) << TargetName(k.target) << " " << k.setting;
    EXPECT_EQ(f.c.ExternalLinkCount, 0);
  }
}

TEST(LinkEmitter, KeywordIsNotLinkedInItsOwnChapter) {
  for (OutTarget t : {OutTarget::Html, OutTarget::Ipf, OutTarget::WinHelp4}) {
    Fixture f(t);
    f.Prescan(kTwoChapters);
    // Takes the once-per-chapter rule out of play, so the missing link can be put down to the
    // keyword's own chapter.
    f.c.IniSettings.LinkAlways = 1;
    // The text comes from the lines of chapter two, but the output stands in heading 1, and it is
    // the current heading that is compared with the keyword's target.
    f.EnterHeading(1);
    EXPECT_EQ(f.Emit("Der Editor und die Editors."),
              t == OutTarget::Ipf ? "Der Editor und die Editors&per.\n\nNoch ein Editor&per.\n"
                               : "Der Editor und die Editors.\n\nNoch ein Editor.\n")
        << TargetName(t);
    EXPECT_EQ(f.c.InternalLinkCount, 0);
  }
}

TEST(LinkEmitter, KeywordBeforeTheFirstHeadingLinksNowhere) {
  for (OutTarget t : {OutTarget::Html, OutTarget::Ipf, OutTarget::WinHelp4}) {
    Fixture f(t);
    f.Prescan({".IT Vorwort", ".1 Kapitel", "Das Vorwort hier."});
    ASSERT_EQ(f.c.Keywords.Entries.size(), 1u);
    ASSERT_EQ(f.c.Keywords.Entries[0].Target, 0);
    // Automatic linking is not switched off for this entry, so target 0, meaning no heading, is
    // what holds the link back.
    ASSERT_EQ(f.c.Keywords.Entries[0].NoAutoLink, 0);
    f.EnterHeading(1);
    const std::string out = f.Emit("Das Vorwort hier.");
    EXPECT_EQ(out, t == OutTarget::Ipf ? "Das Vorwort hier&per.\n" : "Das Vorwort hier.\n") << TargetName(t);
  }
}

TEST(LinkEmitter, LinkToAPageInAFrameSplitNamesItsFrame) {
  Fixture f(OutTarget::Html);
  f.Prescan(kTwoChapters);
  KeywordEntry& e = f.c.Keywords.Entries[0];
  // The keyword's page and the active frame group are both 3, and the frame comes out one higher,
  // as group4.
  e.SplitPage = 3;
  f.EnterHeading(2);
  f.c.SplitActive = 1;
  f.c.SplitFrameGroup = 3;
  EXPECT_EQ(f.Emit("Noch ein Editor."),
            "Noch ein <a href=\"n000.htm#hd1\" target=\"group4\">Editor</a>.\n");
  // The keyword of the split's main chapter has no anchor and the default frame.
  f.EnterHeading(2);
  // The split stays active and the page number stays 3, so this flag alone accounts for the lost
  // anchor and the return to frame main.
  e.SplitFlag = 1;
  EXPECT_EQ(f.Emit("Noch ein Editor."),
            "Noch ein <a href=\"n000.htm\" target=\"main\">Editor</a>.\n");
}

TEST(LinkEmitter, StatusTextsOfALinkToAnotherPage) {
  Fixture f(OutTarget::Html);
  // The three numbers are the places of DOCTITLE, HEADING and FILENAME in the text, counted from
  // 1, with 0 for a word that is absent. HEADING stands at 1 here; in the next template FILENAME
  // stands at 2, behind the quote.
  f.c.IniSettings.StatusbarMouseover = {0, 1, 0, "HEADING"};
  f.c.IniSettings.StatusbarDefault = {0, 0, 2, "'FILENAME'"};
  f.c.StatusText = "n001.htm";
  f.Prescan(kTwoChapters);
  f.EnterHeading(2);
  // The mouse-over text is the heading of the linked chapter, "Kapitel eins", not that of the
  // chapter being written.
  EXPECT_EQ(f.Emit("Noch ein Editor."),
            "Noch ein <a href=\"n000.htm#hd1\" target=\"main\""
            " onMouseOver='window.status=\"Kapitel eins\";return true;'"
            " onMouseOut='window.status=\"n001.htm\";return true;'>Editor</a>.\n");
  EXPECT_EQ(f.c.InJavaScriptString, 0);
}

// --- keywords of several words ------------------------------------------------------

TEST(LinkEmitter, KeywordOfSeveralWords) {
  const Lines source = {
      ".1",
      "Kapitel eins",
      ".IN Hypertext System",
      ".IN Hypertext",
      "Text.",
      "",
      ".1",
      "Kapitel zwei",
      "",
      "Ein Hypertext, System hier.",
      "Ein Hypertext",
      "System dort.",
  };
  Fixture f(OutTarget::Html);
  f.c.IniSettings.LinkAlways = 1;
  f.Prescan(source);
  // The longer keyword and its first word are both stored, so the emitter has to look ahead and
  // prefer the longer one where it fits. The comma between the words does not prevent the match
  // and stays inside the link.
  ASSERT_EQ(f.c.Keywords.Entries.size(), 2u);
  f.EnterHeading(2);
  // The link runs over both words, up to the character after the second.
  EXPECT_EQ(f.Emit("Ein Hypertext, System hier.", "Ein Hypertext"),
            "Ein <a href=\"n000.htm#hd1\" target=\"main\">Hypertext, System</a> hier.\n");
  // A line end between the words: the first word alone is a keyword too.
  EXPECT_EQ(f.Emit("Ein Hypertext"),
            "Ein <a href=\"n000.htm#hd1\" target=\"main\">Hypertext</a>\nSystem dort.\n");
  // A link over two words counts once, so the two Emit calls give one link each.
  EXPECT_EQ(f.c.InternalLinkCount, 2);

  // For RTF the end of the link waits for the span's end.
  Fixture w(OutTarget::WinHelp4);
  w.c.IniSettings.LinkAlways = 1;
  w.Prescan(source);
  w.EnterHeading(2);
  // CloseSpan writes the closing part here. Written any earlier, {\v h1} would end up between
  // Hypertext and System.
  EXPECT_EQ(w.Emit("Ein Hypertext, System hier.", "Ein Hypertext"),
            "Ein {\\cf1\\uldb Hypertext, System}{\\v h1} hier.\n");
}

// --- marked expressions, fonts, footnotes, headings ---------------------------------

TEST(LinkEmitter, MarkedExpressionsStayVisibleWithoutTheirMarks) {
  struct Case {
    std::string line;
    std::string expected;
  };
  // A mark followed by a colon opens an expression of several words, which runs to the next
  // semicolon or colon; that sign is dropped as well. A bare mark covers one word, and a second
  // mark right behind it vanishes too.
  const std::vector<Case> cases = {
      {"Ein #Wort zwei.", "Ein Wort zwei.\n"},
      {"Ein #:zwei Worte; weiter.", "Ein zwei Worte weiter.\n"},
      {"Ein #:zwei Worte: weiter.", "Ein zwei Worte weiter.\n"},
      {"Ein #Wort#Anhang.", "Ein WortAnhang.\n"},
  };
  for (const Case& k : cases) {
    Fixture f(OutTarget::Html);
    EXPECT_EQ(f.EmitLine(k.line), k.expected) << k.line;
    // Nothing may stay open or held back once the line is finished, or it would carry over into
    // the text that follows.
    EXPECT_EQ(f.c.InsideMarkedKeyword, 0) << k.line;
    EXPECT_TRUE(f.c.MarkedText.empty()) << k.line;
  }
}

TEST(LinkEmitter, NoLinksInOmitlinksFontsFootnotesAndHeadings) {
  for (int where = 0; where < 3; ++where) {
    Fixture f(OutTarget::Html);
    // Every keyword may link at every place, so a missing link comes from the flag set below and
    // not from the once-per-chapter rule.
    f.c.IniSettings.LinkAlways = 1;
    f.Prescan(kTwoChapters);
    f.EnterHeading(2);
    if (where == 0) f.c.OmitLinksNow = 1;
    if (where == 1) f.g.InsideFootnote = 1;
    if (where == 2) f.c.InHeading = 1;
    EXPECT_EQ(f.Emit("Noch ein Editor."), "Noch ein Editor.\n") << where;
    // Leaves typed addresses as the one possible source of links, while the flag set above still
    // applies.
    ClearKeywordTable(f.c);
    EXPECT_EQ(f.EmitLine("Siehe http://www.q.de/ dort"), "Siehe http://www.q.de/ dort\n") << where;
  }
}

// --- addresses typed in the text ------------------------------------------------------

struct AddressCase {
  std::string line;
  OutTarget target;
  std::string expected;
};

// An address runs to the next blank and keeps a final full stop, but a closing bracket stays
// outside. The scheme must be in lower case, ftp needs its slashes, and mailto needs text directly
// behind it; otherwise the words stay plain text.
TEST(LinkEmitter, TypedAddresses) {
  const std::string mail = "Schreib an mailto:a@b.de bitte";
  const std::string blank = "Schreib an mailto: a@b.de bitte";
  const std::string ftp = "Hole ftp://x.org/f.";
  const std::string noSlash = "Hole ftp:x.org jetzt";
  const std::string http = "Siehe http://www.q.de/a.htm)";
  const std::string upper = "Siehe HTTP://www.q.de/ dort";
  const std::string file = "Datei file:///c:/doc/a.txt hier";
  const std::vector<AddressCase> cases = {
      {mail, OutTarget::Html, "Schreib an <a href=\"mailto:a@b.de\" target=\"main\">mailto:a@b.de</a> bitte\n"},
      {mail, OutTarget::Ipf,
       "Schreib an :link reftype=launch object='NETSCAPE.EXE' data='mailto:a@b.de'."
       "mailto&colon.a@b&per.de:elink. bitte\n"},
      {mail, OutTarget::WinHelp4, "Schreib an mailto:a@b.de bitte\n"},
      {mail, OutTarget::RtfText, "Schreib an mailto:a@b.de bitte\n"},
      {blank, OutTarget::Html, "Schreib an mailto: a@b.de bitte\n"},
      {blank, OutTarget::Ipf, "Schreib an mailto&colon. a@b&per.de bitte\n"},
      {ftp, OutTarget::Html, "Hole <a href=\"ftp://x.org/f.\" target=\"main\">ftp://x.org/f.</a>\n"},
      {ftp, OutTarget::HtmlHelp, "Hole <a href=\"ftp://x.org/f.\" target=\"main\">ftp://x.org/f.</a>\n"},
      {ftp, OutTarget::WinHelp4, "Hole {\\cf1\\uldb ftp://x.org/f.}{\\v !ExecFile(\"ftp://x.org/f.\")}\n"},
      {ftp, OutTarget::WinHelp3, "Hole ftp://x.org/f.\n"},
      {ftp, OutTarget::RtfText, "Hole {ftp://x.org/f.}\n"},
      {noSlash, OutTarget::Html, "Hole ftp:x.org jetzt\n"},
      {http, OutTarget::Html,
       "Siehe <a href=\"http://www.q.de/a.htm\" target=\"extern\">http://www.q.de/a.htm</a>)\n"},
      {http, OutTarget::Ipf,
       "Siehe :link reftype=launch object='NETSCAPE.EXE' data='http://www.q.de/a.htm'."
       "http&colon.//www&per.q&per.de/a&per.htm:elink.)\n"},
      {upper, OutTarget::Html, "Siehe HTTP://www.q.de/ dort\n"},
      {upper, OutTarget::WinHelp4, "Siehe HTTP://www.q.de/ dort\n"},
      {file, OutTarget::Html, "Datei <a href=\"c:/doc/a.txt\" target=\"main\">file:///c:/doc/a.txt</a> hier\n"},
      {file, OutTarget::HtmlHelp,
       "Datei <a href=\"file:///c:/doc/a.txt\" target=\"main\">file:///c:/doc/a.txt</a> hier\n"},
      // A program or help-file name in the text is plain text.
      {"Starte edit.exe jetzt", OutTarget::Ipf, "Starte edit&per.exe jetzt\n"},
      {"Lies hilfe.hlp jetzt", OutTarget::WinHelp4, "Lies hilfe.hlp jetzt\n"},
  };
  for (const AddressCase& k : cases) {
    Fixture f(k.target);
    EXPECT_EQ(f.EmitLine(k.line), k.expected) << TargetName(k.target) << ": " << k.line;
  }
}

TEST(LinkEmitter, TypedAddressesGoToTheExternalLinkList) {
  Fixture f(OutTarget::Html);
  f.Load({"Siehe http://a.de/ und http://b.de/ und http://a.de/ ."});
  f.Emit("Siehe http://a.de/ und http://b.de/ und http://a.de/ .");
  EXPECT_EQ(f.c.ExternalLinkList, (std::vector<std::string>{"http://a.de/", "http://b.de/"}));
  // This counter covers links made by external keywords; typed addresses go into the list and
  // leave it at 0.
  EXPECT_EQ(f.c.ExternalLinkCount, 0);
}

TEST(LinkEmitter, UnderlinedTextAroundAWindowsHelpJump) {
  Fixture f(OutTarget::WinHelp4);
  f.c.ToggleOpen[kToggleUnderline] = 1;
  EXPECT_EQ(f.EmitLine("Hole ftp://x.org/f dort"),
            "Hole \\ul0 {\\cf1\\uldb ftp://x.org/f}{\\v !ExecFile(\"ftp://x.org/f\")}\\ul  dort\n");
}

// --- keywords of external sections ------------------------------------------------

struct ExternalCase {
  OutTarget target;
  std::string target_text;
  // 1 for an internet address, 0 for a program or help file; StoreExternal hands it on as the URL
  // mode.
  Byte url;
  // The topic in the other help file. Windows Help puts it in front of the file name, as in
  // "kontext @andere.hlp".
  std::string contextId;
  std::string expected;
};

TEST(LinkEmitter, KeywordsOfExternalSections) {
  // For IPF a program line is cut at the blank into object and data. WinHelp4 opens a parameter
  // such as datei.txt itself through ExecFile but passes "edit.exe ab" whole to ExecProgram;
  // WinHelp3 passes on the whole line in its case. Plain RTF prints an address as a footnote and
  // shows just the word for a program.
  const std::vector<ExternalCase> cases = {
      {OutTarget::Html, "http://www.q.de/", 1, "",
       "Das <a href=\"http://www.q.de/\" target=\"main\">Ziel</a> hier.\n"},
      {OutTarget::Ipf, "http://www.q.de/", 1, "",
       "Das :link reftype=launch object='NETSCAPE.EXE' data='http://www.q.de/'.Ziel:elink. hier&per.\n"},
      {OutTarget::WinHelp4, "http://www.q.de/", 1, "",
       "Das {\\cf1\\uldb Ziel}{\\v !ExecFile(\"http://www.q.de/\")} hier.\n"},
      {OutTarget::RtfText, "http://www.q.de/", 1, "",
       "Das {Ziel}{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain http://www.q.de/}} hier.\n"},
      {OutTarget::WinHelp4, "mailto:a@b.de", 1, "", "Das Ziel hier.\n"},
      {OutTarget::Html, "mailto:a@b.de", 1, "",
       "Das <a href=\"mailto:a@b.de\" target=\"main\">Ziel</a> hier.\n"},
      // programs
      {OutTarget::Ipf, "edit.exe datei.txt", 0, "",
       "Das :link reftype=launch object='edit.exe' data='datei.txt'.Ziel:elink. hier&per.\n"},
      {OutTarget::Ipf, "edit.exe", 0, "", "Das :link reftype=launch object='edit.exe'.Ziel:elink. hier&per.\n"},
      {OutTarget::WinHelp4, "c:/bin/edit.exe datei.txt", 0, "",
       "Das {\\cf1\\uldb Ziel}{\\v !ExecFile(\"datei.txt\")} hier.\n"},
      {OutTarget::WinHelp4, "c:/bin/edit.exe", 0, "",
       "Das {\\cf1\\uldb Ziel}{\\v !ExecFile(\"c:/bin/edit.exe\")} hier.\n"},
      {OutTarget::WinHelp4, "edit.exe ab", 0, "",
       "Das {\\cf1\\uldb Ziel}{\\v !ExecProgram(\"edit.exe ab\", 0)} hier.\n"},
      {OutTarget::WinHelp3, "edit.exe datei.txt", 0, "",
       "Das {\\cf1\\uldb Ziel}{\\v !ExecProgram(\"edit.exe datei.txt\", 0)} hier.\n"},
      {OutTarget::RtfText, "edit.exe", 0, "", "Das {Ziel} hier.\n"},
      // other help files
      {OutTarget::Ipf, "andere.inf", 0, "", "Das :link reftype=hd refid=h12 database='andere.inf'.Ziel:elink. hier&per.\n"},
      {OutTarget::WinHelp4, "andere.hlp", 0, "kontext",
       "Das {\\cf1\\uldb Ziel}{\\v kontext @andere.hlp} hier.\n"},
  };
  for (const ExternalCase& k : cases) {
    Fixture f(k.target);
    f.Load({".1 Kapitel", "Das Ziel hier."});
    // No prescan runs here, so the current heading is set by hand.
    f.c.HeadingCounter = 1;
    // The panel number 12 comes back as refid=h12 in links to another IPF file.
    f.StoreExternal("Ziel", k.target_text, k.url, k.contextId, 12);
    EXPECT_EQ(f.Emit("Das Ziel hier."), k.expected) << TargetName(k.target) << ": " << k.target_text;
    // The character behind Ziel shows whether a link was made: a brace in RTF, an angle bracket in
    // HTML, a colon in IPF, and a blank if there is none. The bare {Ziel} of plain RTF counts as a
    // link too.
    const bool linked = k.expected.find("Ziel}") != std::string::npos ||
                        k.expected.find("Ziel<") != std::string::npos ||
                        k.expected.find("Ziel:") != std::string::npos;
    EXPECT_EQ(f.c.ExternalLinkCount, linked ? 1 : 0) << TargetName(k.target) << ": " << k.target_text;
  }
}

TEST(LinkEmitter, MarkerPictureBeforeAnAddressKeyword) {
  for (OutTarget t : {OutTarget::Html, OutTarget::Ipf, OutTarget::RtfText}) {
    Fixture f(t);
    // The name has no extension; the target adds its own, .gif for HTML and .BMP for IPF.
    f.c.IniSettings.UrlGraphicsFile = "welt";
    f.c.UrlGraphicPending = 1;
    f.Load({"Das Ziel."});
    f.c.HeadingCounter = 1;
    f.StoreExternal("Ziel", "http://www.q.de/", 1);
    const std::string out = f.Emit("Das Ziel.");
    if (t == OutTarget::Html) {
      EXPECT_EQ(out, "Das <img align=bottom src=\"welt.gif\"><a href=\"http://www.q.de/\" "
                     "target=\"main\">Ziel</a>.\n");
      // The request is used up by the link, so the picture appears once, in front of the link and
      // not inside it.
      EXPECT_EQ(f.c.UrlGraphicPending, 0);
    } else if (t == OutTarget::Ipf) {
      EXPECT_NE(out.find(":artwork runin name='welt.BMP'."), std::string::npos) << out;
    } else {
      EXPECT_EQ(out.find("welt"), std::string::npos) << out;  // no picture in plain RTF
    }
  }
}

// --- what the author writes stays inside the markup ------------------------------------

TEST(LinkEmitter, TargetsAreEscapedForTheirMarkup) {
  // A Windows Help macro string is escaped twice, first for the macro and then for RTF: a quote
  // becomes \" and then \\", and one backslash becomes four. Braces matter to RTF alone and get a
  // single backslash. IPF writes a single quote as %27 in an address but as &apos. in a program or
  // file name.
  const std::vector<ExternalCase> cases = {
      {OutTarget::Html, "http://q.de/a\"b&c", 1, "",
       "Das <a href=\"http://q.de/a&quot;b&amp;c\" target=\"main\">Ziel</a> hier.\n"},
      {OutTarget::Ipf, "http://q.de/it's", 1, "",
       "Das :link reftype=launch object='NETSCAPE.EXE' data='http://q.de/it%27s'.Ziel:elink. hier&per.\n"},
      {OutTarget::Ipf, "o'neil.exe a'b", 0, "",
       "Das :link reftype=launch object='o&apos.neil.exe' data='a&apos.b'.Ziel:elink. hier&per.\n"},
      {OutTarget::Ipf, "it's.inf", 0, "",
       "Das :link reftype=hd refid=h12 database='it&apos.s.inf'.Ziel:elink. hier&per.\n"},
      // A quote cannot end the macro's string and add a macro of its own.
      {OutTarget::WinHelp4, "http://q.de/\");ExitAll(\"", 1, "",
       "Das {\\cf1\\uldb Ziel}{\\v !ExecFile(\"http://q.de/\\\\\");ExitAll(\\\\\"\")} hier.\n"},
      {OutTarget::WinHelp3, "run.exe {x}\\y", 0, "",
       "Das {\\cf1\\uldb Ziel}{\\v !ExecProgram(\"run.exe \\{x\\}\\\\\\\\y\", 0)} hier.\n"},
      {OutTarget::WinHelp4, "an}dere.hlp", 0, "k{1}",
       "Das {\\cf1\\uldb Ziel}{\\v k\\{1\\} @an\\}dere.hlp} hier.\n"},
      {OutTarget::RtfText, "http://q.de/{a}\\b", 1, "",
       "Das {Ziel}{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain http://q.de/\\'7ba\\'7d\\'5cb}} hier.\n"},
  };
  for (const ExternalCase& k : cases) {
    Fixture f(k.target);
    f.Load({"Das Ziel hier."});
    f.c.HeadingCounter = 1;
    f.StoreExternal("Ziel", k.target_text, k.url, k.contextId, 12);
    EXPECT_EQ(f.Emit("Das Ziel hier."), k.expected) << TargetName(k.target) << ": " << k.target_text;
  }

  // Typed addresses too.
  Fixture h(OutTarget::Html);
  // The quote does not end the address. It is escaped in the href attribute, where it would close
  // the value, and left plain in the visible text.
  EXPECT_EQ(h.EmitLine("Siehe http://q.de/\"x\" dort"),
            "Siehe <a href=\"http://q.de/&quot;x&quot;\" target=\"main\">http://q.de/\"x\"</a> dort\n");
  Fixture w(OutTarget::WinHelp4);
  // The same characters take two forms: the visible text uses hex codes such as \'7b for a brace,
  // the macro uses backslashes.
  EXPECT_EQ(w.EmitLine("Siehe http://q.de/{\"}\\ dort"),
            "Siehe {\\cf1\\uldb http://q.de/\\'7b\"\\'7d\\'5c}"
            "{\\v !ExecFile(\"http://q.de/\\{\\\\\"\\}\\\\\\\\\")} dort\n");
}

TEST(LinkEmitter, LongWordsAndAddressesAreWrittenWhole) {
  // 300 characters do not fit a length kept in one byte or a buffer of 256, so cutting or wrapping
  // at either size would show.
  const std::string word(300, 'w');
  Fixture f(OutTarget::Html);
  EXPECT_EQ(f.EmitLine("Ein " + word + " Ende"), "Ein " + word + " Ende\n");
  const std::string address = "http://q.de/" + std::string(300, 'p');
  Fixture g(OutTarget::Html);
  EXPECT_EQ(g.EmitLine("Siehe " + address + " Ende"),
            "Siehe <a href=\"" + address + "\" target=\"main\">" + address + "</a> Ende\n");
  Fixture w(OutTarget::WinHelp4);
  EXPECT_EQ(w.EmitLine("Siehe " + address + " Ende"),
            "Siehe {\\cf1\\uldb " + address + "}{\\v !ExecFile(\"" + address + "\")} Ende\n");
}

// --- the small shared pieces -------------------------------------------------------------

TEST(LinkEmitter, AnchorNameAndWindowSuffix) {
  Fixture f(OutTarget::WinHelp4);
  const std::string id = "start";
  const std::string none;
  EXPECT_EQ(AnchorName(7, &id), "start");
  EXPECT_EQ(AnchorName(7, nullptr), "h7");
  // An empty id counts as no id, the same as a null pointer, and the name falls back to h and the
  // heading number.
  EXPECT_EQ(AnchorName(7, &none), "h7");
  EXPECT_EQ(WindowSuffix(f.c, 1), "");
  // Without a split the suffix is empty. With one, a nonzero second argument selects navi and 0
  // selects main.
  f.c.DocumentHasSplit = 1;
  EXPECT_EQ(WindowSuffix(f.c, 1), ">navi");
  EXPECT_EQ(WindowSuffix(f.c, 0), ">main");
}

TEST(LinkEmitter, FileUrls) {
  struct Case {
    std::string in, stripped, made;
  };
  const std::vector<Case> cases = {
      {"file:///c:/a.htm", "c:/a.htm", "file:///c:/a.htm"},
      {"file:////x", "/x", "file:////x"},
      {"//srv/a", "srv/a", "file:///srv/a"},
      {"http://q.de/", "http://q.de/", "http://q.de/"},
      {"mailto:a@b", "mailto:a@b", "mailto:a@b"},
      {"doc/a.htm", "doc/a.htm", "file:///doc/a.htm"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(StripFileUrlPrefix(k.in), k.stripped) << k.in;
    EXPECT_EQ(MakeFileUrl(k.in), k.made) << k.in;
  }
}

TEST(LinkEmitter, TemplateText) {
  Fixture f(OutTarget::Html);
  f.Load({"Der \"neue\" Kopf's", "", "Text"});
  f.c.DocumentTitle = "Das 'Buch'";
  HeadingNode node;
  // The heading's words are read from the source at this position, up to the end of the line.
  node.TextPos = 0;
  // DOCTITLE starts at the first character and HEADING at the twelfth, after the eight letters and
  // " - "; FILENAME is absent, hence 0.
  TextTemplate t{1, 12, 0, "DOCTITLE - HEADING"};
  f.c.OutFile.CreateInMemory();
  WriteTemplateText(f.c, f.c.OutFile, t, &node, 0, false, true, "");
  EXPECT_EQ(f.c.OutFile.Contents(), "Das Buch - Der neue Kopfs");

  // A new memory file for each template, so Contents() holds that one result.
  f.c.OutFile.CreateInMemory();
  // Just the last flag differs from the call above: true drops single and double quotes from the
  // title and heading, false keeps them.
  WriteTemplateText(f.c, f.c.OutFile, t, &node, 0, false, false, "");
  EXPECT_EQ(f.c.OutFile.Contents(), "Das 'Buch' - Der \"neue\" Kopf's");

  // Without a heading: the notes text, or a navigation button's label.
  f.c.IniSettings.NotesText = "Fu\"noten";
  // The first value, 3, is the button kind that the loop below asks for; kind 4 has no such item
  // and gives an empty label.
  f.c.FirstLastLineItems[1][2] = {3, "content", "Inhalt", 0};
  TextTemplate files{0, 1, 9, "HEADING FILENAME!"};
  for (int kind : {5, 3, 4, 0}) {
    f.c.OutFile.CreateInMemory();
    WriteTemplateText(f.c, f.c.OutFile, files, nullptr, kind, true, true, "n001.htm");
    // Where there is no label, the blank between HEADING and FILENAME remains, so the result is "
    // n001.htm!". The quote in the notes text is dropped here as well.
    const std::string head = kind == 5 ? "Funoten" : kind == 3 ? "Inhalt" : "";
    EXPECT_EQ(f.c.OutFile.Contents(), head + " n001.htm!") << kind;
  }
}

// A title or status text holds the heading's words only: a toggle (bold), a
// font change (the alternate font) and an umlaut give no tag and no marker
// byte, in the plain form and in the attribute form alike.
TEST(LinkEmitter, TemplateTextOfAHeadingWithToggles) {
  Fixture f(OutTarget::Html);
  f.c.MarkerString = "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB";
  // Has to follow the assignment of MarkerString, from which the set is built.
  BuildMarkerSet(f.c);
  // The literal is split before Courier because C is a hex digit and would otherwise become part
  // of the \xA0 escape. Byte 84 hex is the DOS code for a-umlaut.
  f.Load({"The \xA2Save\xA2 \xA0" "Courier\xA0 \x84 & <key>", "", "Text"});
  f.c.DocumentTitle = "Manual";
  HeadingNode node;
  node.TextPos = 0;
  TextTemplate t{1, 12, 0, "DOCTITLE - HEADING"};
  for (const bool attributeForm : {false, true}) {
    f.c.OutFile.CreateInMemory();
    WriteTemplateText(f.c, f.c.OutFile, t, &node, 0, attributeForm, attributeForm, "");
    EXPECT_EQ(f.c.OutFile.Contents(), "Manual - The Save Courier &auml; &amp; &lt;key&gt;") << attributeForm;
  }
}

TEST(LinkEmitter, ExternalLinkListNamesEachAddressOnce) {
  Fixture f(OutTarget::Html);
  f.c.HeadingCounter = 1;
  f.StoreExternal("Welt", "http://q.de/?a=1&b=2", 1);
  // A second keyword of the same section shares its target.
  f.c.ExternalMode = 1;
  // The modes are set by hand instead of through StoreExternal, which would make a new target;
  // this way Erde keeps the pointer that Welt uses.
  f.c.UrlMode = 1;
  f.c.LocalMode = 0;
  StoreKeywordEntry(f.c, "Erde", 0, 0, 1);
  f.c.ExternalMode = 0;
  f.c.LocalMode = 1;
  f.StoreExternal("Post", "mailto:a@b.de", 1);
  // A program is not an address, so it must not appear in the list.
  f.StoreExternal("Prog", "edit.exe", 0);
  AddExternalLink(f.c, "ftp://x.org/<f>");
  AddExternalLink(f.c, "ftp://x.org/<f>");
  WriteExternalLinkList(f.c);
  const std::string& out = f.c.OutFile.Contents();
  const std::string welt = "<a href=\"http://q.de/?a=1&amp;b=2\">http://q.de/?a=1&amp;b=2</a><br>\r\n";
  const std::string post = "<a href=\"mailto:a@b.de\">mailto:a@b.de</a><br>\r\n";
  const std::string ftp = "<a href=\"ftp://x.org/<f>\">ftp://x.org/&lt;f&gt;</a><br>\r\n";
  // Keyword-table order is by bucket; the typed addresses come last.
  EXPECT_EQ(out.size(), welt.size() + post.size() + ftp.size()) << out;
  EXPECT_NE(out.find(welt), std::string::npos) << out;
  EXPECT_NE(out.find(post), std::string::npos) << out;
  EXPECT_EQ(out.rfind(ftp), out.size() - ftp.size()) << out;
}

TEST(LinkEmitter, ResetBeforeARun) {
  Fixture f(OutTarget::Html);
  // Each field gets a value that differs from its reset state, so the checks below cannot pass
  // unless the reset has run. A null entry will do, as just the emptiness of the list is tested.
  f.c.LinkedOnceList.push_back(nullptr);
  f.c.ExternalLinkList.push_back("http://a/");
  f.c.CollectingUrl = 1;
  f.c.LastEmittedChar = 'x';
  ResetLinkEmitterState(f.c);
  EXPECT_TRUE(f.c.LinkedOnceList.empty());
  EXPECT_TRUE(f.c.ExternalLinkList.empty());
  EXPECT_EQ(f.c.CollectingUrl, 0);
  // A new run starts as if a line had just ended.
  EXPECT_EQ(f.c.LastEmittedChar, '\r');
}

}  // namespace
