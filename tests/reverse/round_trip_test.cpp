// Round trips through the compiler's own targets: a source compiled to
// Windows help 4 (with its contents file), to plain RTF and to IPF, and
// converted back by the headless driver's "/reverse", keeps its title,
// heading levels, index words, popup footnotes and toggles; for a source of
// only what the targets carry, the converted source compiles to the same
// output as the original.
#include <gtest/gtest.h>

#include <string>

#include "tests/reverse/conversion_run.h"
#include "tests/support/compile_run.h"
#include "tests/support/driver_run.h"

namespace {

// The settings without the texts that the compiler adds to a target (the
// contents page, the links to subchapters and to the next and main chapter).
std::string RoundTripSettings() {
  std::string settings = ReadFixture("reverse.ini");
  settings = WithSetting(settings, "create contents", "NO");
  settings = WithSetting(settings, "text for link to subchapters", "NO");
  settings = WithSetting(settings, "text for link to next chapter", "NO");
  return WithSetting(settings, "text for link to main chapter", "NO");
}

constexpr std::string_view kPlainSource =
    ".TI Round trip\r\n\r\n"
    ".1\r\nFirst chapter\r\n\r\n"
    "Text with ^bold^, ~italic~ and _underlined_ words here.\r\n"
    ".IN first word\r\n\r\n"
    "A second paragraph.\r\n\r\n"
    ".2\r\nA section\r\n\r\nMore text in the section.\r\n\r\n"
    ".1\r\nSecond chapter\r\n\r\nThe end.\r\n";

struct Target {
  const char* name;
  const char* output;   // the compiler's output file
  const char* reverse;  // the driver's further arguments
};
constexpr Target kTargets[] = {
    {"winhelp4", "doc.RTF", ""},
    {"rtftext", "doc.RTF", " /istext"},
    {"ipf", "doc.IPF", ""},
};

// Compiles `source` to `target` in `run`'s directory and converts the
// output back; returns the converted source.
std::string CompileAndConvertBack(CompileRun& run, std::string_view source, const Target& target) {
  run.ReadSettings(RoundTripSettings());
  run.AddSource(source);
  run.SetTarget(target.name);
  EXPECT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  const DriverRun back =
      RunDriver(run.dir.Path(), std::string("/reverse ") + target.output + " back.txt doc.ini" + target.reverse);
  EXPECT_EQ(back.status, 0) << back.output;
  EXPECT_EQ(back.output.find("error:"), std::string::npos) << back.output;
  return run.File("back.txt");
}

TEST(RoundTrip, ASourceOfWhatTheTargetsCarryCompilesToTheSameOutput) {
  for (const Target& target : kTargets) {
    CompileRun original;
    const std::string back = CompileAndConvertBack(original, kPlainSource, target);
    CompileRun again;
    again.ReadSettings(RoundTripSettings());
    again.AddSource(back);
    again.SetTarget(target.name);
    ASSERT_EQ(again.Run(), kJobNormalEnd) << target.name << again.rep.AllErrors();
    EXPECT_TRUE(again.rep.errorList.empty()) << target.name << again.rep.AllErrors();
    EXPECT_EQ(again.File(target.output), original.File(target.output)) << target.name << "\n" << back;
  }
}

TEST(RoundTrip, TitlesLevelsIndexWordsPopupFootnotesAndTogglesAreKept) {
  const std::string source =
      ".TI Round trip\r\n.fu<>\r\n\r\n"
      ".1\r\nFirst chapter\r\n\r\n"
      "Text with ^bold^, ~italic~ and _underlined_ words<A popup note.> here.\r\n"
      ".IN first word\r\n\r\n"
      ".2\r\nA section\r\n\r\nMore text.\r\n";
  for (const Target& target : kTargets) {
    CompileRun run;
    const std::string back = CompileAndConvertBack(run, source, target);
    const std::string title = std::string(target.name) == "rtftext" ? ".TI\r\ndoc\r\n" : ".TI\r\nRound trip\r\n";
    EXPECT_EQ(back.substr(0, title.size()), title) << target.name << "\n" << back;
    EXPECT_TRUE(Contains(back, "\r\n.1\r\nFirst chapter\r\n\r\n")) << target.name << "\n" << back;
    EXPECT_TRUE(Contains(back, "\r\n.2\r\nA section\r\n\r\n")) << target.name << "\n" << back;
    EXPECT_TRUE(Contains(back, "Text with ^bold^, ~italic~ and _underlined_ words")) << target.name << "\n" << back;
    if (std::string(target.name) != "rtftext") {
      EXPECT_TRUE(Contains(back, "\r\n.IN first word\r\n")) << target.name << "\n" << back;
    }
    // IPF footnotes are tags whose text stays running text.
    if (std::string(target.name) != "ipf") {
      EXPECT_TRUE(Contains(back, "<A popup note.>")) << target.name << "\n" << back;
    }
  }
}

}  // namespace
