// Plain RTF documents of other programs' writers (LibreOffice and pandoc,
// made by writers/make_fixtures.sh) converted into a source that Quillo
// compiles without an error, with every heading and its level, every
// footnote and every character.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/reverse/conversion_run.h"
#include "tests/support/compile_run.h"
#include "tests/support/sources.h"

namespace {

using Headings = std::vector<std::pair<char, std::string>>;

// The heading lines of a source: each level with the text of the line after it.
Headings HeadingsOf(const std::string& source) {
  Headings headings;
  const std::vector<std::string> lines = SplitCrLf(source);
  // Stopping one short keeps lines[i + 1] in range, and an empty source gives no headings. The
  // line must be exactly two characters, so ".1" followed by "Introduction" gives {'1',
  // "Introduction"}, while ".TA Table" or ".7" is passed over.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    if (lines[i].size() == 2 && lines[i][0] == '.' && lines[i][1] >= '1' && lines[i][1] <= '6')
      headings.emplace_back(lines[i][1], lines[i + 1]);
  return headings;
}

class WriterFixture : public testing::TestWithParam<const char*> {};

TEST_P(WriterFixture, ConvertsToASourceThatCompilesAndKeepsTheDocument) {
  ConversionRun run;
  // A fatal assertion, since the checks below have no meaning without a finished conversion.
  ASSERT_EQ(run.Rtf(ReadFixture(std::string("writers/") + GetParam()), true), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_TRUE(run.rep.errors.empty()) << run.rep.AllErrors();
  const std::string source = run.Output();

  const Headings expected = {{'1', "Introduction"}, {'2', "Notes"}, {'3', "A table"}, {'1', "Pictures"}};
  // Comparing the whole list also catches an extra heading, a changed level or a different order.
  EXPECT_EQ(HeadingsOf(source), expected) << source;
  EXPECT_TRUE(Contains(source, ".fu<>\r\n")) << source;
  EXPECT_TRUE(Contains(source, "The text of the first footnote.>")) << source;
  EXPECT_TRUE(Contains(source, "The second footnote.>")) << source;
  EXPECT_TRUE(Contains(source, "^bold^, ~italic~ and _underlined_ words.")) << source;
  // The accented letters are single bytes of the DOS code page. Literals are split where the next
  // letter is a hex digit: "\x9A" "bel" in one piece would read b and e as part of the escape.
  EXPECT_TRUE(Contains(source, "Umlauts: \x8Erger, \x99l, \x9A" "bel, \x84u\xE1" "erst, \x94" "de, \x81" "ber; "
                               "and an e with acute: caf\x82."))
      << source;
  EXPECT_TRUE(Contains(source, ".TA Table\r\nName")) << source;
  EXPECT_TRUE(Contains(source, "A small picture follows.")) << source;
  EXPECT_TRUE(Contains(source, "The end.")) << source;

  // Each target gets its own CompileRun, so no errors carry over, and the EXPECT checks let the
  // remaining targets run after a failure.
  for (const char* target : {"html", "ipf", "rtftext"}) {
    CompileRun compile;
    compile.ReadSettings(ReadFixture("reverse.ini"));
    compile.AddSource(source);
    compile.SetTarget(target);
    EXPECT_EQ(compile.Run(), kJobNormalEnd) << target << compile.rep.AllErrors();
    EXPECT_TRUE(compile.rep.errorList.empty()) << target << compile.rep.AllErrors();
    EXPECT_TRUE(compile.rep.errors.empty()) << target << compile.rep.AllErrors();
  }
}

INSTANTIATE_TEST_SUITE_P(Writers, WriterFixture, testing::Values("libreoffice.rtf", "pandoc.rtf"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the extension goes: "pandoc.rtf" becomes "pandoc".
                           return std::string(info.param).substr(0, std::string(info.param).find('.'));
                         });

}  // namespace
