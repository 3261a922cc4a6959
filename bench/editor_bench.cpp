// The editor benchmark.
//
//   quillo_editor_bench [Google Benchmark options]
//
// writes the compile benchmark's synthetic source of each size (with one long
// paragraph of 100,000 bytes put in its middle), then, in one run, loads it
// into the editor's text model and into a QPlainTextEdit, moves both to the
// last line, types a word into the middle of the long paragraph and saves
// the model.  QUILLO_BENCH_SIZES chooses the sizes in MB ("1,10" by default).
// For each size it reports:
//   src_MB         the file's size
//   model_load_ms  reading the file and laying it out in the model
//   model_save_ms  writing it back (through a temporary file, synced)
//   qt_load_ms     reading the file and setting it as the widget's text
//   to_end_ms      the model's cursor to the last line
//   key_cpu_us     processor time of the slowest keystroke of the word, with
//                  its reflow (key_mean_us: the mean)
//   memory_ratio   the peak resident memory the model's load added, to the
//                  file's size (model_ratio: the bytes its lines hold)
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QString>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_tools.h"
#include "bench/synthetic_source.h"
#include "editor/both_editor.h"
#include "platform/code_page_unicode.h"
#include "platform/text_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kLongParagraph = 100000;


double Milliseconds(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}


// The editor as a window has it, without the window.
class BenchEditor : public editor::TBothEditor {
 public:
  BenchEditor() {
    SetWrapMode(1);
    SetViewSize(40, 85);
  }
};

TemporaryFolder& TheWorkspace() {
  static TemporaryFolder workspace("quillo-editor-bench");
  return workspace;
}

// The source of `megabytes` MB with the long paragraph in its middle.
std::string SourceOf(std::size_t megabytes) {
  const fs::path name = TheWorkspace().dir / ("src" + std::to_string(megabytes) + ".txt");
  if (!fs::exists(name)) WriteSourceWithLongParagraph(name.string(), megabytes * 1000 * 1000, kLongParagraph);
  return name.string();
}

void EditorBenchmark(benchmark::State& state, std::size_t megabytes) {
  const std::string source = SourceOf(megabytes);
  const double bytes = static_cast<double>(fs::file_size(source));
  std::string text;
  platform::ReadWholeFile(source, text);
  // The file line of the long paragraph: the line ends before it, and one.
  const std::size_t longStart = text.find(IndexWord(0) + " and more words");
  int paragraph = 1;
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos && at < longStart; at += 2) ++paragraph;
  text.clear();
  text.shrink_to_fit();

  double modelLoad = 0;
  double modelSave = 0;
  double qtLoad = 0;
  double toEnd = 0;
  double keyMax = 0;
  double keySum = 0;
  int keys = 0;
  double memoryRatio = 0;
  double modelRatio = 0;
  for (auto _ : state) {
    ResetPeakMemory();
    const double before = MemoryStatusBytes("VmRSS:");
    auto model = std::make_unique<BenchEditor>();
    Clock::time_point start = Clock::now();
    if (!model->LoadFile(source).ok) {
      state.SkipWithError("the model cannot load the source");
      break;
    }
    modelLoad += Milliseconds(start);
    memoryRatio = std::max(memoryRatio, (PeakMemoryBytes() - before) / bytes);
    modelRatio = std::max(modelRatio, static_cast<double>(model->MemoryBytes()) / bytes);

    start = Clock::now();
    model->GotoLogicalLine(model->ParagraphCount());
    toEnd += Milliseconds(start);

    // A word typed in the middle of the long paragraph.
    model->GotoLogicalLine(paragraph);
    const int first = model->Cursor().line;
    const int last = model->ParagraphEnd(first);
    model->SetCursor({first + (last - first) / 2, 20});
    for (const char ch : std::string("word ")) {
      const double cpu = ThreadCpuSeconds();
      model->HandleChar(static_cast<unsigned char>(ch));
      const double used = (ThreadCpuSeconds() - cpu) * 1e6;
      keyMax = std::max(keyMax, used);
      keySum += used;
      ++keys;
    }

    start = Clock::now();
    if (!model->SaveFile((TheWorkspace().dir / "saved.txt").string()).ok) {
      state.SkipWithError("the model cannot save");
      break;
    }
    modelSave += Milliseconds(start);
    model.reset();

    // The widget: the same file read, decoded and set as its text.
    QPlainTextEdit widget;
    start = Clock::now();
    std::string raw;
    platform::ReadWholeFile(source, raw);
    widget.setPlainText(QString::fromStdString(platform::Cp850ToUtf8(raw)));
    qtLoad += Milliseconds(start);
    widget.moveCursor(QTextCursor::End);
    state.SetIterationTime((modelLoad + modelSave) / 1000.0);
  }
  const double iterations = static_cast<double>(state.iterations());
  if (iterations == 0) return;
  state.counters["src_MB"] = bytes / 1e6;
  state.counters["model_load_ms"] = modelLoad / iterations;
  state.counters["model_save_ms"] = modelSave / iterations;
  state.counters["qt_load_ms"] = qtLoad / iterations;
  state.counters["to_end_ms"] = toEnd / iterations;
  state.counters["key_cpu_us"] = keyMax;
  state.counters["key_mean_us"] = keys > 0 ? keySum / keys : 0;
  state.counters["memory_ratio"] = memoryRatio;
  state.counters["model_ratio"] = modelRatio;
}


}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  for (const std::size_t mb : Sizes("1,10")) {
    const std::string name = "Editor/" + std::to_string(mb) + "MB";
    TimedByItself(benchmark::RegisterBenchmark(name.c_str(), EditorBenchmark, mb));
  }
  return RunRegisteredBenchmarks(argc, argv);
}
