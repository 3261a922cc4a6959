// The colouring and spelling benchmark.
//
//   quillo_colouring_bench [Google Benchmark options]
//
// Colouring/<size>: the synthetic source of the editor benchmark (one long
// paragraph of 100,000 bytes in its middle) in the text model with the
// colouring of a source file and spell checking on, against a small source
// of 50,000 bytes with a paragraph of 10,000 bytes ("Colouring/small").  It
// reports, in microseconds of processor time per drawn line of 85 columns:
//   scroll_line_us  a page of 40 lines coloured at every page from the first
//                   to the last line (the mean over all pages)
//   scroll_page_max the slowest of those pages, per line
//   jump_line_us    a page in the middle of the long paragraph, coloured
//                   right after the text was loaded (nothing kept yet)
//   type_line_us    the page around the cursor coloured after every key of
//                   a word typed in the middle of the long paragraph (in the
//                   small source: in its middle)
// QUILLO_BENCH_SIZES chooses the sizes in MB ("10" by default).
//
// Spelling: a list of 200,000 words read from its file (load_ms), and every
// word of a 1 MB source looked up in it (check_ms, words_checked; unknown:
// the occurrences of the one word of the source the list lacks).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_tools.h"
#include "bench/synthetic_source.h"
#include "editor/both_editor.h"
#include "platform/text_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongParagraph = 100000;
constexpr std::size_t kSmallSource = 50000;
constexpr std::size_t kSmallParagraph = 10000;
constexpr int kRows = 40;
constexpr int kColumns = 85;

double Microseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

TemporaryFolder& TheWorkspace() {
  static TemporaryFolder workspace("quillo-colouring-bench");
  return workspace;
}

// The editor as a window has it: its view, the colouring of a source file
// and spell checking on, with every word of the text known but a few.
class BenchEditor : public editor::TBothEditor {
 public:
  BenchEditor() {
    SetWrapMode(1);
    SetViewSize(kRows, kColumns + 5);
    editor::ColouringSettings colouring;
    colouring.Html = editor::kHtmlTags | editor::kHtmlQuotedValues;
    colouring.ShowLineEnds = true;
    colouring.Toggles = "\x02\x13\x14\x16\x19*";
    colouring.IndexChar = '#';
    SetColouring(colouring);
  }
  void CheckSpelling() {
    EnableSpellChecking();
    AbsorbWords(false);
    Dictionary().RemoveWord("compiler");
  }
  // One page drawn from `top`: the time per line.
  double DrawPage(int top, std::vector<editor::ColourPair>& pairs) {
    const int last = std::min(top + kRows, LineCount());
    const double start = ThreadCpuSeconds();
    for (int line = top; line < last; ++line) ColourLine(line, 1, kColumns, pairs);
    return (ThreadCpuSeconds() - start) * 1e6 / std::max(1, last - top);
  }

 protected:
  // A new, empty list for the benchmark.
  bool AskYesNo(std::string_view) override { return true; }
};

// The synthetic source of `bytes` with a long paragraph of `paragraph` bytes
// in its middle (none for 0).
std::string SourceOf(const std::string& name, std::size_t bytes, std::size_t paragraph) {
  const fs::path path = TheWorkspace().dir / name;
  if (fs::exists(path)) return path.string();
  if (paragraph > 0)
    WriteSourceWithLongParagraph(path.string(), bytes, paragraph);
  else
    WriteSource(path.string(), bytes);
  return path.string();
}

// The display line in the middle of the long paragraph, or of the text.
int MiddleLine(const BenchEditor& model) {
  int longest = model.LineCount() / 2;
  int longestLength = 0;
  for (int line = 0; line < model.LineCount();) {
    const int end = model.ParagraphEnd(line);
    if (end - line > longestLength) {
      longestLength = end - line;
      longest = line + (end - line) / 2;
    }
    line = end + 1;
  }
  return longestLength > 10 ? longest : model.LineCount() / 2;
}

void ColouringBenchmark(benchmark::State& state, const std::string& source) {
  double scroll = 0;
  double pageMax = 0;
  double jump = 0;
  double typing = 0;
  std::vector<editor::ColourPair> pairs;
  for (auto _ : state) {
    auto model = std::make_unique<BenchEditor>();
    if (!model->LoadFile(source).ok) {
      state.SkipWithError("the model cannot load the source");
      break;
    }
    model->CheckSpelling();
    const int middle = MiddleLine(*model);
    // A jump into the middle of the long paragraph before anything is kept.
    jump += model->DrawPage(middle, pairs);

    // Scrolling from the first line to the last, a page at a time.
    double sum = 0;
    int pages = 0;
    for (int top = 0; top < model->LineCount(); top += kRows) {
      const double perLine = model->DrawPage(top, pairs);
      sum += perLine;
      pageMax = std::max(pageMax, perLine);
      ++pages;
    }
    scroll += sum / std::max(1, pages);

    // Typing a word in the middle: the page around the cursor after each key.
    model->SetCursor({middle, 20});
    double typed = 0;
    const std::string word = "word ";
    for (const char ch : word) {
      model->HandleChar(static_cast<unsigned char>(ch));
      typed += model->DrawPage(std::max(0, model->Cursor().line - kRows / 2), pairs);
    }
    typing += typed / static_cast<double>(word.size());
    state.SetIterationTime(sum * kRows / 1e6);
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations == 0) return;
  state.counters["src_MB"] = static_cast<double>(fs::file_size(source)) / 1e6;
  state.counters["scroll_line_us"] = scroll / iterations;
  state.counters["scroll_page_max"] = pageMax;
  state.counters["jump_line_us"] = jump / iterations;
  state.counters["type_line_us"] = typing / iterations;
}

void SpellingBenchmark(benchmark::State& state) {
  constexpr std::size_t kWords = 200000;
  const std::string source = SourceOf("spelling1.txt", 1000 * 1000, 0);
  std::string text;
  platform::ReadWholeFile(source, text);
  // The list: the words of the source but one, and others up to 200,000.
  const std::string listFile = (TheWorkspace().dir / "words.dic").string();
  if (!fs::exists(listFile)) {
    editor::SpellingDictionary words;
    words.SetEndings("s en");
    for (const editor::WordSpan& word : editor::SplitIntoWords(text))
      words.AddWord(words.NormalWordForm(std::string_view(text).substr(word.start, word.length)));
    words.RemoveWord("compiler");
    for (std::size_t n = 0; words.WordCount() < kWords; ++n) words.AddWord("zz" + IndexWord(n));
    words.Save(listFile);
  }
  double load = 0;
  double check = 0;
  std::size_t checked = 0;
  std::size_t unknown = 0;
  for (auto _ : state) {
    editor::SpellingDictionary list;
    list.SetEndings("s en");
    Clock::time_point start = Clock::now();
    if (!list.Load(listFile).ok() || list.WordCount() != kWords) {
      state.SkipWithError("the word list cannot be read");
      break;
    }
    load += Microseconds(start) / 1000;
    start = Clock::now();
    checked = unknown = 0;
    for (const editor::WordSpan& word : editor::SplitIntoWords(text)) {
      ++checked;
      if (!list.IsKnownWord(std::string_view(text).substr(word.start, word.length))) ++unknown;
    }
    check += Microseconds(start) / 1000;
    state.SetIterationTime((load + check) / 1000);
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations == 0) return;
  state.counters["load_ms"] = load / iterations;
  state.counters["check_ms"] = check / iterations;
  state.counters["words_checked"] = static_cast<double>(checked);
  state.counters["unknown"] = static_cast<double>(unknown);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string small = SourceOf("small.txt", kSmallSource, kSmallParagraph);
  TimedByItself(benchmark::RegisterBenchmark("Colouring/small", ColouringBenchmark, small));
  for (const std::size_t mb : Sizes("10")) {
    const std::string source = SourceOf("src" + std::to_string(mb) + ".txt", mb * 1000 * 1000, kLongParagraph);
    const std::string name = "Colouring/" + std::to_string(mb) + "MB";
    TimedByItself(benchmark::RegisterBenchmark(name.c_str(), ColouringBenchmark, source));
  }
  TimedByItself(benchmark::RegisterBenchmark("Spelling/200000words_1MB", SpellingBenchmark));
  return RunRegisteredBenchmarks(argc, argv);
}
