// The heading pass: the tree, the pages, the named pages, the buttons, the
// footnote flags, and the pass's errors and stops.
#include "generator/heading_tree.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "generator/run_state.h"
#include "tests/support/sources.h"
#include "tests/support/test_core.h"

namespace {

// Feeds short sources, given as lists of lines, to the heading pass and compares the resulting
// tree, page numbers, page names, button targets, flags and job-end codes with expected values.
// Index loads the lines, empties the reporter's records and runs the pass as a job; after it a
// test reads the core state c, the run state g and the reporter rep. Settings in c must therefore
// be made before Index is called. Shape turns the linked tree into one string, so that a wrong
// parent or sibling shows as a plain text difference. Each test gets a fresh fixture, but several
// Index calls within one test share c and g.
struct HeadingPassFixture : ::testing::Test, TestRun {
  HeadingPassFixture() {
    c.IniSettings.WordStarFormat = 0;
    c.IniSettings.SoftReturns = 0;
    c.IniSettings.NewFileLevel = 1;
  }

  // Runs the pass over `lines` joined with CR LF; returns the job-end code.
  int Index(const std::vector<std::string>& lines) {
    LoadSourceLines(c, lines);
    // Several tests call Index more than once and then compare whole lists or counts, so records
    // of an earlier run must not be added to those of the next.
    rep.errorList.clear();
    rep.errors.clear();
    rep.messages.clear();
    rep.jobEnds.clear();
    rep.progressSteps = 0;
    // The code tells how the pass ended: the tests see 1 for a pass that ran through, 31 for a
    // heading error that stops it and 98 for a user break.
    return RunAsJob(c, [this] { IndexHeadings(c); });
  }

  // The heading text line of a node.
  std::string TextOf(const HeadingNode* node) {
    const std::string& bytes = c.SourceBuffer.Bytes;
    // TextPos is an offset into the source buffer, and the text runs up to the next CR. Without a
    // CR, find gives npos, and substr cuts the huge length down to the rest of the buffer.
    const std::size_t end = bytes.find('\r', node->TextPos);
    return bytes.substr(node->TextPos, end - node->TextPos);
  }

  // The tree as "text(children) text ..." in walking order; checks that every
  // node is reached exactly once.
  std::string Shape() {
    // The set is shared by the whole recursion. Its size then equals the number of owned nodes
    // only if none was left unlinked.
    std::set<const HeadingNode*> seen;
    std::string shape = ShapeOf(c.HeadingTree, seen);
    EXPECT_EQ(seen.size(), c.HeadingNodes.size()) << "every node in the tree once";
    return shape;
  }
  // Siblings are walked by the loop and children by recursion, so A with children B and C, where C
  // has child C1, gives "A(B C(C1))". A null node gives an empty string.
  std::string ShapeOf(const HeadingNode* node, std::set<const HeadingNode*>& seen) {
    std::string shape;
    for (; node != nullptr; node = node->NextSibling) {
      // A node met a second time ends the walk here. Otherwise a ring of siblings would loop
      // forever; the marker makes the comparison fail instead.
      if (!seen.insert(node).second) return shape + "<cycle>";
      if (!shape.empty()) shape += ' ';
      shape += TextOf(node);
      if (node->FirstChild != nullptr) shape += "(" + ShapeOf(node->FirstChild, seen) + ")";
    }
    return shape;
  }

};

TEST_F(HeadingPassFixture, BuildsTheTreeWithPagesNumbersAndLines) {
  ASSERT_EQ(Index({".1", "A", "text", ".2 ignored", "B", ".2", "C", ".3", "C1", ".1", "D"}), 1);
  EXPECT_EQ(Shape(), "A(B C(C1)) D");
  ASSERT_EQ(c.HeadingNodes.size(), 5u);
  const HeadingNode* a = c.HeadingTree;
  const HeadingNode* b = a->FirstChild;
  const HeadingNode* d = a->NextSibling;
  EXPECT_EQ(a->Number, 1);
  EXPECT_EQ(a->Page, 0);
  EXPECT_EQ(a->Line, 2);
  EXPECT_EQ(b->Number, 2);
  EXPECT_EQ(b->Page, 0);  // below the new-file level: same page
  EXPECT_EQ(b->Line, 5);
  EXPECT_EQ(d->Number, 5);
  // With NewFileLevel 1 only A and D start pages, so D gets page 1 although it is the fifth
  // heading.
  EXPECT_EQ(d->Page, 1);
  EXPECT_EQ(d->Line, 11);
  EXPECT_EQ(c.DeepestLevel, 3);
  EXPECT_EQ(c.LastPageNumber, 1);
  // This index counts from 0 while Number counts from 1: the last of five headings has index 4 and
  // Number 5.
  EXPECT_EQ(g.LastHeadingIndex, 4);
  EXPECT_EQ(rep.progressSteps, 5);
  EXPECT_TRUE(rep.errorList.empty());
  EXPECT_EQ(a->ContextId, nullptr);
}

TEST_F(HeadingPassFixture, EveryHeadingStartsAPageUpToTheNewFileLevel) {
  c.IniSettings.NewFileLevel = 2;
  ASSERT_EQ(Index({".1", "A", ".2", "B", ".3", "B1", ".2", "C"}), 1);
  std::vector<int> pages;
  for (const auto& node : c.HeadingNodes) pages.push_back(node->Page);
  // A starts page 0 and B page 1; B1 lies below level 2 and stays on B's page, so C is next with
  // page 2.
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(c.LastPageNumber, 2);
}

TEST_F(HeadingPassFixture, FirstHeadingMustBeLevelOne) {
  EXPECT_EQ(Index({"intro", ".2", "B", ".1", "A"}), 31);
  EXPECT_EQ(rep.ErrorTexts(), std::vector<std::string>{"first header has to be .1"});
  EXPECT_EQ(rep.errorList[0].JoinedLine, 2);
  EXPECT_EQ(c.HeadingTree, nullptr);
  EXPECT_EQ(rep.progressSteps, 0);
}

TEST_F(HeadingPassFixture, ASourceWithoutHeadingStops) {
  c.IniSettings.Language = 1;
  // The only ".1" stands in a branch whose condition does not hold, so the pass must treat the
  // source as having no heading.
  EXPECT_EQ(Index({"just text", ".IF never", ".1", "hidden", ".END"}), 31);
  // Language 1 selects the German text, in IBM 850 bytes. The literal is split after \x9A because
  // the following "be" would otherwise be read as more hex digits.
  EXPECT_EQ(rep.errors,
            std::vector<std::string>{"Es mu\xE1 mindestens eine \x9A" "berschrift (.1) enthalten sein!"});
  EXPECT_TRUE(rep.errorList.empty());
  EXPECT_EQ(c.HeadingTree, nullptr);
}

TEST_F(HeadingPassFixture, ALevelJumpIsReportedOnceAndTheTreeStaysWellFormed) {
  ASSERT_EQ(Index({".1", "A", ".3", "X", ".3", "Y", ".2", "Z", ".3", "W"}), 1);
  // Only X raises the error. Y follows a heading of its own level, and W goes from 2 to 3, which
  // is a normal step.
  EXPECT_EQ(rep.ErrorTexts(), std::vector<std::string>{"heading level has jumped from 1 to 3"});
  EXPECT_EQ(rep.errorList[0].JoinedLine, 3);
  // ".3" is the first child of ".1", the next ".3" its sibling; the ".2" after
  // them, whose level has no current heading, is a further child of ".1".
  EXPECT_EQ(Shape(), "A(X Y Z(W))");
}

TEST_F(HeadingPassFixture, AStaleLevelCursorGivesNoWrongParent) {
  // When C begins, level 2 still had B as its last heading. If that entry survived, E would be
  // linked as a sibling of B under A.
  ASSERT_EQ(Index({".1", "A", ".2", "B", ".1", "C", ".3", "D", ".2", "E", ".3", "F"}), 1);
  EXPECT_EQ(rep.ErrorTexts(), std::vector<std::string>{"heading level has jumped from 1 to 3"});
  // E belongs to C, not beside the old B.
  EXPECT_EQ(Shape(), "A(B) C(D E(F))");
  // A jump is measured from the heading just before: A to B is 1 to 4 and D to E is 2 to 4. Going
  // back from 4 to 3 to 2 is no error, and B, C and D all become children of A.
  ASSERT_EQ(Index({".1", "A", ".4", "B", ".3", "C", ".2", "D", ".4", "E", ".1", "F"}), 1);
  EXPECT_EQ(rep.ErrorTexts(), (std::vector<std::string>{"heading level has jumped from 1 to 4",
                                                    "heading level has jumped from 2 to 4"}));
  EXPECT_EQ(Shape(), "A(B C D(E)) F");
}

TEST_F(HeadingPassFixture, TheWalkOfTheLaterPassesMeetsTheSameNodes) {
  // One level for each heading of the source below, in the same order; the walk is driven by these
  // levels alone.
  const std::vector<int> levels = {1, 3, 3, 2, 3, 1, 2};
  ASSERT_EQ(Index({".1", "A", ".3", "X", ".3", "Y", ".2", "Z", ".3", "W", ".1", "B", ".2", "B1"}), 1);
  // The second round shows that walking does not alter the tree and that clearing the cursors is
  // enough to start again.
  for (int round = 0; round < 2; ++round) {
    c.LevelCursor.fill(nullptr);  // what a pass does before its first heading
    std::vector<std::string> walked;
    std::vector<std::string> parents;
    for (int level : levels) {
      HeadingNode* node = MoveLevelCursor(c, level);
      // TextOf reads through the pointer, so a null node has to end the test here.
      ASSERT_NE(node, nullptr);
      EXPECT_EQ(c.LevelCursor[level], node);
      walked.push_back(TextOf(node));
      // X is a level 3 heading directly under A, so LevelCursor[2] must give A although no level 2
      // heading has come yet. A skipped level thus stands for the real parent.
      parents.push_back(level > 1 ? TextOf(c.LevelCursor[level - 1]) : "-");
    }
    EXPECT_EQ(walked, (std::vector<std::string>{"A", "X", "Y", "Z", "W", "B", "B1"}));
    EXPECT_EQ(parents, (std::vector<std::string>{"-", "A", "A", "A", "Z", "-", "B"}));
    // B was the last heading of level 1, so one more move at that level finds nothing.
    EXPECT_EQ(MoveLevelCursor(c, 1), nullptr);
  }
}

TEST_F(HeadingPassFixture, HeadingsInAFalseBranchAreNotCounted) {
  // With "html" defined, ".IF ipf" is false and its ".ELSE" branch is read.
  c.DefineList[1] = "html";
  ASSERT_EQ(Index({".1", "A", ".IF ipf", ".1", "hidden", ".2", "hidden", ".ELSE", ".2", "B", ".END",
                   ".2", "C"}),
            1);
  EXPECT_EQ(Shape(), "A(B C)");
  // The two hidden headings use up no numbers: A is 1, B is 2 and C is 3.
  EXPECT_EQ(c.HeadingNodes[2]->Number, 3);
}

TEST_F(HeadingPassFixture, FootnoteMarkersFlagHeadingsAndPages) {
  ASSERT_EQ(Index({"[before any heading]", ".1", "A", ".FU[]", "no note", ".2", "B", "a [note] here",
                   ".1", "C", "plain", ".FU", ".1", "D", "off [no]"}),
            1);
  // The flag records that a note was found somewhere, so the later bare ".FU" does not clear it.
  // The marker characters are kept too; only FootnotesEnabled goes back to 0.
  EXPECT_EQ(g.FootnotesPresent, 1);
  EXPECT_EQ(g.NoteBeginChar, '[');
  EXPECT_EQ(g.NoteEndChar, ']');
  EXPECT_EQ(g.FootnotesEnabled, 0);
  std::vector<int> flags;
  for (const auto& node : c.HeadingNodes) flags.push_back(node->HasFootnotes);
  EXPECT_EQ(flags, (std::vector<int>{1, 1, 0, 0}));  // B, and A that started its page
  // Page 0 (A and B); pages 1 (C) and 2 (D) have none.
  EXPECT_EQ(c.TopicFootnoteFlags, std::vector<Byte>{1});
}

TEST_F(HeadingPassFixture, FootnoteCommandForms) {
  // A blank before the begin character is skipped, but one after it is taken as the end character,
  // as in ".FU[ ]". The two characters are compared only for forms that switch footnotes on.
  struct Case {
    std::string command;
    bool enabled;
    char begin, end;
  } cases[] = {{".FU[]", true, '[', ']'},  {".FU []", true, '[', ']'}, {".FU[ ]", true, '[', ' '},
               {".fu{}", true, '{', '}'},  {".FU", false, 0, 0},       {".FU ", false, 0, 0},
               {".FU<", true, '<', '\r'}};
  for (const Case& k : cases) {
    // A fresh run state for each form keeps characters set by the previous one from satisfying the
    // checks.
    g = GeneratorRunState{};
    ASSERT_EQ(Index({".1", "A", k.command, ".2", "B"}), 1) << k.command;
    EXPECT_EQ(g.FootnotesEnabled, k.enabled ? 1 : 0) << k.command;
    // For ".FU<" the end character is the line's own CR. Reading on from there could swallow the
    // ".2", which would leave one heading instead of two.
    EXPECT_EQ(c.HeadingNodes.size(), 2u) << k.command << ": the next line is left alone";
    if (k.enabled) {
      EXPECT_EQ(g.NoteBeginChar, k.begin) << k.command;
      EXPECT_EQ(g.NoteEndChar, k.end) << k.command;
    }
  }
}

TEST_F(HeadingPassFixture, FootnotesOnAFarPageFlagItToo) {
  c.TargetFlags.TargetHtml = 1;
  ASSERT_EQ(Index({".FU[]", ".1", "A", ".NR 70000", ".1", "B", "a [note]"}), 1);
  // The number is above 65535 on purpose: held in 16 bits, 70000 would become 4464.
  EXPECT_EQ(c.HeadingNodes[1]->Page, 70000);
  EXPECT_EQ(c.HeadingNodes[1]->HasFootnotes, 1);
  // The list has one entry for each page from 0 up to the flagged one, hence 70001. The check must
  // stop the test, since the next line reads the last entry.
  ASSERT_EQ(c.TopicFootnoteFlags.size(), 70001u);
  EXPECT_EQ(c.TopicFootnoteFlags[70000], 1);
  EXPECT_EQ(c.TopicFootnoteFlags[0], 0);
}

TEST_F(HeadingPassFixture, WindowSplitsStartPagesAndMarkTheirMainChapter) {
  // With NewFileLevel 1, S, S1 and S2 would normally stay on page 0; the split gives them pages 1,
  // 2 and 3. T returns to level 2 and remains on page 3, and B takes page 4.
  ASSERT_EQ(Index({".1", "A", ".WA 30 70", ".2", "S", ".3", "S1", ".3", "S2", ".2", "T", ".1", "B"}), 1);
  std::vector<int> starts, pages;
  for (const auto& node : c.HeadingNodes) {
    starts.push_back(node->StartsSplit);
    pages.push_back(node->Page);
  }
  EXPECT_EQ(starts, (std::vector<int>{0, 1, 0, 0, 0, 0}));
  // In the split every heading starts a page; the ".2" after it ends it.
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3, 3, 4}));
  EXPECT_EQ(c.DocumentHasSplit, 1);
  EXPECT_EQ(c.SplitPending, 0);

  c.NoFramesMode = 1;
  ASSERT_EQ(Index({".1", "A", ".FA x", ".2", "S"}), 1);
  EXPECT_EQ(c.HeadingNodes[1]->StartsSplit, 0);
  // The run before left this at 1, so the 0 also shows that the pass resets it.
  EXPECT_EQ(c.DocumentHasSplit, 0);
}

TEST_F(HeadingPassFixture, BrowseSequenceCommands) {
  ASSERT_EQ(Index({".1", "A"}), 1);
  EXPECT_EQ(g.BrowseSequence, 0);
  ASSERT_EQ(Index({".1", "A", ".><"}), 1);
  EXPECT_EQ(g.BrowseSequence, 1);
}

TEST_F(HeadingPassFixture, HtmlPageNamesAndButtons) {
  c.TargetFlags.TargetHtml = 1;
  // Buttons 8 and 9 both ask for "intro" and the source spells it "Intro", so the match ignores
  // case and one heading can serve several buttons.
  c.FirstLastLineItems[0][0] = NavigationItem{8, "intro", "Intro"};
  c.FirstLastLineItems[1][3] = NavigationItem{9, "intro", "Start"};
  c.FirstLastLineItems[1][4] = NavigationItem{10, "links", "Links"};
  ASSERT_EQ(Index({".ID early", ".1", "A", ".ID Intro more words", ".ID second", ".1", "B", ".URL",
                   ".ID links", ".LO", ".1", "C", ".EX target", ".ID sub", ".LO", ".1", "D", ".ID last"}),
            1);
  // Only the first ".ID" of a page names it, so "second" is dropped. Names inside the ".URL" and
  // ".EX" sections, "links" and "sub", give no page name either.
  ASSERT_EQ(c.PageNameList.size(), 3u);
  // An ".ID" before the first heading has no page yet and is stored with page -1.
  EXPECT_EQ(c.PageNameList[0].Page, -1);
  EXPECT_EQ(c.PageNameList[0].Name, "early");
  EXPECT_EQ(c.PageNameList[1].Page, 0);
  EXPECT_EQ(c.PageNameList[1].Name, "Intro");
  EXPECT_EQ(c.PageNameList[2].Page, 3);
  EXPECT_EQ(c.PageNameList[2].Name, "last");
  EXPECT_EQ(c.ButtonHeading[8], c.HeadingNodes[0].get());
  EXPECT_EQ(c.ButtonHeading[9], c.HeadingNodes[0].get());
  EXPECT_EQ(c.ButtonHeading[10], c.HeadingNodes[1].get());  // also inside a .URL section
  EXPECT_TRUE(rep.errorList.empty());
  EXPECT_EQ(c.HeadingNodes[0]->ContextId, nullptr);

  // NoId switches off the page names only; buttons still find their heading through ".ID".
  c.ProjectSettings.NoId = 1;
  ASSERT_EQ(Index({".1", "A", ".ID intro"}), 1);
  EXPECT_TRUE(c.PageNameList.empty());
  EXPECT_EQ(c.ButtonHeading[8], c.HeadingNodes[0].get());
}

TEST_F(HeadingPassFixture, UnusablePageNamesFallBackToTheNumberedName) {
  c.TargetFlags.TargetHtml = 1;
  // Refused in any letter case are some fixed names and N with digits, with or without a closing T
  // or N. So are names with path parts, which would lead out of the target directory.
  const std::vector<std::string> refused = {"index", "Indxf", "IDX_W", "notes", "N007",  "n012T",
                                            "N3N",   "..",    "../up", "a/b",   "c:\\x", "sub\\x"};
  for (const std::string& name : refused) {
    // The ".ID fine" after the refused name must not step in: the first ".ID" decides, even when
    // it is unusable.
    ASSERT_EQ(Index({".1", "A", ".ID " + name, ".ID fine"}), 1) << name;
    EXPECT_TRUE(c.PageNameList.empty()) << name << ": a refused name leaves the page numbered";
    ASSERT_EQ(rep.errorList.size(), 1u) << name;
    EXPECT_EQ(rep.errorList[0].Text,
              "page name \"" + name + "\" (.ID) is taken or not allowed, the page keeps its number");
    EXPECT_EQ(rep.errorList[0].JoinedLine, 3);
    rep.errorList.clear();
  }
  // The same name on a second page is refused too.
  ASSERT_EQ(Index({".1", "A", ".ID Same", ".1", "B", ".ID same", ".1", "C", ".ID Nice", ".1", "D",
                   ".ID Nx1"}),
            1);
  // The "same" of page B collides with "Same" although the case differs. It gets no entry, so Nice
  // moves up to index 1.
  ASSERT_EQ(c.PageNameList.size(), 3u);
  EXPECT_EQ(c.PageNameList[1].Name, "Nice");
  EXPECT_EQ(c.PageNameList[2].Name, "Nx1");
  EXPECT_EQ(rep.errorList.size(), 1u);
  EXPECT_TRUE(IsUsablePageName("N"));
  EXPECT_TRUE(IsUsablePageName("Notes2"));
}

TEST_F(HeadingPassFixture, RtfContextIdentifiers) {
  c.TargetFlags.TargetRtf = 1;
  c.TargetFlags.TargetWinHelp4 = 1;
  ASSERT_EQ(Index({".ID none", ".1", "A", ".ID first x", ".ID   second", ".1", "B", ".EX prog.exe",
                   ".ID skipped", ".LO", ".1", "C", ".URL", ".ID alsoskipped"}),
            1);
  ASSERT_NE(c.HeadingNodes[0]->ContextId, nullptr);
  // For RTF the last ".ID" of a heading wins, unlike the page names in HTML, where the first one
  // does. Extra blanks before the identifier are skipped.
  EXPECT_EQ(*c.HeadingNodes[0]->ContextId, "second");
  // Identifiers inside ".EX" or ".URL" sections do not belong to the heading; C's section is not
  // even closed by ".LO".
  EXPECT_EQ(c.HeadingNodes[1]->ContextId, nullptr);
  EXPECT_EQ(c.HeadingNodes[2]->ContextId, nullptr);
  EXPECT_TRUE(c.PageNameList.empty());
}

TEST_F(HeadingPassFixture, UserBreakStopsAtAHeading) {
  c.UserCancel = 1;
  // The cancel flag is set before the run, but the plain line passes and the first heading ends
  // the job.
  EXPECT_EQ(Index({"text", ".1", "A"}), 98);
  EXPECT_EQ(rep.messages, std::vector<std::string>{"User Break"});
  EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{98});
}

TEST_F(HeadingPassFixture, ANewPassReplacesTheTreeAndItsLists) {
  c.TargetFlags.TargetHtml = 1;
  c.FirstLastLineItems[0][0] = NavigationItem{8, "intro", "Intro"};
  // This source fills everything the next run must empty: the footnote flags, a page name, a
  // button target and a split.
  ASSERT_EQ(Index({".FU[]", ".1", "A", ".ID intro", "[x]", ".WA", ".1", "B"}), 1);
  ASSERT_EQ(Index({".1", "Z"}), 1);
  EXPECT_EQ(Shape(), "Z");
  EXPECT_TRUE(c.PageNameList.empty());
  // The entry points to a node owned by HeadingNodes, so one kept from the first run would refer
  // to a node that was replaced.
  EXPECT_EQ(c.ButtonHeading[8], nullptr);
  EXPECT_TRUE(c.TopicFootnoteFlags.empty());
  EXPECT_EQ(c.DocumentHasSplit, 0);
  EXPECT_EQ(g.FootnotesPresent, 0);
}

}  // namespace
