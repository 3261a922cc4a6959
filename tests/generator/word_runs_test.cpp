// The output pass takes the words of running text as runs where it can: a
// compile must write what the same compile writes while every character is
// traced, which makes the reader and the passes take the characters one by
// one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "core/command_line.h"
#include "core/core_state.h"
#include "tests/support/compile_run.h"
#include "tests/support/files.h"
#include "tests/support/sources.h"

namespace {

namespace fs = std::filesystem;

// Words that no keyword can match beside words in the buckets of keywords
// (found and not found, with endings, of several words, linked once per
// paragraph), letters the targets escape, toggles, the index marker,
// footnotes, typed addresses, blanks and tabs in a row, short words, bytes
// next to the letters "A" to "Z" and "a" to "z" in the code table and lines
// long enough to wrap in the middle of a run of words.
const std::string kSource = CrLfLines({
    ".TI Runs of words",
    ".FU[]",
    ".1",
    "First chapter",
    "",
    "The #compiler reads a #:help file: and writes #pages to the target.",
    "Some words in a row: to be or not to be, that is the question of all words here.",
    "A compiler, compilers and the help file of many compilers make pages; a help file is read.",
    "Words with M\x84rchen and caf\x82 & {braces} and back\\slash stand in runs of text too.",
    "Bytes beside letters: alpha@beta gamma`delta epsilon\x7Fzeta etaZ\xC1theta iota\xE1kappa lambda0123mu nu AZaz xi.",
    "Toggles ^bold^ and ~italic~ switch, a#marked word and #:a phrase: are index words.",
    "Footnotes[A note with words.] follow, and https://www.example.org/ is an address.",
    "Two  blanks,\ttabs\tand three   blanks stand between words of this long source line that runs on and on over the column where the output wraps its lines, word after word after word after word.",
    "",
    ".2",
    "Second chapter",
    "",
    "The compiler of the first chapter and the help file are linked here, pages too, and",
    "compiler again in the same paragraph stays plain text, as the help file does.",
    "x y z ab cd efg hij klmno pqrst uvwxyz a b c d e f g h i j k l m n o p q r s t u v w x y z",
    "",
    "  An indented paragraph with a compiler and pages in it.",
    "",
    "- a list item with the help file",
    "- another item with words and compilers",
    "",
    ".1",
    "Third chapter",
    "",
    "The end of the compiler and of the pages.",
});

// The files a compile of `kSource` to `target` writes, by name, read back;
// `traced`: with every character traced.
std::map<std::string, std::string> Compiled(std::string_view target, bool traced) {
  CompileRun run;
  run.ReadSettings(ReadFixture("generate_settings.ini"));
  run.AddSource(kSource);
  run.SetTarget(target);
  run.c.TraceChars = traced ? 1 : 0;
  EXPECT_EQ(run.Run(), kJobNormalEnd) << target << (traced ? " traced: " : ": ") << run.rep.AllErrors();
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(run.dir.Path())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = fs::relative(entry.path(), run.dir.Path()).string();
    // The report page of HTML names the time of the run.
    if (name == "doc.txt" || name == "doc.ini" || name == "Doc.html") continue;
    // The help project names the run's directory.
    std::string bytes = ReadFile(entry.path().string());
    for (std::size_t at; (at = bytes.find(run.dir.Path())) != std::string::npos;)
      bytes.replace(at, run.dir.Path().size(), "DIR");
    files[name] = bytes;
  }
  return files;
}

TEST(WordRuns, EveryTargetWritesWhatTheCharactersOneByOneGive) {
  for (const char* target : {"ipf", "winhelp3", "winhelp4", "rtftext", "html"}) {
    const std::map<std::string, std::string> runs = Compiled(target, false);
    const std::map<std::string, std::string> single = Compiled(target, true);
    EXPECT_FALSE(runs.empty()) << target;
    ASSERT_EQ(runs.size(), single.size()) << target;
    for (const auto& [name, bytes] : runs) {
      const auto other = single.find(name);
      ASSERT_NE(other, single.end()) << target << ": " << name;
      EXPECT_EQ(bytes, other->second) << target << ": " << name;
    }
  }
}

}  // namespace
