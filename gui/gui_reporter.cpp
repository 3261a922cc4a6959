/*
 * Turns the compiler's progress, text and error calls into queued changes of a ReporterView, and
 * copies the texts to the log files on the way. The log write happens at once in the calling
 * thread with the raw bytes, while the window gets a converted QString later. BeginJob has to run
 * before each job, because EndJob acts only once until the flags are reset.
 */
#include "gui/gui_reporter.h"

#include <QMetaObject>

#include <string>
#include <utility>

#include "platform/code_page_unicode.h"

QString FromCodePage(std::string_view bytes) {
  return QString::fromStdString(platform::Cp850ToUtf8(bytes));
}

GuiReporter::GuiReporter(Core& core, ReporterView& view, JobLogFiles& logs)
    : tReporter(core), view_(view), logs_(logs) {}

void GuiReporter::BeginJob() {
  claimed_ = false;
  ended_ = false;
  endCode_ = 0;
  lastCompilerChar_ = 0;
}

template <class Change>
void GuiReporter::Post(Change&& change) {
  // Queued even when the caller already is in the window thread, since a direct call would
  // overtake changes still waiting. The closures hold the view's pointer and copies of the values,
  // so the view must outlive whatever is queued.
  QMetaObject::invokeMethod(view_.ViewReceiver(), std::forward<Change>(change), Qt::QueuedConnection);
}

void GuiReporter::ProgressStep() {
  Core& c = State();
  // An interval of 0 would divide by zero below. The count is shown before it is raised, so an
  // interval of 10 reports 0, 10, 20.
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

void GuiReporter::PostMessagePiece(const std::string& piece) {
  ReporterView* view = &view_;
  const QString part = FromCodePage(piece);
  Post([view, part] {
    view->TickerAppend(part);
    view->AppendToLastLine(OutputPane::Messages, part);
  });
}

void GuiReporter::WriteText(std::string_view text, bool toErrors) {
  logs_.Write(toErrors, text, false);
  ReporterView* view = &view_;
  if (toErrors) {
    const QString piece = FromCodePage(text);
    Post([view, piece] { view->AppendToLastLine(OutputPane::Errors, piece); });
    return;
  }
  if (!State().SecondCompilerStarted) {
    PostMessagePiece(std::string(text));
    return;
  }
  // Output of the target's help compiler: a line end starts a new line of the
  // messages and of the strip (CR, CR LF or a bare LF, as the programs write
  // them), a tab becomes two blanks, every other byte is kept.
  std::string piece;
  auto flush = [&] {
    if (piece.empty()) return;
    PostMessagePiece(piece);
    piece.clear();
  };
  for (char ch : text) {
    // The last byte is kept in a member because CR and LF may arrive in separate calls. For "a",
    // CR, LF, "b" the CR posts "a" and starts a line, the LF is skipped, and "b" goes out with the
    // final flush.
    const bool lfAfterCr = ch == '\n' && lastCompilerChar_ == '\r';
    lastCompilerChar_ = ch;
    if (lfAfterCr) continue;
    if (ch == '\r' || ch == '\n') {
      flush();
      Post([view] {
        view->TickerNewLine();
        view->AddLine(OutputPane::Messages, QStringLiteral(" "));
      });
    } else if (ch == '\t') {
      piece += "  ";
    } else {
      piece += ch;
    }
  }
  flush();
}

void GuiReporter::WriteLine(std::string_view text, bool toErrors) {
  logs_.Write(toErrors, text, true);
  ReporterView* view = &view_;
  const QString line = FromCodePage(text);
  if (toErrors) {
    Post([view, line] {
      view->AppendToLastLine(OutputPane::Errors, line);
      view->AppendToLastLine(OutputPane::Errors, QStringLiteral(" - "));
    });
    return;
  }
  Post([view, line] {
    view->AppendToLastLine(OutputPane::Messages, line);
    view->AppendToLastLine(OutputPane::Messages, QStringLiteral(" - "));
    view->TickerAppend(line + QStringLiteral(" - "));
  });
}

void GuiReporter::OpenLogFiles() { logs_.Open(State()); }

void GuiReporter::ShowSuccess() {
  ReporterView* view = &view_;
  Post([view] { view->ShowProgressColour(ProgressColour::Success); });
}

void GuiReporter::CloseLogFiles() { logs_.Close(); }

void GuiReporter::NothingToDo() { WriteLine(NothingToDoNotice(State()), false); }

void GuiReporter::RefreshViews() {
  ReporterView* view = &view_;
  Post([view] { view->RefreshViews(); });
}

void GuiReporter::AddError(const ErrorEntry& entry) {
  logs_.Write(true, entry.Display, true);
  ReporterView* view = &view_;
  const QString listLine = FromCodePage(entry.Display);
  Post([view, entry, listLine] { view->AddErrorRecord(entry, listLine); });
}

void GuiReporter::ShowErrorColour() {
  ReporterView* view = &view_;
  Post([view] { view->ShowProgressColour(ProgressColour::Error); });
}

void GuiReporter::EndJob(std::int32_t code) {
  bool expected = false;
  // The exchange lets one thread through when two end the job together. The code is stored before
  // `ended_`, so whoever sees JobEnded() true reads the matching EndCode(); the losing thread may
  // return before that.
  if (!claimed_.compare_exchange_strong(expected, true)) return;
  endCode_ = code;
  ended_ = true;
  logs_.Close();
}
