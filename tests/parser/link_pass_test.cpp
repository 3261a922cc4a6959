/*
 * Checks what the link pass collects from a source: keyword entries with their targets, switches
 * set by dot commands, external sections, and the errors that stop a job. The fixture puts the
 * lines into the core's source buffer, then runs the heading pass and the prescan as one job. That
 * order matters, because the table of keywords by heading is sized from the headings found. The
 * tests then read the core state, with entries flattened to "words@target" strings, and the
 * recorded messages.
 */
#include "parser/link_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "parser/keyword_table.h"
#include "tests/support/sources.h"
#include "tests/support/targets.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// A core set up for one target. Expectations rest on these settings: '#' marks keywords in running
// text, a level 2 heading starts a new page, and "*.PAN" leads to the panel file of another
// project's help file. A test may still change them between construction and Run.
struct Fixture : TestRun {
  explicit Fixture(OutTarget target = OutTarget::Ipf) {
    BuildWordCharTable(c);
    c.IniSettings.IndexChar = '#';
    c.IniSettings.NewFileLevel = 2;
    c.IniSettings.CreateIndex = 1;
    c.IniSettings.PanelIdFileName = "*.PAN";
    UseTarget(c, target);
  }

  // The heading pass and the link pass over `source` (lines joined by CR LF).
  std::int32_t Run(const std::vector<std::string>& lines) {
    c.SourceBuffer.Bytes = CrLfLines(lines);
    c.SourceLoaded = 1;
    // Both passes run inside the job, so a stop in either comes back as the return code. The title
    // and the marker character get their defaults before the passes, because .TI and .IZ in the
    // source must be able to replace them.
    return RunAsJob(c, [&] {
      ResetPrescanState(c);
      InitKeywordMarkerChar(c);
      c.DocumentTitle = "(undefined title)";
      c.Prescan = 1;
      IndexHeadings(c);
      // Read after IndexHeadings, which finds the headings. They are numbered from 1, so the table
      // has to reach past the last index; the sum is formed in size_t and cannot wrap in a
      // narrower type.
      c.HeadingKeywords.assign(std::size_t{g.LastHeadingIndex} + 2, nullptr);
      PrescanSource(c);
    });
  }

  // Every stored entry in source order as "words@target".
  std::vector<std::string> Entries() const {
    std::vector<std::string> out;
    for (const KeywordEntry& e : c.Keywords.Entries) {
      // The first word sits in the entry and the others hang on the Phrase chain: "zwei" followed
      // by "worte" becomes "zwei worte@1". The join adds one blank per further word, so the second
      // blank in "neues  fenster" comes from the stored entry itself.
      std::string s = e.Word;
      for (const PhraseWord* p = e.Phrase; p; p = p->Next) s += " " + p->Word;
      out.push_back(s + "@" + std::to_string(e.Target));
    }
    return out;
  }
  // Returns a reference to the stored entry, not a copy, so that its address can be compared with
  // the pointers in HeadingKeywords. An index past the end throws.
  const KeywordEntry& Entry(std::size_t i) const { return c.Keywords.Entries.at(i); }
};

using Lines = std::vector<std::string>;

// --- what the pass collects -----------------------------------------------------

TEST(LinkPass, KeywordsUnderTheirHeadings) {
  // One source with each way to give a keyword: .IT, .IN, .SW, a marked word, and the two colon
  // forms. The condition of .IF is not set, so "versteckt" and the heading "Verborgen" vanish up
  // to .END, and "Satz" still belongs to heading 2.
  Fixture f;
  ASSERT_EQ(f.Run({".IT vorab",
                   ".IN zu fr\x81h",
                   ".1 Kapitel",
                   "Erstes Kapitel",
                   "Text mit #Marke, #:zwei Worte: und #:Name Vorname; weiter.",
                   ".IN Fenster",
                   ".2",
                   "Abschnitt",
                   ".SW Neues  Fenster",
                   ".IF nichtgesetzt",
                   "#versteckt",
                   ".1 Verborgen",
                   ".END",
                   "Ende #Satz."}),
            kJobNormalEnd);
  EXPECT_EQ(f.Entries(), (Lines{"vorab@0", "marke@1", "zwei worte@1", "name vorname@1", "vorname@1",
                                "fenster@1", "neues  fenster@2", "satz@2"}));
  // An .IN before the first heading is refused, while .IT in the same place is accepted with
  // target 0. The count of one shows that the skipped block reports nothing.
  EXPECT_TRUE(f.rep.ErrorsContain("Index entry before first heading not allowed"));
  EXPECT_EQ(f.rep.errorList.size(), 1u);
  // Name Vorname; is turned: listed under its last word, which is stored too.
  EXPECT_EQ(f.Entry(3).Kind, 1);
  EXPECT_EQ(f.Entry(4).NoAutoLink, 1);
  EXPECT_EQ(f.c.HeadingCounter, 2);
  // Each slot points to the first entry stored under that heading: entry 1 is "marke", the first
  // with target 1, and entry 6 is "neues  fenster", the first with target 2.
  EXPECT_EQ(f.c.HeadingKeywords[1], &f.Entry(1));
  EXPECT_EQ(f.c.HeadingKeywords[2], &f.Entry(6));
  // Heading 2 (level 2, a new page at new file level 2) is on page 1.
  EXPECT_EQ(f.Entry(6).Page, 1);
  // The entries point into the tree built by the heading pass. The .2 heading follows a .1, so it
  // is the first child of the root heading.
  EXPECT_EQ(f.Entry(1).Heading, f.c.HeadingTree);
  EXPECT_EQ(f.Entry(6).Heading, f.c.HeadingTree->FirstChild);
  EXPECT_EQ(f.c.IndexPageWanted, 1);
  EXPECT_EQ(f.rep.progressSteps, 4);  // two headings in each of the two passes
}

TEST(LinkPass, TitleSwitchesAndMarker) {
  Fixture f;
  // The marker changes with the line after .IZ, so "!HTML" is a keyword there and "#kein" is plain
  // text. The entry is stored in lower case although .IU has set IgnoreUpperCase.
  ASSERT_EQ(f.Run({".TI Mein Handbuch", ".1 K", "Kapitel", ".IU", ".BD bilder", ".IZ !", "!HTML #kein"}),
            kJobNormalEnd);
  EXPECT_EQ(f.c.DocumentTitle, "Mein Handbuch");
  EXPECT_EQ(f.c.Keywords.IgnoreUpperCase, 1);
  EXPECT_EQ(f.c.BitmapDirUsed, 1);
  EXPECT_EQ(f.c.KeywordMarkerChar, '!');
  EXPECT_EQ(f.Entries(), (Lines{"html@1"}));

  struct TitleCase {
    Lines lines;
    std::string title;
  };
  // A .TI without an argument takes the following line as the title. Without any .TI the default
  // set by Run stays, and the command is recognised in lower case too.
  const std::vector<TitleCase> titles = {
      {{".TI", "Das Handbuch", ".1 K", "K"}, "Das Handbuch"},
      {{".TI", "A  Handbuch", ".1 K", "K"}, "AHandbuch"},  // the blanks after a first letter go
      {{".TI", "", ".1 K", "K"}, ""},  // an empty title line: an empty title, no line end in it
      {{".1 K", "K"}, "(undefined title)"},
      {{".ti klein", ".1 K", "K"}, "klein"},
  };
  for (const TitleCase& k : titles) {
    Fixture t;
    ASSERT_EQ(t.Run(k.lines), kJobNormalEnd);
    EXPECT_EQ(t.c.DocumentTitle, k.title);
  }
}

TEST(LinkPass, MarkerCommandCodes) {
  // .ST, .IC and .IZ all set the marker, with or without a blank before the character. After the
  // switch '#' no longer marks, so "nicht" must not appear.
  for (const char* line : {".ST +", ".IC+", ".IZ +", ".iz +"}) {
    Fixture f;
    ASSERT_EQ(f.Run({".1 K", "K", line, "+Wort #nicht"}), kJobNormalEnd);
    EXPECT_EQ(f.c.KeywordMarkerChar, '+') << line;
    EXPECT_EQ(f.Entries(), (Lines{"wort@1"})) << line;
  }
}

TEST(LinkPass, DuplicateHeadingOptionsMakeHeadingKeywords) {
  Fixture f;
  // The heading texts become keywords by level. One '#' keeps the keyword out of the index, a
  // second one lets it in, and the comma turns "Miller, John" into "john miller". Level 3 has no
  // option, so "Ohne" gives no entry.
  ASSERT_EQ(f.Run({".DP 1#", ".DP 2##,", ".1", "Erstes Kapitel", ".2", "Miller, John", ".3", "Ohne"}),
            kJobNormalEnd);
  EXPECT_EQ(f.Entries(), (Lines{"erstes kapitel@1", "john miller@2"}));
  EXPECT_EQ(f.Entry(0).NotIndexed, 1);
  EXPECT_EQ(f.Entry(1).NotIndexed, 0);
  EXPECT_EQ(f.c.DuplicateHeadingOptions[2].CommaTurn, 1);
}

struct DpCase {
  std::string argument;  // after "DP"
  std::vector<int> levels;  // levels expected to hold `options`
  DuplicateHeadingOption options;
  bool error;
};

TEST(LinkPass, ParseDuplicateHeadingCommand) {
  // Digits name the levels, and without a digit the command applies to all six. A '#' sets the
  // third field, a second '#' the fourth, a comma the fifth, and another character is stored with
  // the second field set: " 3,#B" gives {'B', 1, 1, 0, 1}. A lone '-' clears, and so does the
  // wrong level 7, which is also reported.
  const std::vector<DpCase> cases = {
      {" 12#", {1, 2}, {0, 0, 1, 0, 0}, false},
      {" ##", {1, 2, 3, 4, 5, 6}, {0, 0, 1, 1, 0}, false},
      {" 3,#B", {3}, {'B', 1, 1, 0, 1}, false},
      {" 5 ^", {5}, {'^', 1, 0, 0, 0}, false},
      {" -", {1, 2, 3, 4, 5, 6}, {}, false},
      {" 7", {1, 2, 3, 4, 5, 6}, {}, true},
      {" 2!", {2}, {0, 0, 1, 0, 0}, false},  // the marker in force
  };
  for (const DpCase& k : cases) {
    Fixture f;
    f.c.KeywordMarkerChar = '!';
    // Filled with values that no case expects, so a level the command should leave alone is told
    // apart from one it cleared, and a named level must be overwritten in all its fields.
    for (int level = 1; level <= 6; ++level) f.c.DuplicateHeadingOptions[level] = {'x', 1, 1, 1, 1};
    f.c.CommandArgument = "DP" + k.argument;
    ParseDuplicateHeadingCommand(f.c);
    for (int level = 1; level <= 6; ++level) {
      const bool named = std::find(k.levels.begin(), k.levels.end(), level) != k.levels.end();
      const DuplicateHeadingOption expected = named ? k.options : DuplicateHeadingOption{'x', 1, 1, 1, 1};
      EXPECT_EQ(f.c.DuplicateHeadingOptions[level], expected) << k.argument << " level " << level;
    }
    EXPECT_EQ(f.rep.ErrorsContain("wrong char in .DP command"), k.error) << k.argument;
  }
}

TEST(LinkPass, WindowSplitBeforeAHeading) {
  for (Byte noFrames : {Byte{0}, Byte{1}}) {
    Fixture f(OutTarget::Html);
    f.c.NoFramesMode = noFrames;
    // .WA stands before the second heading and applies to that one alone. A keyword under heading
    // 2 and one under heading 3 show where the split begins and that it does not carry over.
    ASSERT_EQ(f.Run({".1 K", "Eins", ".WA 30", ".1 K", "Zwei", "#geteilt", ".1 K", "Drei", "#danach"}),
              kJobNormalEnd);
    ASSERT_EQ(f.Entries(), (Lines{"geteilt@2", "danach@3"}));
    // In no-frames mode .WA has no effect: the flag stays 0 and the page is -99, the same values
    // that an entry without a split has. Otherwise heading 2 gives 3 * 2 + 1 = 7.
    EXPECT_EQ(f.Entry(0).SplitFlag, !noFrames);
    EXPECT_EQ(f.Entry(0).SplitPage, noFrames ? -99 : 7);  // three times heading 2, plus one
    EXPECT_EQ(f.Entry(1).SplitFlag, 0);
    EXPECT_EQ(f.Entry(1).SplitPage, -99);
    EXPECT_EQ(f.c.DocumentHasSplit, !noFrames);
  }
}

// A heading without a text line, followed at once by another command line:
// the command is not lost, so all passes count the same headings.
TEST(LinkPass, HeadingFollowedByACommandLine) {
  Fixture f;
  // With .DP for all levels a heading's text becomes a keyword, but headings 1 and 3 have a
  // command where the text would be. They give no heading keyword, yet are still counted, which
  // puts "zwei" on 3.
  ASSERT_EQ(f.Run({".DP #", ".1 K", ".2 L", "Text", ".IN erst", ".2", ".IN zwei"}), kJobNormalEnd);
  EXPECT_EQ(f.c.HeadingCounter, 3);
  EXPECT_EQ(f.Entries(), (Lines{"text@2", "erst@2", "zwei@3"}));
}

// --- external sections ---------------------------------------------------------

TEST(LinkPass, UrlSections) {
  Fixture f(OutTarget::Html);
  // Two navigation items, numbers 8 and 9, share the ID "home". The .ID in the URL section matches
  // them regardless of case, and ButtonUrl must then hold the very same pointer as the entry.
  f.c.FirstLastLineItems[0][2] = NavigationItem{8, "home", "Home", 0};
  f.c.FirstLastLineItems[1][0] = NavigationItem{9, "home", "Start", 0};
  ASSERT_EQ(f.Run({".1 K", "K", ".URL HTTP://Example.COM\\a\\b", ".IN Beispiel", ".ID Home", ".LOCAL",
                   "#lokal"}),
            kJobNormalEnd);
  ASSERT_EQ(f.Entries(), (Lines{"beispiel@0", "lokal@1"}));
  ASSERT_NE(f.Entry(0).ExternalTarget, nullptr);
  // The scheme is put in lower case and backslashes become slashes, while the host keeps its
  // letters.
  EXPECT_EQ(*f.Entry(0).ExternalTarget, "http://Example.COM/a/b");
  EXPECT_EQ(f.Entry(0).UrlMode, 1);
  EXPECT_EQ(f.Entry(0).NotIndexed, 1);
  EXPECT_EQ(f.Entry(1).ExternalTarget, nullptr);
  EXPECT_EQ(f.c.ButtonUrl[8], f.Entry(0).ExternalTarget);
  EXPECT_EQ(f.c.ButtonUrl[9], f.Entry(0).ExternalTarget);
  EXPECT_TRUE(f.rep.errorList.empty());

  Fixture missing(OutTarget::Html);
  ASSERT_EQ(missing.Run({".1 K", "K", ".URL", ".LOCAL"}), kJobNormalEnd);
  EXPECT_TRUE(missing.rep.ErrorsContain("URL in .URL command missing"));

  // Windows help 3 has no address links: the section's keywords are dropped.
  Fixture old(OutTarget::WinHelp3);
  ASSERT_EQ(old.Run({".1 K", "K", ".URL http://x", ".IN Beispiel", ".LOCAL", ".IN da"}), kJobNormalEnd);
  EXPECT_EQ(old.Entries(), (Lines{"da@1"}));
}

TEST(LinkPass, ExternalSectionsByTarget) {
  struct Case {
    const char* name;
    OutTarget target;
    std::string argument;
    Lines entries;
    bool wrongUsage;
  };
  // "da" comes after the .EX without argument that closes the section, so it must appear in each
  // row. HTML passes over a help file silently, but a name that is neither help file nor program
  // is reported as wrong usage.
  const std::vector<Case> cases = {
      {"html ignores a help file", OutTarget::Html, "andere.hlp", {"da@1"}, false},
      {"html, neither", OutTarget::Html, "andere.txt", {"da@1"}, true},
      {"ipf, neither", OutTarget::Ipf, "andere.txt", {"da@1"}, true},
      {"ipf, program", OutTarget::Ipf, "tool.exe", {"fremd@0", "da@1"}, false},
      {"winhelp, program", OutTarget::WinHelp4, "c:\\bin\\tool.CMD", {"fremd@0", "da@1"}, false},
  };
  for (const Case& k : cases) {
    Fixture f(k.target);
    ASSERT_EQ(f.Run({".1 K", "K", ".EX " + k.argument, ".IN Fremd", ".EX", ".IN da"}), kJobNormalEnd)
        << k.name;
    EXPECT_EQ(f.Entries(), k.entries) << k.name;
    EXPECT_EQ(f.rep.ErrorsContain("wrong usage of .EX command"), k.wrongUsage) << k.name;
  }
  Fixture rtf(OutTarget::WinHelp4);
  // .LO closes the section like .LOCAL. The program name is recognised whatever its letter case,
  // and is stored with slashes but otherwise unchanged.
  ASSERT_EQ(rtf.Run({".1 K", "K", ".EX c:\\bin\\tool.CMD", ".IN Fremd", ".LO"}), kJobNormalEnd);
  EXPECT_EQ(*rtf.Entry(0).ExternalTarget, "c:/bin/tool.CMD");
}

TEST(LinkPass, ExternalHelpFileForIpf) {
  TempDir dir;
  const std::string help = dir / "andere.inf";
  dir.WriteFile("andere.PAN", "/* ids */\r\n#define HELP_MAIN\t    7\r\n  Other = 12;\r\n");
  Fixture f(OutTarget::Ipf);
  // For "andere.inf" the '*' of "*.PAN" becomes the path without its extension, which leads to
  // andere.PAN beside it. .ID picks the number for the .IN that follows: Other gives 12, HELP_MAIN
  // gives 7. Names are case-sensitive, so "help_main" is not found.
  ASSERT_EQ(f.Run({".1 K", "K", ".EX " + help, ".ID Other", ".IN Fremd", ".ID HELP_MAIN", ".IN Haupt",
                   ".ID help_main", ".ID fehlt", ".LOCAL", ".ID lokal"}),
            kJobNormalEnd);
  EXPECT_EQ(f.Entries(), (Lines{"fremd@12", "haupt@7"}));
  EXPECT_EQ(*f.Entry(0).ExternalTarget, help);
  EXPECT_TRUE(f.rep.ErrorsContain("Panel ID \"help_main\" not found"));
  EXPECT_TRUE(f.rep.ErrorsContain("Panel ID \"fehlt\" not found"));
  EXPECT_EQ(f.c.PanelIdsUsed, 1);  // the local .ID

  Fixture noPanel(OutTarget::Ipf);
  dir.WriteFile("leer.PAN", "");
  // The panel file exists but is empty, so the job goes on. Without a known ID the keyword falls
  // back to the current heading, and the section left open at the end is reported too.
  ASSERT_EQ(noPanel.Run({".1 K", "K", ".EX " + (dir / "leer.inf"), ".ID fehlt", ".IN Fremd"}),
            kJobNormalEnd);
  EXPECT_EQ(noPanel.Entries(), (Lines{"fremd@1"}));
  EXPECT_TRUE(noPanel.rep.ErrorsContain("Panel ID \"fehlt\" not found"));
  EXPECT_TRUE(noPanel.rep.ErrorsContain("external links: use .ID before .IN"));
  EXPECT_TRUE(noPanel.rep.ErrorsContain(".EX without parameters or .LOCAL missing"));
}

TEST(LinkPass, ExternalHelpFileForWindowsHelp) {
  Fixture f(OutTarget::WinHelp4);
  // Windows help links by context name, so .ID is kept as text, without its trailing blank, and
  // the target number stays 0. No andere.PAN exists here, and that is no error for this target.
  ASSERT_EQ(f.Run({".1 K", "K", ".ID kapitel", "#lokal", ".EX andere.hlp", ".ID fremder_kontext ",
                   ".IN Fremd", ".LOCAL"}),
            kJobNormalEnd);
  ASSERT_EQ(f.Entries(), (Lines{"lokal@1", "fremd@0"}));
  ASSERT_NE(f.Entry(0).IdText, nullptr);
  EXPECT_EQ(*f.Entry(0).IdText, "kapitel");
  ASSERT_NE(f.Entry(1).IdText, nullptr);
  EXPECT_EQ(*f.Entry(1).IdText, "fremder_kontext");
  EXPECT_TRUE(f.rep.errorList.empty());
}

// --- stops -----------------------------------------------------------------------

TEST(LinkPass, Stops) {
  struct Case {
    const char* name;
    OutTarget target;
    std::string panelSetting;
    Lines lines;
    std::int32_t code;
    const char* message;
  };
  // The wildcard setting is checked for both help targets as soon as .EX names a help file. The
  // colon form must be closed in its own text, and a source without a heading cannot be processed.
  const std::vector<Case> cases = {
      {"panel id name without wildcard", OutTarget::Ipf, "HELP.PAN", {".1 K", "K", ".EX other.inf"},
       kJobBadHelpFileName,
       "in the ini file line \"Panel ID filename\", enter a filename with wildcard like *.PAN"},
      {"same for Windows help", OutTarget::WinHelp4, "", {".1 K", "K", ".EX other.hlp"},
       kJobBadHelpFileName,
       "in the ini file line \"Panel ID filename\", enter a filename with wildcard like *.PAN"},
      {"other project's panel file missing", OutTarget::Ipf, "*.PAN",
       {".1 K", "K", ".EX /nonexistent/other.inf"}, kJobMissingInput,
       "file /nonexistent/other.PAN not found"},
      {"unclosed colon form", OutTarget::Ipf, "*.PAN", {".1 K", "K", "#:offen", ".IN x"}, kJobSourceError,
       "end marker \":\" for index expression in running text missing or index char in dot command"},
      {"no heading", OutTarget::Ipf, "*.PAN", {"Text"}, kJobSourceError,
       "You have to write at least one heading (.1) !"},
  };
  for (const Case& k : cases) {
    Fixture f(k.target);
    f.c.IniSettings.PanelIdFileName = k.panelSetting;
    EXPECT_EQ(f.Run(k.lines), k.code) << k.name;
    EXPECT_TRUE(f.rep.ErrorsContain(k.message)) << k.name << "\n" << f.rep.AllErrors();
    // The end of the job must be reported exactly once, with the same code that Run returns.
    EXPECT_EQ(f.rep.jobEnds, std::vector<std::int32_t>{k.code}) << k.name;
  }
}

TEST(LinkPass, UserBreakAtTheNextHeading) {
  Fixture f;
  // Set before Run, so the flag has to survive the reset at its start. The break is noticed when a
  // pass reaches a heading.
  f.c.UserCancel = 1;
  EXPECT_EQ(f.Run({".1 K", "K"}), kJobUserBreak);
  EXPECT_TRUE(f.rep.MessagesContain("User Break"));

  Fixture direct;
  direct.c.UserCancel = 1;
  direct.c.IniSettings.Language = 1;
  EXPECT_EQ(RunAsJob(direct.c, [&] { CheckUserBreak(direct.c); }), kJobUserBreak);
  EXPECT_TRUE(direct.rep.MessagesContain("Benutzerabbruch"));
  direct.c.UserCancel = 0;
  EXPECT_EQ(RunAsJob(direct.c, [&] { CheckUserBreak(direct.c); }), kJobNormalEnd);
}

// --- names -------------------------------------------------------------------------

TEST(LinkPass, ProgramAndHelpFileNames) {
  struct Case {
    std::string name;
    bool program;
    bool help;
  };
  // The extension is looked for anywhere in the name, not just at its end: "run.cmd /x" is a
  // program, "x.information" contains ".inf", and "doc.hlp.exe" counts as both. The dot is
  // required, so "exe" alone is neither.
  const std::vector<Case> cases = {
      {"tool.exe", true, false},     {"TOOL.COM", true, false},   {"run.cmd /x", true, false},
      {"a.Bat", true, false},        {"doc.hlp", false, true},    {"DOC.INF", false, true},
      {"doc.hlp.exe", true, true},   {"readme.txt", false, false}, {"exe", false, false},
      {"x.information", false, true},
  };
  Fixture f;
  for (const Case& k : cases) {
    EXPECT_EQ(IsProgramFileName(f.c, k.name), k.program) << k.name;
    EXPECT_EQ(IsHelpFileName(f.c, k.name), k.help) << k.name;
  }
  EXPECT_TRUE(UrlLinksSupported(f.c));
  EXPECT_FALSE(UrlLinksSupported(Fixture(OutTarget::WinHelp3).c));
}

}  // namespace
