// The main window: messages, errors and progress of the current job, the
// busy indicator and the stop button, and the command message that starts
// the jobs.
#pragma once

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/core_state.h"
#include "gui/gui_reporter.h"
#include "gui/jobs.h"

class QAction;
class QEvent;
class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QCloseEvent;
class tBearbeitungsThread;

class TForm1 : public QMainWindow, public ReporterView {
  Q_OBJECT

 public:
  // Creates the window and the one window-side reporter, stored in
  // `core.Reporter`.  `hooks` carries the program's arguments for the start-up
  // job; the window fills in its own members (command posting, dialogs).
  TForm1(Core& core, JobHooks& hooks, QWidget* parent = nullptr);
  ~TForm1() override;

  // The command message: a command code or a job code, and an argument.
  void BEARBEITEUSERMESSAGE(int code, int argument);
  // Starts a job; only while no job runs.
  void VERARBEITENSTARTEN(int job);
  // First showing of the window: posts the start-up job.
  void FORM1ONSETUPSHOW();
  // The captions of the interface language (0 English, 1 German).
  void SetCaptions(int language);

  // The busy indicator: a job runs.
  bool LedCondition() const { return ledCondition_; }
  // Jobs ended since the window was created, and the last job-end code.
  int JobEndCount() const { return jobEndCount_; }
  std::int32_t LastJobEndCode() const { return lastJobEndCode_; }
  // The processing thread of the current job, or none.
  tBearbeitungsThread* ProcessingThread() const { return processingThread_; }
  // The error records behind the error list, in list order.
  const std::vector<ErrorEntry>& ErrorRecordList() const { return errorRecords_; }
  ProgressColour CurrentProgressColour() const { return progressColour_; }
  int GuiLanguage() const { return guiLanguage_; }

  // Controls.
  QPlainTextEdit* MEMO1 = nullptr;     // messages
  QPlainTextEdit* MEMO2 = nullptr;     // error output
  QListWidget* LISTBOX1 = nullptr;     // error list
  QProgressBar* PROGRESSBAR1 = nullptr;
  QLabel* LABEL1 = nullptr;            // chapter counter
  QLabel* LED1 = nullptr;              // busy indicator
  QPushButton* BUTTON1 = nullptr;      // "Stop"
  QMenu* MENUITEM1 = nullptr;          // "Project"
  QAction* MENUITEM30 = nullptr;       // "Exit"

  // ReporterView, in the window thread.
  QObject* ViewReceiver() override { return this; }
  void AppendToLastLine(OutputPane pane, const QString& text) override;
  void AddLine(OutputPane pane, const QString& text) override;
  void AddErrorRecord(const ErrorEntry& entry, const QString& listLine) override;
  void ShowProgressCount(int count) override;
  void ShowProgressPercent(int percent) override;
  void ShowProgressColour(ProgressColour colour) override;
  void RefreshViews() override {}
  void EndOfJob(std::int32_t code, bool compileRan) override;

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void BUTTON1ONCLICK();
  void SetLed(bool on);
  // A message dialog of kind 1 (error) that does not block the window.
  void ShowMessageDialog(const QString& text);
  void ReleaseFinishedThread(tBearbeitungsThread* thread);
  void PlayJobEndBeep(bool success);
  QPlainTextEdit* Pane(OutputPane pane) const;

  Core& core_;
  JobHooks& hooks_;
  std::unique_ptr<GuiReporter> reporter_;
  tBearbeitungsThread* processingThread_ = nullptr;
  // Thread objects not yet released (the current one and one still unwinding).
  std::vector<tBearbeitungsThread*> threads_;
  std::vector<ErrorEntry> errorRecords_;
  bool ledCondition_ = false;
  bool shownOnce_ = false;
  int jobEndCount_ = 0;
  std::int32_t lastJobEndCode_ = 0;
  ProgressColour progressColour_ = ProgressColour::Neutral;
  int guiLanguage_ = 0;
};
