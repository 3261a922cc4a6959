// What the contents and index windows share: the last finished run they
// show, and the places a heading leads to (its source line in the editor,
// its page in the browser), reached through the main window's hooks and the
// jobs' viewer service.  Window thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct Core;
struct HeadingNode;
struct JobHooks;
class TForm1;
class QKeyEvent;
class QWidget;
class tReporter;

class RunViews {
 public:
  RunViews(TForm1& main, Core& state, JobHooks& hooks);
  ~RunViews();

  TForm1& Main() { return main_; }
  // The environment's own state (program settings, interface language).
  Core& State() { return state_; }
  // The last finished run, or none before the first one.  What reading it
  // would report goes nowhere.
  Core* Run();
  // Changes whenever another run becomes the last one (TForm1::LastRunNumber).
  std::uint64_t RunNumber() const;
  // Posts the analysis job (job 5), unless a job runs now: its end brings
  // the new contents anyway.
  void Analyse();
  // Opens the heading's source file at its line in an editor window.
  void OpenHeadingSource(const HeadingNode& node);
  // Opens the heading's page file as text in an editor window, or says that
  // the pages were not made yet.
  void OpenHeadingPageText(const HeadingNode& node);
  // Shows the heading's page in the browser, at its "#hd" anchor when the
  // program settings pass the page location.
  void ShowHeadingInBrowser(const HeadingNode& node);
  void ShowDocumentation(const std::string& page, int panel);
  // An error message in the message language (code page 850 texts).
  void ShowError(const char* german, const char* english);
  // Tells the main window that window `number` was closed or minimised.
  void WindowClosed(int number);
  // After a change of the window state of `form` (window `number`): a
  // minimised window keeps its placement and counts as closed.
  void WindowStateChanged(QWidget* form, int number);
  // The function keys of every window; true when the key was one of them.
  bool FunctionKey(const QKeyEvent& e);
  int Language() const;

 private:
  TForm1& main_;
  Core& state_;
  JobHooks& hooks_;
  std::unique_ptr<tReporter> silent_;
};
