#include "gui/gui_reporter.h"

#include <QMetaObject>

#include <string>
#include <utility>

#include "gui/jobs.h"
#include "platform/code_page_unicode.h"

QString FromCodePage(std::string_view bytes) {
  return QString::fromStdString(platform::Cp850ToUtf8(bytes));
}

GuiReporter::GuiReporter(Core& core, ReporterView& view) : tReporter(core), view_(view) {}

template <class Change>
void GuiReporter::Post(Change&& change) {
  QMetaObject::invokeMethod(view_.ViewReceiver(), std::forward<Change>(change), Qt::QueuedConnection);
}

void GuiReporter::ProgressStep() {
  Core& c = State();
  const unsigned interval = c.ProgressInterval == 0 ? 1 : c.ProgressInterval;
  if (c.ProgressCount % interval == 0) {
    const int count = c.ProgressCount;
    ReporterView* view = &view_;
    Post([view, count] { view->ShowProgressCount(count); });
    if (c.ProgressTotalKnown && c.ProgressTotal > 0) {
      int percent = count * 100 / c.ProgressTotal;
      if (percent > 100) percent = 100;
      Post([view, percent] { view->ShowProgressPercent(percent); });
    }
  }
  ++c.ProgressCount;
}

void GuiReporter::ProgressDone() {
  ReporterView* view = &view_;
  Post([view] { view->ShowProgressPercent(100); });
}

void GuiReporter::WriteText(std::string_view text, bool toErrors) {
  ReporterView* view = &view_;
  if (toErrors || !State().SecondCompilerStarted) {
    const OutputPane pane = toErrors ? OutputPane::Errors : OutputPane::Messages;
    const QString piece = FromCodePage(text);
    Post([view, pane, piece] { view->AppendToLastLine(pane, piece); });
    return;
  }
  // Output of the target's help compiler: a line end starts a new line of the
  // messages (CR, CR LF or a bare LF, as the programs write them), a tab
  // becomes two blanks, every other byte is kept.
  std::string piece;
  auto flush = [&] {
    if (piece.empty()) return;
    const QString part = FromCodePage(piece);
    Post([view, part] { view->AppendToLastLine(OutputPane::Messages, part); });
    piece.clear();
  };
  for (char ch : text) {
    const bool lfAfterCr = ch == '\n' && lastCompilerChar_ == '\r';
    lastCompilerChar_ = ch;
    if (lfAfterCr) continue;
    if (ch == '\r' || ch == '\n') {
      flush();
      Post([view] { view->AddLine(OutputPane::Messages, QStringLiteral(" ")); });
    } else if (ch == '\t') {
      piece += "  ";
    } else {
      piece += ch;
    }
  }
  flush();
}

void GuiReporter::WriteLine(std::string_view text, bool toErrors) {
  ReporterView* view = &view_;
  const OutputPane pane = toErrors ? OutputPane::Errors : OutputPane::Messages;
  const QString line = FromCodePage(text);
  Post([view, pane, line] {
    view->AppendToLastLine(pane, line);
    view->AppendToLastLine(pane, QStringLiteral(" - "));
  });
}

void GuiReporter::OpenLogFiles() { CreateLogFiles(State()); }

void GuiReporter::ShowSuccess() {
  ReporterView* view = &view_;
  Post([view] { view->ShowProgressColour(ProgressColour::Success); });
}

// The log files are created empty and closed at once; nothing is kept open.
void GuiReporter::CloseLogFiles() {}

void GuiReporter::NothingToDo() { WriteLine(NothingToDoNotice(State()), false); }

void GuiReporter::RefreshViews() {
  ReporterView* view = &view_;
  Post([view] { view->RefreshViews(); });
}

void GuiReporter::AddError(const ErrorEntry& entry) {
  ReporterView* view = &view_;
  const QString listLine = FromCodePage(entry.Display);
  Post([view, entry, listLine] { view->AddErrorRecord(entry, listLine); });
}

void GuiReporter::ShowErrorColour() {
  ReporterView* view = &view_;
  Post([view] { view->ShowProgressColour(ProgressColour::Error); });
}

void GuiReporter::EndJob(std::int32_t code) {
  ReporterView* view = &view_;
  const bool compileRan = State().CompileRunning != 0;
  Post([view, code, compileRan] { view->EndOfJob(code, compileRan); });
}
