/*
 * Checks the word hash, the capitals routine and the rules by which errors are recorded and a job
 * is ended. The error tests set the line number and switches in a core, call the recording
 * reporter and look at both its list and the core's error fields. The last test runs a job that
 * stops itself.
 */
#include "core/reporter.h"

#include <gtest/gtest.h>

#include "core/core_state.h"
#include "tests/support/recording_reporter.h"

namespace {

TEST(StringHash8, BucketsByFirstAndThirdCharacter) {
  // Words shorter than three characters share bucket 170, but zzzz lands there too, so the bucket
  // does not mark short words. The explicit length 3 keeps the zero byte inside the string.
  const std::pair<std::string, int> cases[] = {
      {"", 170}, {"a", 170}, {"ab", 170}, {"abc", 19}, {"ABC", 19},
      {std::string("\xff\x00\xfe", 3), 0xFE}, {"0a0", 0}, {"zzzz", 0xAA},
  };
  for (const auto& [word, bucket] : cases) EXPECT_EQ(StringHash8(word), bucket) << word;
}

TEST(UpperCaseStr, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(UpperCaseStr("abz.Txt"), "ABZ.TXT");
  // CP 850 a-umlaut and sharp s stay as they are.
  EXPECT_EQ(UpperCaseStr("\x84\xe1x"), "\x84\xe1X");
}

TEST(ErrorKinds, RepeatingErrorsRecordedSixLinesApart) {
  Core c;
  RecordingReporter rep(c);
  struct Step { int line; Byte kind; bool recorded; } steps[] = {
      {10, kErrorRepeating, true}, {13, kErrorRepeating, false},
      {17, kErrorRepeating, false}, {23, kErrorRepeating, true},
      {24, kErrorAlways, true}, {25, kErrorRepeating, false},
  };
  size_t expected = 0;
  for (const auto& s : steps) {
    // Set back before each step, to show that a dropped error clears it as well.
    c.NoErrorSoFar = 1;
    c.LineNumber = s.line;
    rep.ErrorAtLine("de", "en", s.kind);
    if (s.recorded) ++expected;
    EXPECT_EQ(rep.errorList.size(), expected) << "line " << s.line;
    EXPECT_EQ(c.NoErrorSoFar, 0) << "line " << s.line;
    EXPECT_EQ(c.LastErrorLine, s.line);
  }
}

// An ignored warning leaves no trace: NoErrorSoFar stays 1 and LastErrorLine keeps its starting
// value of -100.
TEST(ErrorKinds, WarningsIgnoredWhenQuietOrWordStar) {
  struct Case { Byte quiet, wordstar; bool recorded; } cases[] = {
      {0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
  for (const auto& k : cases) {
    Core c;
    RecordingReporter rep(c);
    c.Quiet = k.quiet;
    c.IniSettings.WordStarFormat = k.wordstar;
    c.LineNumber = 5;
    rep.ErrorAtLine("Warnung", "warning", kWarning);
    EXPECT_EQ(rep.errorList.size(), k.recorded ? 1u : 0u);
    EXPECT_EQ(c.NoErrorSoFar, k.recorded ? 0 : 1);
    EXPECT_EQ(c.LastErrorLine, k.recorded ? 5 : -100);
  }
}

TEST(ErrorKinds, EntryTextFollowsLanguageAndFileCount) {
  Core c;
  RecordingReporter rep(c);
  c.SourceFileList.push_back({0, "a.txt"});
  c.LineNumber = 7;
  // The offset is subtracted from the line number: 7 gives 6, and later 20 gives 19.
  c.ErrorLineOffset = 1;
  rep.ErrorAtLine("Fehler", "fault", kErrorAlways);
  ASSERT_EQ(rep.errorList.size(), 1u);
  EXPECT_EQ(rep.errorList[0].JoinedLine, 6);
  EXPECT_EQ(rep.errorList[0].Display, "line 6: fault");
  c.IniSettings.Language = 1;
  c.LineNumber = 20;
  rep.ErrorAtLine("Fehler", "fault", kErrorAlways);
  EXPECT_EQ(rep.errorList[1].Display, "Zeile 19: Fehler");
}

TEST(JobFinished, UnwindsTheJobOnce) {
  Core c;
  RecordingReporter rep(c);
  bool after = false;
  // JobFinished does not return to its caller. Control leaves the function at once, and RunAsJob
  // hands back the code, so `after` stays false.
  const auto code = RunAsJob(c, [&] {
    Report(c, "Halt", "stop", true);
    c.Reporter->JobFinished(kJobCannotCreateOutput);
    after = true;
  });
  EXPECT_EQ(code, kJobCannotCreateOutput);
  EXPECT_FALSE(after);
  EXPECT_EQ(rep.jobEnds, std::vector<std::int32_t>{12});
  EXPECT_EQ(rep.errors, std::vector<std::string>{"stop"});
  // The same core can run another job afterwards, and the earlier code does not stick.
  EXPECT_EQ(RunAsJob(c, [] {}), kJobNormalEnd);
}

}  // namespace
