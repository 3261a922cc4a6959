/*
 * Runs the contents-file writer as a job on a hand-built heading tree and compares the bytes of
 * the doc.CNT it leaves in a temporary directory. A test fills in title, split flag and headings
 * on its own Fixture first and then calls Write, which checks the job's end code before it reads
 * the file back. The failure cases run the job themselves, since they expect another code.
 */
#include "writers/cnt_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/startup.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "tests/support/files.h"
#include "tests/support/heading_trees.h"
#include "tests/support/targets.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

struct Fixture : TestRun {
  TempDir dir;

  Fixture() {
    UseTarget(c, OutTarget::WinHelp4);
    // The output names come from this one: doc.txt leads to doc.CNT and to doc.HLP in the :Base
    // line.
    c.MainSourceName = dir / "doc.txt";
    c.SourceFileList.push_back({0, c.MainSourceName});
    c.IniSettings.ContentsGeneralText = "General";
    c.SourceLoaded = 1;
  }

  std::string Write() {
    const std::int32_t code = RunAsJob(c, [&] { WriteCntFile(c); });
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void.
    EXPECT_EQ(code, kJobNormalEnd) << rep.AllErrors();
    return ReadFile(dir / "doc.CNT");
  }
};

TEST(CntFile, BooksPagesAndTopics) {
  Fixture f;
  f.c.DocumentTitle = "T\x84tigkeit";  // IBM 850 a-umlaut
  HeadingNode* a = AddHeading(f.c, "A", 1, nullptr, nullptr);
  HeadingNode* b = AddHeading(f.c, "B", 2, a, nullptr);
  // The last two arguments are the parent and the heading before it on the same level; the number
  // turns up in the topic name, here h3.
  AddHeading(f.c, "Caf\x82", 3, a, b);  // IBM 850 e-acute
  AddHeading(f.c, "D", 4, nullptr, a);
  EXPECT_EQ(f.Write(), ":Base " + (f.dir / "doc.HLP") +
                           "\r\n"
                           ":Title T\xE4tigkeit\r\n"
                           "1 A\r\n"
                           "2 General=h1\r\n"
                           "2 B=h2\r\n"
                           "2 Caf\xE9=h3\r\n"
                           "1 D\r\n"
                           "2 General=h4\r\n");
  EXPECT_TRUE(f.rep.MessagesContain("Writing CNT file..."));
}

TEST(CntFile, EmptyBooksIdentifiersAndSplitWindows) {
  Fixture f;
  f.c.DocumentTitle.clear();
  // In a split document each page entry also names its window: navi for the heading that starts
  // the split, main for the others.
  f.c.DocumentHasSplit = 1;
  HeadingNode* a = AddHeading(f.c, "A", 1, nullptr, nullptr);
  a->EmptyTopic = 1;  // a book without a page of its own
  HeadingNode* b = AddHeading(f.c, "B", 2, a, nullptr);
  // An identifier takes the place of the number: intro instead of h2.
  b->ContextId = std::make_unique<std::string>("intro");
  HeadingNode* c = AddHeading(f.c, "C", 3, nullptr, a);
  c->StartsSplit = 1;
  c->EmptyTopic = 1;  // begins a split: still its own page
  AddHeading(f.c, "C1", 4, c, nullptr);
  AddHeading(f.c, "E", 5, nullptr, c);
  EXPECT_EQ(f.Write(), ":Base " + (f.dir / "doc.HLP") +
                           "\r\n"
                           "1 A\r\n"
                           "2 B=intro>main\r\n"
                           "1 C\r\n"
                           "2 General=h3>navi\r\n"
                           "2 C1=h4>main\r\n"
                           "1 E\r\n"
                           "2 General=h5>main\r\n");
}

TEST(CntFile, OneHeadingIsABookWithItsPage) {
  Fixture f;
  f.c.DocumentTitle = "T";
  AddHeading(f.c, "Only", 1, nullptr, nullptr);
  EXPECT_EQ(f.Write(), ":Base " + (f.dir / "doc.HLP") + "\r\n:Title T\r\n1 Only\r\n2 General=h1\r\n");
}

TEST(CntFile, NeverReplacesAnInputAndStopsWhenItCannotBeWritten) {
  {
    // The source itself has the contents file's name.
    Fixture f;
    f.c.MainSourceName = f.dir.WriteFile("doc.CNT", "source text\r\n");
    f.c.SourceFileList = {{0, f.c.MainSourceName}};
    AddHeading(f.c, "A", 1, nullptr, nullptr);
    EXPECT_EQ(RunAsJob(f.c, [&] { WriteCntFile(f.c); }), kJobCannotCreateOutput);
    EXPECT_EQ(ReadFile(f.c.MainSourceName), "source text\r\n");
    EXPECT_TRUE(f.rep.ErrorsContain("would overwrite an input file")) << f.rep.AllErrors();
  }
  {
    Fixture f;
    // A directory of that name makes creating the file fail whatever rights the user has.
    std::filesystem::create_directory(f.dir / "doc.CNT");
    AddHeading(f.c, "A", 1, nullptr, nullptr);
    EXPECT_EQ(RunAsJob(f.c, [&] { WriteCntFile(f.c); }), kJobCannotCreateOutput);
    EXPECT_TRUE(f.rep.ErrorsContain("Error while creating target file")) << f.rep.AllErrors();
  }
}

}  // namespace
