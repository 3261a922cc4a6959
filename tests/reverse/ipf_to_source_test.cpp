// The IPF reverse conversion: tags, entities, line ends, lists, index
// entries and its stops.
#include <gtest/gtest.h>

#include <string>

#include "tests/reverse/conversion_run.h"

namespace {

// An unknown entity is reported as an error, yet the job ends normally and counts as succeeded, so
// the return code alone does not show such reports.
TEST(IpfToSource, ConvertsTheFixtureAsWrittenByHand) {
  ConversionRun run;
  ASSERT_EQ(run.Ipf(ReadFixture("ipf.ipf")), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_EQ(run.Output(), ReadFixture("ipf_expected.txt"));
  EXPECT_TRUE(run.rep.ErrorsContain("Unknown &unknown. Search \"??\" !"));
  EXPECT_TRUE(run.rep.MessagesContain(run.dir / "in.ipf" + " --> " + run.dir / "out.txt"));
  EXPECT_EQ(run.c.JobSucceeded, 1);
}

// In the soft line end case the blank in column 63 is the first after column 60, but it follows
// "bb." and is passed over; the line ends at the next one, column 66. In "a:b c.d" the tag runs
// from the colon to the period, which leaves "ad". "$" stays single because it is not among the
// toggles.
TEST(IpfToSource, LineEndsAndCharacters) {
  struct Case {
    const char* what;
    const char* settings;
    std::string ipf;
    std::string expected;
  } cases[] = {
      {"a line end in a paragraph is a blank, none after a blank or a tag", "",
       "one\r\ntwo \r\nthree:p.\r\nfour\r\n", "one two three\r\n\r\nfour\r\n"},
      {"an empty line adds no blank", "", "one\r\n\r\ntwo\r\n", "one two\r\n"},
      {"a heading tag with attributes and its text on the same line", "", ":h3 res=7 x=y.Title\r\ntext\r\n",
       "\r\n\r\n.3\r\nTitle\r\n\r\ntext\r\n"},
      {"with soft line ends a running line ends at the first blank after column 60, not after a sentence end", "",
       std::string(58, 'a') + " bb. cc dd\r\n",
       std::string(58, 'a') + " bb. cc\r\ndd\r\n"},
      {"a colon in running text starts a tag that is dropped", "", "a:b c.d\r\n", "ad\r\n"},
      {"text and entity characters equal to a toggle are doubled", "toggles = `~^_{}|:%[]&\r\n",
       "a:hp2.b:ehp2.c&colon.d&amp.e $\r\n", "a^b^c::d&&e $\r\n"},
      {"entities in the ISO code page", "source codepage = ISO\r\n", "&Ae.&ue.&Beta.\r\n", "\xC4\xFC\xDF\r\n"},
      {"a second-level index entry is no running text", "", "word:i2 refid=x.phrase\r\n next\r\n", "word next\r\n"},
      {"an artwork tag without a file name writes nothing", "", ":artwork align=left.x\r\n", "x\r\n"},
  };
  for (const Case& test : cases) {
    // A fresh core for each case keeps changed toggles or code pages from reaching the next one.
    ConversionRun run(test.settings);
    EXPECT_EQ(run.Ipf(test.ipf), kJobNormalEnd) << test.what << run.rep.AllErrors();
    EXPECT_EQ(run.Output(), test.expected) << test.what;
  }
}

TEST(IpfToSource, ListsOutsideTheirRulesAreReportedAndKeepTheText) {
  {
    ConversionRun run;
    // The stray item gets the first list character, and both stray end tags vanish from the text.
    // The line end after "loose" becomes the blank before "after".
    ASSERT_EQ(run.Ipf(":li.loose\r\n:eul.:eol.after\r\n"), kJobNormalEnd);
    EXPECT_EQ(run.Output(), "\r\n- loose after\r\n");
    EXPECT_TRUE(run.rep.ErrorsContain("List item outside a list: it becomes an item of the first level."));
    EXPECT_TRUE(run.rep.ErrorsContain("List end without a list start: it is passed over."));
  }
  {
    // Two list characters: a third level stops the job, the text so far stays.
    ConversionRun run;
    // The output breaks off right after "two", without a line end, because the stop comes at the
    // third list start.
    EXPECT_EQ(run.Ipf(":ul.:li.one\r\n:ul.:li.two\r\n:ul.:li.three\r\n"), kJobSourceError);
    EXPECT_EQ(run.Output(), "\r\n\r\n- one\r\n* two");
    EXPECT_TRUE(run.rep.ErrorsContain("Sorted/unsorted list problem: not enough list chars in ini file defined - "
                                      "edit ini file!"));
  }
}

// Index entries wait for the end of their text line and are written below it, at most 50 at a
// time. Entry 51 forces the line to end, so the first 50 follow "text"; the last one waits for the
// paragraph tag and comes after an empty line.
TEST(IpfToSource, MoreThanFiftyIndexEntriesOnALineAreAllWritten) {
  ConversionRun run;
  std::string ipf = "text";
  for (int i = 1; i <= 51; ++i) ipf += ":i1.entry " + std::to_string(i) + "\r\n";
  ipf += ":p.";
  std::string expected = "text\r\n";
  for (int i = 1; i <= 50; ++i) expected += ".IN entry " + std::to_string(i) + "\r\n";
  expected += "\r\n.IN entry 51\r\n\r\n";
  ASSERT_EQ(run.Ipf(ipf), kJobNormalEnd);
  EXPECT_EQ(run.Output(), expected);
  EXPECT_TRUE(run.rep.MessagesContain("More than 50 index entries before one line end: the line is ended early."));
}

TEST(IpfToSource, IndexEntriesAtTheEndOfTheFileAreWritten) {
  ConversionRun run;
  // Neither a line end nor a tag follows, so the end of the file itself must write out the running
  // text and the waiting entry.
  ASSERT_EQ(run.Ipf("last words:i1.final"), kJobNormalEnd);
  EXPECT_EQ(run.Output(), "last words\r\n.IN final\r\n");
}

TEST(IpfToSource, Stops) {
  {
    ConversionRun run("source format = WORDSTAR4\r\n");
    EXPECT_EQ(run.Ipf(":p.x"), kJobNotSupported);
    EXPECT_TRUE(run.rep.ErrorsContain("IPF to WordStar not supported"));
  }
  {
    ConversionRun run;
    run.c.IpfFileName = run.dir / "missing.ipf";
    // The job is started directly because run.Ipf would first write an input file and set its
    // name.
    EXPECT_EQ(RunAsJob(run.c, [&] { IpfToSource(run.c); }), kJobMissingInput);
    EXPECT_TRUE(run.rep.ErrorsContain("IPF file not found."));
  }
  {
    ConversionRun run;
    // Ipf writes its input under this same name, so source and target are one file. The stop must
    // come before the target is touched.
    run.c.ImportTargetName = run.dir / "in.ipf";
    EXPECT_EQ(run.Ipf(":p.keep me"), kJobCannotCreateOutput);
    EXPECT_EQ(ReadFile(run.dir / "in.ipf"), ":p.keep me");
  }
}

}  // namespace
