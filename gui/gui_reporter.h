// The window side of the reporter.
//
// `GuiReporter` is called from the processing thread, from the thread that
// runs the target's help compiler, and from the window thread for single
// messages.  It never touches a widget itself: every change is handed to the
// window thread as a queued call on the view's receiver object, carrying
// copies of the texts, so the changes are applied in the order in which they
// were asked for.  The counters of the run (`ProgressCount`, `NoErrorSoFar`,
// `LastErrorLine`) are changed at once by the calling thread; the error kinds
// and the six-line rule are the core reporter's.
//
// A job ends exactly once: the first `JobFinished` of a job, from whichever
// thread, records the code and closes the log files; later ones only unwind
// their caller.  The window steps of the end follow when the processing
// thread has finished.
//
// Texts of the compiler are code page 850 bytes; they become QStrings here.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <string_view>

#include "core/core_state.h"
#include "gui/jobs.h"

// The compiler's code page 850 bytes as a QString.
QString FromCodePage(std::string_view bytes);

// The two text outputs of the main window.
enum class OutputPane { Messages, Errors };

// The colour of the progress display.
enum class ProgressColour { Neutral, Success, Error };

// What the reporter changes in the main window.  Every operation is called in
// the window thread only.
class ReporterView {
 public:
  virtual ~ReporterView() = default;
  // The object whose thread carries out the calls.
  virtual QObject* ViewReceiver() = 0;
  // Appends to the last line of the pane (a pane without a line first gets a
  // line of one blank); a line holds at most 255 characters.
  virtual void AppendToLastLine(OutputPane pane, const QString& text) = 0;
  // Starts a new line of the pane holding `text`.
  virtual void AddLine(OutputPane pane, const QString& text) = 0;
  // The message strip: text at the pen, and a new line.
  virtual void TickerAppend(const QString& text) = 0;
  virtual void TickerNewLine() = 0;
  // One recorded error: its record and its line of the error list.
  virtual void AddErrorRecord(const ErrorEntry& entry, const QString& listLine) = 0;
  virtual void ShowProgressCount(int count) = 0;
  virtual void ShowProgressPercent(int percent) = 0;
  virtual void ShowProgressColour(ProgressColour colour) = 0;
  // The contents and index windows show the last run.
  virtual void RefreshViews() = 0;
};

class GuiReporter : public tReporter {
 public:
  GuiReporter(Core& core, ReporterView& view, JobLogFiles& logs);

  // A new job begins: it has not ended yet.  Window thread, before the
  // processing thread starts.
  void BeginJob();
  // The job has ended (from any thread), and the code of its end.
  bool JobEnded() const { return ended_.load(); }
  std::int32_t EndCode() const { return endCode_.load(); }

  void ProgressStep() override;
  void ProgressDone() override;
  void WriteText(std::string_view text, bool toErrors) override;
  void WriteLine(std::string_view text, bool toErrors) override;
  void OpenLogFiles() override;
  void ShowSuccess() override;
  void CloseLogFiles() override;
  void NothingToDo() override;
  void RefreshViews() override;

 protected:
  void AddError(const ErrorEntry& entry) override;
  void ShowErrorColour() override;
  void EndJob(std::int32_t code) override;

 private:
  // Runs `change` in the window thread, after every change asked for before.
  template <class Change>
  void Post(Change&& change);
  // A piece of compiler output for the message pane and the strip.
  void PostMessagePiece(const std::string& piece);

  ReporterView& view_;
  JobLogFiles& logs_;
  std::atomic<bool> claimed_{false};  // an end of this job has begun
  std::atomic<bool> ended_{false};    // ... and its code is recorded
  std::atomic<std::int32_t> endCode_{0};
  // The last byte of the compiler output copied so far.
  char lastCompilerChar_ = 0;
};
