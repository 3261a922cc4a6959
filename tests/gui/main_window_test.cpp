// The main window with its processing thread and window-side reporter,
// offscreen: the start-up job, one job at a time, the stop button, the job
// end, what the reporter shows, the command messages, the menus and the
// layout.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "Graphical/main_window.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/jobs.h"
#include "gui/ticker.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Tests compare this whole text with the dialog's, so a reworded refusal in the window has to be
// changed here too.
const QString kStillProcessing = QStringLiteral(
    "Quillmark is still processing. Before starting the next process, you need to stop the old one.");

// Counts the entries directly in the directory, not in its subdirectories. With the error_code
// form of the iterator a directory that doesn't exist gives 0 instead of an exception, so a
// compile that wrote nothing fails the caller's check and not the test program.
int HtmlFilesIn(const std::string& directory) {
  int count = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error))
    if (entry.path().extension() == ".html") ++count;
  return count;
}

// A window over a fresh state, in a copy of a small project's directory.
class MainWindowTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the process already stands in the
  // temporary directory when the project is copied into it. The window isn't built here: tests
  // first change the core, the hooks or the files that the start-up job reads.
  MainWindowTest() {
    TestApplication();
    InitCoreUnit(core);
    InitUnit7(core);
    core.GuiPresent = 1;
    InitExternalDefaults(core);
    fs::copy(QUILLO_TEST_DIR "/project", dir.Path(), fs::copy_options::recursive);
  }
  // The window refers to the core and the hooks, so it goes first. By now the test body's locals
  // are gone, while the lambdas in the hooks still hold references to them; a test therefore has
  // to let its jobs end before it returns.
  ~MainWindowTest() override { form.reset(); }

  // Building the window starts no job; the first job comes with the first showing. Between the two
  // a test can set window hooks or check the untouched design.
  void Create() { form = std::make_unique<TForm1>(core, hooks); }

  // Creates and shows the window, and waits until the start-up job is over.
  void ShowAndFinishStartup() {
    // A window made earlier by Create() is kept, together with the hooks a test has already set on
    // it.
    if (!form) Create();
    form->show();
    // The start-up job is end number 1, which is why tests expect a count of 2 after their first
    // own job. A failed ASSERT here leaves this helper only; the test body goes on.
    ASSERT_TRUE(WaitIdleAfter(1));
  }
  // The same with the example project on the command line.
  void StartWithExample() {
    // The name is relative, so it is looked up in the current directory; a test that wants another
    // project changes the directory before this call.
    hooks.Arguments = {"manual.qlp"};
    ShowAndFinishStartup();
    ASSERT_EQ(core.ProjectLoaded, 1) << form->MEMO2->toPlainText().toStdString();
  }

  // Waits until `ends` jobs have ended and their thread objects are released.
  bool WaitIdleAfter(int ends) {
    // The job's end, the release of its thread and the LED going out are separate steps, and a new
    // job is refused until the old one is over, so all three are awaited. The count is compared
    // with >=, so a surplus end doesn't hang the wait; tests that care check the exact count
    // afterwards.
    return ProcessEventsUntil(
        [&] { return form->JobEndCount() >= ends && form->ProcessingThread() == nullptr && !form->LedCondition(); });
  }
  // Posts a job and waits for its end.
  void RunJob(int code) {
    // The count is taken before posting, so the end can't be missed however short the job is:
    // after the start-up job it is 1 and the wait is for 2.
    const int ends = form->JobEndCount();
    PostCommandMessage(form.get(), code);
    ASSERT_TRUE(WaitIdleAfter(ends + 1));
  }

  // The texts and kinds of the message dialogs shown so far.
  QStringList DialogTexts() const {
    QStringList texts;
    for (const auto& shown : dialogs.shown) texts << shown.text;
    return texts;
  }
  // The kinds stand in the same order as DialogTexts(), so both lists can be compared index by
  // index. The tests here see 1 for the refusal of a second job and 2 for notices.
  std::vector<int> DialogKinds() const {
    std::vector<int> kinds;
    for (const auto& shown : dialogs.shown) kinds.push_back(shown.kind);
    return kinds;
  }

  // Members are destroyed in reverse order, so the dialogs, the core and the hooks outlive the
  // window declared last.
  ScriptedDialogs dialogs;
  Core core;
  JobHooks hooks;
  TempDir dir;
  // Its initializer reads dir, so it must stay declared after it; it is also destroyed before the
  // directory is.
  ScopedCurrentDir cwd{dir.Path()};
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindowTest, StartupWithoutArgumentsShowsBannerAndNoticeAndEndsOnce) {
  ShowAndFinishStartup();
  ProcessEventsFor(100);  // a second end would arrive now

  EXPECT_EQ(form->JobEndCount(), 1);
  EXPECT_EQ(form->LastJobEndCode(), kJobNormalEnd);
  // A pane's text begins with one space and each finished message is followed by " - ", so the two
  // messages give " banner - notice - ".
  const QString expected = QStringLiteral(" ") + QString::fromLatin1(kBannerLine.data(), kBannerLine.size()) +
                           QStringLiteral(" - Nothing to do: no project or source file given - ");
  EXPECT_EQ(form->MEMO1->toPlainText(), expected);
  EXPECT_TRUE(form->MEMO2->toPlainText().isEmpty());
  EXPECT_EQ(form->LISTBOX1->count(), 0);
  EXPECT_FALSE(form->BUTTON1->isEnabled());
  EXPECT_TRUE(form->MEMO1->isVisible());
  EXPECT_FALSE(form->TICKER1->isVisible());
  EXPECT_EQ(core.UserCancel, 0);
  EXPECT_NE(core.Reporter, nullptr);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillmark"));
}

// Both messages are queued before the event loop turns, so the second is handled while the first
// job is still running. The refusal is a dialog and doesn't count as a job end.
TEST_F(MainWindowTest, TwoCompilesPostedBackToBackGiveOneJobAndOneRefusal) {
  StartWithExample();
  const int ends = form->JobEndCount();
  PostCommandMessage(form.get(), kJobCompile);
  PostCommandMessage(form.get(), kJobCompile);
  ASSERT_TRUE(WaitIdleAfter(ends + 1));
  // Leaves time for a wrongly accepted second compile to end as well; without it the exact count
  // below could be checked too early.
  ProcessEventsFor(100);
  EXPECT_EQ(form->JobEndCount(), ends + 1);
  EXPECT_EQ(DialogTexts(), QStringList{kStillProcessing});
  EXPECT_EQ(DialogKinds(), std::vector<int>{1});
  // After the end the same code starts normally.
  RunJob(kJobCompile);
  EXPECT_EQ(form->JobEndCount(), ends + 2);
  EXPECT_EQ(DialogTexts().size(), 1);
}

TEST_F(MainWindowTest, AJobThatStopsWithCode11EndsOnceAndClearsTheBusyIndicator) {
  ShowAndFinishStartup();
  // The name is put straight into the core, so the load job starts normally and finds out by
  // itself that the file doesn't exist.
  core.ProjectFileName = "missing.qlp";
  RunJob(kJobLoadProject);
  ProcessEventsFor(100);
  EXPECT_EQ(form->JobEndCount(), 2);
  EXPECT_EQ(form->LastJobEndCode(), kJobMissingInput);
  EXPECT_FALSE(form->LedCondition());
  EXPECT_FALSE(form->BUTTON1->isEnabled());
  // The text is compared as a whole: the start-up job's banner and notice must have been cleared
  // when this job began.
  EXPECT_EQ(form->MEMO1->toPlainText(), QStringLiteral(" QLP file missing.qlp not found. - "));
}

TEST_F(MainWindowTest, CompileStoppedByTheStopButtonReportsUserBreak) {
  StartWithExample();
  // The stop comes while the job waits for the notebook, before the run.
  form->WindowHooks.ReadNotebook = [&] {
    // The hook runs inside the window's thread while the job waits for it, so the click takes
    // effect at a fixed point of the job and not by chance of timing.
    EXPECT_TRUE(form->BUTTON1->isEnabled());
    form->BUTTON1->click();
  };
  // Starts from 1 so that the 0 expected below must come from the stopped job and not from the
  // initial state.
  core.JobSucceeded = 1;
  RunJob(kJobCompile);
  EXPECT_EQ(form->LastJobEndCode(), kJobUserBreak);
  EXPECT_TRUE(form->MEMO1->toPlainText().contains(QStringLiteral("User Break - "))) << form->MEMO1->toPlainText().toStdString();
  // The flag has to be back at 0 after the stop, otherwise the next job would see it and stop as
  // well.
  EXPECT_EQ(core.UserCancel, 0);
  EXPECT_EQ(core.JobSucceeded, 0);
  EXPECT_FALSE(form->BUTTON1->isEnabled());
  EXPECT_TRUE(form->MEMO1->isVisible());
  EXPECT_FALSE(form->TICKER1->isVisible());
  // A stopped run is no run the windows show.
  EXPECT_FALSE(form->HasLastRun());
}

TEST_F(MainWindowTest, CompilingTheExampleFromTheMenuWritesTheTargetInTheNoErrorColour) {
  // The example project of the README.
  fs::copy(QUILLO_TEST_DIR "/../../examples", dir / "examples", fs::copy_options::recursive);
  // The directory is changed before the start, so "manual.qlp" on the command line means the
  // copied example and not the fixture's project of the same name. The output directory "manual"
  // is relative to it as well.
  fs::current_path(dir / "examples");
  StartWithExample();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Quillmark - manual.qlp"));
  EXPECT_EQ(form->PROGRESSBAR1->format(), QStringLiteral(" HTML"));
  EXPECT_TRUE(form->MenuItem("MENUITEM4")->isEnabled());
  EXPECT_TRUE(form->COMPILEMENUITEM[0]->isEnabled());
  EXPECT_TRUE(form->MenuItem("MENUITEM11")->isEnabled());
  int refreshes = 0;
  // Set after the start-up job, so the count of 1 expected below belongs to the compile alone.
  form->WindowHooks.RefreshContents = [&] { ++refreshes; };

  // "Compile to" itself, clicked in the open "Project" menu.
  form->MENUITEM1->popup(form->mapToGlobal(QPoint(10, 10)));
  ProcessEventsFor(50);
  // The item opens a submenu, and a plain QMenu doesn't trigger such an item on a click. The
  // release is therefore sent to the menu at the item's place, where trigger() on the action would
  // bypass the mouse handling under test. The menu must be open before its geometry is read.
  const QPoint at = form->MENUITEM1->actionGeometry(form->MENUITEM6->menuAction()).center();
  // The button that changed is the left one, and the set of buttons still held is empty, as in a
  // real release.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), form->MENUITEM1->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form->MENUITEM1, &release);
  // The start-up job and this compile make two ends; the compile further down is the third.
  ASSERT_TRUE(WaitIdleAfter(2));

  EXPECT_EQ(form->LastJobEndCode(), kJobNormalEnd);
  EXPECT_GT(HtmlFilesIn("manual"), 0);
  EXPECT_EQ(form->CurrentProgressColour(), ProgressColour::Success);
  // Checks the palette as well as the state, so that a state that was stored but not applied to
  // the bar is noticed.
  EXPECT_EQ(form->PROGRESSBAR1->palette().color(QPalette::Text), QColor(0, 128, 0));
  EXPECT_EQ(form->PROGRESSBAR1->value(), 100);
  EXPECT_TRUE(form->MEMO1->toPlainText().contains(QStringLiteral("successful creation of ")))
      << form->MEMO1->toPlainText().toStdString();
  EXPECT_EQ(form->LISTBOX1->count(), 0);
  // The windows read the finished run.
  ASSERT_TRUE(form->HasLastRun());
  EXPECT_NE(form->LastRun().HeadingTree, nullptr);
  EXPECT_EQ(refreshes, 1);

  // A target item compiles too, after showing its name.
  fs::remove_all("manual");
  // Index 3 belongs to the target whose name the bar shows as " IBM IPF". The output directory was
  // removed first, so HTML files found afterwards come from this run.
  form->COMPILEMENUITEM[3]->trigger();
  ASSERT_TRUE(WaitIdleAfter(3));
  EXPECT_EQ(form->PROGRESSBAR1->format(), QStringLiteral(" IBM IPF"));
  EXPECT_GT(HtmlFilesIn("manual"), 0);
}

TEST_F(MainWindowTest, MessagesChainWithDashesInThePanesAndTheTicker) {
  // The hook of this test stands in for the upload step and runs in the job's thread, where
  // c.Reporter carries its calls over to the window.
  std::atomic<bool> tickerShown{false};
  hooks.WriteUploadBatch = [&](Core& c, const std::string&, const std::string&, Byte) {
    QThread::msleep(30);  // the ticker's turn comes while the job writes
    // The second argument chooses the pane: false goes to MEMO1 and the ticker, true to MEMO2.
    // WriteLine ends a message with " - " and WriteText leaves it open, so "Fehler in QLP-Datei"
    // and "!" join to one message.
    tReporter& r = *c.Reporter;
    r.WriteLine("a", false);
    r.WriteLine("b", false);
    r.WriteLine("c", false);
    r.WriteText("Fehler in QLP-Datei", true);
    r.WriteLine("!", true);
    // The four bytes are umlauts and a sharp s in the DOS code page; the panes must show them as
    // Unicode letters.
    r.WriteLine("\x84\x94\x81\xE1", false);
  };
  ShowAndFinishStartup();
  const int ends = form->JobEndCount();
  PostCommandMessage(form.get(), kJobUpload);
  // RunJob isn't used here because the ticker is hidden again at the job's end: its visibility has
  // to be sampled on each turn of the event loop while the job runs.
  ASSERT_TRUE(ProcessEventsUntil([&] {
    if (form->TICKER1->isVisible()) tickerShown = true;
    return form->JobEndCount() > ends && !form->LedCondition();
  }));
  EXPECT_TRUE(tickerShown);
  EXPECT_EQ(form->MEMO1->toPlainText(), QString::fromUtf8(" a - b - c - \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F - "));
  // The ticker holds the same messages as MEMO1 but without the leading space, and nothing of the
  // error text.
  EXPECT_EQ(form->TICKER1->BufferText(), QString::fromUtf8("a - b - c - \xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F - "));
  EXPECT_EQ(form->MEMO2->toPlainText(), QStringLiteral(" Fehler in QLP-Datei! - "));
}

TEST_F(MainWindowTest, CompilerOutputIsSplitIntoMessageLines) {
  hooks.WriteUploadBatch = [&](Core& c, const std::string&, const std::string&, Byte) {
    c.Reporter->WriteLine("start", false);
    // While this is 1, written text is taken as the output of another program: its line breaks
    // start new message lines and a tab becomes two spaces. Back at 0, "!" is simply appended to
    // "last".
    c.SecondCompilerStarted = 1;
    // The text ends between \r and \n, and the next call begins with the \n. The pair must still
    // count as one break, so the reporter has to remember the \r across calls.
    c.Reporter->WriteText("x\r\ny\tz\r", false);
    c.Reporter->WriteText("\nlinux line\nlast", false);
    c.SecondCompilerStarted = 0;
    c.Reporter->WriteText("!", false);
  };
  ShowAndFinishStartup();
  RunJob(kJobUpload);
  EXPECT_EQ(form->MEMO1->toPlainText(), QStringLiteral(" start - x\n y  z\n linux line\n last!"));
  // Three breaks are expected: \r\n after "x", the split \r\n after "z" and the lone \n after
  // "linux line". The ticker marks each with \r.
  EXPECT_EQ(form->TICKER1->BufferText().count(QLatin1Char('\r')), 3);
}

TEST_F(MainWindowTest, MessageLinesAreCutAt255Characters) {
  hooks.WriteUploadBatch = [&](Core& c, const std::string&, const std::string&, Byte) {
    c.Reporter->WriteLine(std::string(300, 'm'), false);
    c.Reporter->WriteLine("more", false);
  };
  ShowAndFinishStartup();
  RunJob(kJobUpload);
  // The leading space counts towards the limit: 1 + 254 = 255. The line is then full, so the " - "
  // and the whole of "more" are dropped too.
  EXPECT_EQ(form->MEMO1->toPlainText(), QStringLiteral(" ") + QString(254, QLatin1Char('m')));
}

TEST_F(MainWindowTest, TheErrorListKeepsSixLinesBetweenRepeatingErrors) {
  // One job's errors and the rows they should leave in the list. With two source files a row also
  // carries the file's name, with one it doesn't.
  struct Case {
    std::vector<std::int32_t> lines;
    Byte kind;
    int files;
    QStringList listed;
  };
  const Case cases[] = {
      {{10, 14, 19}, kErrorRepeating, 1, {QStringLiteral("line 10: e")}},
      {{10, 14, 20}, kErrorRepeating, 1, {QStringLiteral("line 10: e"), QStringLiteral("line 20: e")}},
      {{10, 11}, kErrorAlways, 1, {QStringLiteral("line 10: e"), QStringLiteral("line 11: e")}},
      {{3}, kErrorAlways, 2, {QStringLiteral("a.txt line 3: e")}},
  };
  // The hook is set once and captures this pointer by reference, so it reads the case that was
  // chosen just before the job was posted.
  const Case* current = nullptr;
  hooks.WriteUploadBatch = [&](Core& c, const std::string&, const std::string&, Byte) {
    c.SourceFileList = {SourceFileNode{0, "a.txt"}};
    if (current->files == 2) c.SourceFileList.push_back(SourceFileNode{0, "b.txt"});
    // Puts the previous error far away, so the last line of the case before can't suppress the
    // first line of this one.
    c.LastErrorLine = -100;
    for (const std::int32_t line : current->lines) {
      c.LineNumber = line;
      c.Reporter->ErrorAtLine("f", "e", current->kind);
    }
  };
  ShowAndFinishStartup();
  for (const Case& test : cases) {
    current = &test;
    SCOPED_TRACE(test.lines.size());
    RunJob(kJobUpload);
    QStringList listed;
    for (int i = 0; i < form->LISTBOX1->count(); ++i) listed << form->LISTBOX1->item(i)->text();
    // The four cases share one window, so equality also shows that a new job empties the list and
    // doesn't add to it.
    EXPECT_EQ(listed, test.listed);
    // Each row has its record at the same index, which is what lets a click on a row find its
    // source line.
    ASSERT_EQ(form->ErrorRecordList().size(), static_cast<std::size_t>(test.listed.size()));
    EXPECT_EQ(form->ErrorRecordList().back().FileLine, test.lines.back() == 19 ? 10 : test.lines.back());
    EXPECT_EQ(core.NoErrorSoFar, 0);
    EXPECT_EQ(form->CurrentProgressColour(), ProgressColour::Error);
    EXPECT_EQ(form->LABEL1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  }
}

TEST_F(MainWindowTest, ADoubleClickOnAnErrorLineAsksForTheSourceAtThatLine) {
  hooks.WriteUploadBatch = [&](Core& c, const std::string&, const std::string&, Byte) {
    c.SourceFileList = {SourceFileNode{0, "manual.txt"}};
    for (const std::int32_t line : {4, 40}) {
      c.LineNumber = line;
      c.Reporter->ErrorAtLine("f", "e", kErrorAlways);
    }
  };
  std::vector<std::pair<std::string, std::int32_t>> opened;
  ShowAndFinishStartup();
  form->WindowHooks.OpenEditorWindow = [&](const std::string& file, std::int32_t line, bool colouring) {
    EXPECT_TRUE(colouring);
    opened.emplace_back(file, line);
  };
  RunJob(kJobUpload);
  ASSERT_EQ(form->LISTBOX1->count(), 2);
  QListWidgetItem* item = form->LISTBOX1->item(1);
  // The rectangle is in the viewport's coordinates, so the events go to the viewport and not to
  // the list box around it.
  const QPoint at = form->LISTBOX1->visualItemRect(item).center();
  QWidget* viewport = form->LISTBOX1->viewport();
  // Qt delivers a double click as press, release, double click, release. The first pair alone must
  // not open anything, since exactly one opening is expected.
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  }
  EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::int32_t>>{{"manual.txt", 40}}));
}

TEST_F(MainWindowTest, JobFinishedFromAnotherThreadEndsTheJobOnce) {
  std::atomic<bool> wentOn{false};
  hooks.WriteUploadBatch = [&](Core& c, const std::string&, const std::string&, Byte) {
    // The exception must be caught inside this thread, since one that leaves a thread function
    // ends the process. It therefore can't unwind the job's own thread, which goes on and reaches
    // its normal end after the job has already been declared finished.
    std::thread other([&c] {
      try {
        c.Reporter->WriteLine("cannot start the program", true);
        c.Reporter->JobFinished(kJobMissingInput);
      } catch (const JobStop&) {
      }
    });
    other.join();
    wentOn = true;
  };
  ShowAndFinishStartup();
  RunJob(kJobUpload);
  ProcessEventsFor(100);
  EXPECT_TRUE(wentOn);
  // Start-up plus this job: the later end of the job's own thread isn't counted, and the code
  // given first stays.
  EXPECT_EQ(form->JobEndCount(), 2);
  EXPECT_EQ(form->LastJobEndCode(), kJobMissingInput);
}

TEST_F(MainWindowTest, ClosingWhileAJobRunsStopsItAndClosesAfterItsEnd) {
  std::atomic<bool> running{false};
  std::atomic<bool> ended{false};
  hooks.WriteUploadBatch = [&](Core& c, const std::string&, const std::string&, Byte) {
    running = true;
    while (!c.UserCancel) QThread::msleep(2);
    // Keeps the job alive for a while after the stop request, so that the window is still waiting
    // when close() returns.
    QThread::msleep(50);
    ended = true;
  };
  ShowAndFinishStartup();
  PostCommandMessage(form.get(), kJobUpload);
  ASSERT_TRUE(ProcessEventsUntil([&] { return running.load(); }));
  // With a job running, close() asks the job to stop, shows a notice and leaves the window open.
  // The window then closes without a second call once the job's end has been handled.
  form->close();
  EXPECT_TRUE(form->isVisible()) << "the window waits for the job";
  EXPECT_EQ(core.UserCancel, 1);
  EXPECT_EQ(DialogTexts(), QStringList{QStringLiteral(
                               "Still processing. Before clicking to OK, please wait until the LED expires.")});
  EXPECT_EQ(DialogKinds(), std::vector<int>{2});
  ASSERT_TRUE(ProcessEventsUntil([&] { return !form->isVisible(); }));
  EXPECT_TRUE(ended);
  EXPECT_EQ(form->JobEndCount(), 2);
}

TEST_F(MainWindowTest, WindowDestroyedDuringAJobStopsAndWaitsForIt) {
  std::atomic<bool> running{false};
  std::atomic<bool> stopped{false};
  form = nullptr;
  Create();
  form->WindowHooks.ReadNotebook = [] {};  // a step the job waits for
  hooks.WriteUploadBatch = [&](Core& c, const std::string&, const std::string&, Byte) {
    running = true;
    while (!c.UserCancel) QThread::msleep(2);
    // A window step the job waits for: it must not wait for a window that
    // is going away.
    c.Reporter->WriteLine("after the stop", false);
    stopped = true;
  };
  ShowAndFinishStartup();
  PostCommandMessage(form.get(), kJobUpload);
  ASSERT_TRUE(ProcessEventsUntil([&] { return running.load(); }));
  // The destructor must request the stop and wait for the thread. No events are processed between
  // this line and the checks, so "stopped" is true only if the wait took place inside it.
  form.reset();
  EXPECT_TRUE(stopped);
  // The core and the hooks outlive the window, so it has to take back the reporter and the posting
  // function it placed there; otherwise they would lead to a destroyed window.
  EXPECT_EQ(core.Reporter, nullptr);
  EXPECT_FALSE(hooks.PostCommand);
}

TEST_F(MainWindowTest, TheLogFilesOfTheCommandLineTakeTheStartupJobsLines) {
  // The project names its own message log, but the one on the command line takes precedence, so
  // project.log must not appear, neither now nor with the later compile.
  std::ofstream("manual.qlp", std::ios::app) << "parameter = /messages:project.log\r\n";
  hooks.Arguments = {"/messages:m.log", "/errors:e.log", "manual.qlp"};
  ShowAndFinishStartup();
  ASSERT_EQ(core.ProjectLoaded, 1);
  // In the log each message is a line of its own ended by \r\n, without the " - " of the panes.
  EXPECT_EQ(ReadFile("m.log"), "Reading QLP file\r\nReading ini file manual.ini\r\n");
  EXPECT_EQ(ReadFile("e.log"), "");
  EXPECT_FALSE(fs::exists("project.log"));
  // The logs were closed at the job's end: a later job writes nothing there.
  RunJob(kJobCompile);
  EXPECT_EQ(ReadFile("m.log"), "Reading QLP file\r\nReading ini file manual.ini\r\n");
  EXPECT_FALSE(fs::exists("project.log"));
}

TEST_F(MainWindowTest, LogFileThatCannotBeCreatedIsReportedAndTheJobGoesOn) {
  hooks.Arguments = {"/messages:/nonexistent-quillo-dir/m.log", "/q"};
  ShowAndFinishStartup();
  EXPECT_EQ(form->LastJobEndCode(), kJobNormalEnd);
  // The failure must be the very first message of the start-up job, and the job's own notice still
  // follows it.
  EXPECT_TRUE(form->MEMO1->toPlainText().startsWith(
      QStringLiteral(" error writing Message file /nonexistent-quillo-dir/m.log - ")));
  EXPECT_TRUE(form->MEMO1->toPlainText().contains(QStringLiteral("Nothing to do")));
}

TEST_F(MainWindowTest, CommandCodesAreCarriedOutAndOthersAreJobs) {
  ShowAndFinishStartup();
  QWidget other;
  // Number 3 now has a window and 14 has none: the command to show 3 makes it visible, and the one
  // for 14 must pass without effect.
  form->RegisterForm(3, &other);
  struct Case {
    int code;
    int argument;
    QString format;
  };
  // The order of the rows matters: only the first two change the bar, and the others expect the
  // name left by the second.
  const Case cases[] = {
      {kCmdShowTargetName, 3, QStringLiteral(" IBM IPF")},
      {kCmdShowTargetName, 5, QStringLiteral(" RTF-Text")},
      {kCmdWindowClosed, 2, QStringLiteral(" RTF-Text")},
      {kCmdEditorOpened, 0, QStringLiteral(" RTF-Text")},
      {kCmdShowWindow, 14, QStringLiteral(" RTF-Text")},
      {kCmdShowWindow, 3, QStringLiteral(" RTF-Text")},
  };
  for (const Case& test : cases) {
    PostCommandMessage(form.get(), test.code, test.argument);
    ProcessEventsFor(30);
    EXPECT_EQ(form->PROGRESSBAR1->format(), test.format) << test.code;
    EXPECT_EQ(form->JobEndCount(), 1) << test.code << " started a job";
  }
  EXPECT_TRUE(other.isVisible());

  // An editor command without an editor is refused with a message.
  PostCommandMessage(form.get(), kCmdEditorFunction, 40900);
  ProcessEventsFor(30);
  ASSERT_EQ(DialogTexts().size(), 1);
  EXPECT_TRUE(DialogTexts()[0].startsWith(QStringLiteral("Because no editor had the focus")));
  int ran = 0;
  // The same message with the same number is sent again, so the different outcome depends on this
  // answer alone.
  form->WindowHooks.HasCurrentEditor = [] { return true; };
  form->WindowHooks.RunEditorCommand = [&](int id) { ran = id; };
  PostCommandMessage(form.get(), kCmdEditorFunction, 40900);
  ProcessEventsFor(30);
  EXPECT_EQ(ran, 40900);

  // The dictionary's progress goes to the messages.
  form->LoadProgressText = "10000 words read";
  PostCommandMessage(form.get(), kCmdShowLoadProgress);
  ProcessEventsFor(30);
  EXPECT_TRUE(form->MEMO1->toPlainText().endsWith(QStringLiteral("10000 words read - ")));

  // Contents and index follow the project's source files.
  core.SourceFileList = {SourceFileNode{0, "x.txt"}};
  PostCommandMessage(form.get(), kCmdSourceFilesChanged);
  ProcessEventsFor(30);
  EXPECT_TRUE(form->MenuItem("MENUITEM11")->isEnabled());
  EXPECT_TRUE(form->MenuItem("MENUITEM12")->isEnabled());
  core.SourceFileList.clear();

  // A value outside the table is a job code by its low byte: 256 + 4 is job 4,
  // which does nothing without a project; 300 is an empty job.
  RunJob(256 + kJobCompile);
  EXPECT_TRUE(form->MEMO1->toPlainText().isEmpty());
  // 300 - 256 leaves 44, a code without work of its own, yet it runs as a job with a normal end.
  RunJob(300);
  EXPECT_EQ(form->LastJobEndCode(), kJobNormalEnd);
}

TEST_F(MainWindowTest, EditorCommandMessagesGoToTheLastEditorOrNowhere) {
  ShowAndFinishStartup();
  std::vector<std::pair<int, int>> taken;
  bool editor = false;
  form->WindowHooks.HasCurrentEditor = [&] { return editor; };
  form->WindowHooks.HandleEditorCode = [&](int code, int argument) { taken.emplace_back(code, argument); };
  // Without an editor the message is dropped and not kept for later: 110 is also missing from the
  // final list, after an editor has appeared.
  PostEditorCommandMessage(form.get(), 110, 0);
  ProcessEventsFor(30);
  EXPECT_TRUE(taken.empty());
  editor = true;
  PostEditorCommandMessage(form.get(), 109, 10003);
  ProcessEventsFor(30);
  // A sender of another thread waits until the message is handled.
  std::atomic<bool> returned{false};
  // The call blocks until the window's thread has handled the message, so it is made from a second
  // thread while this one processes events. Joining before "returned" is set would leave both
  // threads waiting for each other.
  std::thread sender([&] {
    SendEditorCommandMessage(form.get(), 201, 0);
    returned = true;
  });
  ASSERT_TRUE(ProcessEventsUntil([&] { return returned.load(); }));
  sender.join();
  EXPECT_EQ(taken, (std::vector<std::pair<int, int>>{{109, 10003}, {201, 0}}));
}

TEST_F(MainWindowTest, MenuCaptionsTurnGermanAndStayUntilTheNextStart) {
  core.ProgramSettings.Language = 1;
  Create();
  struct Case {
    const char* name;
    const char* german;
    const char* english;
  };
  // The literals are split after the escaped bytes because a hex escape takes in all following hex
  // digits, and the "f" of "ffnen" is one.
  const Case cases[] = {
      {"MENUITEM1", "Projekt", "Project"},
      {"MENUITEM3", "\xC3\x96" "ffnen", "Open"},
      {"MENUITEM6", "Verarbeiten zu", "Compile to\tF9"},
      {"MENUITEM16", "Text/HTML-Datei \xC3\xB6" "ffnen", "Open text/HTML file"},
      {"MENUITEM11", "Inhaltsverzeichnis\tF3", "Contents\tF3"},
      {"MENUITEM30", "Beenden", "Exit"},
      {"MENUITEM28", "Index", "Index"},
  };
  // The design is English; the first showing takes the program's language.
  for (const Case& test : cases) EXPECT_EQ(form->MenuItem(test.name)->text(), QString::fromUtf8(test.english));
  ShowAndFinishStartup();
  for (const Case& test : cases) EXPECT_EQ(form->MenuItem(test.name)->text(), QString::fromUtf8(test.german));
  EXPECT_EQ(form->GuiLanguage(), 1);
  EXPECT_EQ(core.IniSettings.Language, 1);
  EXPECT_EQ(form->BUTTON1->toolTip(), QStringLiteral("bricht den Verarbeitungsvorgang ab"));
  // Back to English: the messages and hints follow at once, the captions
  // with the next start, and the program says so.
  dialogs.shown.clear();
  PostCommandMessage(form.get(), kCmdSetLanguage, 0);
  ProcessEventsFor(30);
  for (const Case& test : cases) EXPECT_EQ(form->MenuItem(test.name)->text(), QString::fromUtf8(test.german));
  EXPECT_EQ(form->GuiLanguage(), 0);
  // The choice is carried into the project's settings as well as the window's own language.
  EXPECT_EQ(core.IniSettings.Language, 0);
  EXPECT_EQ(form->BUTTON1->toolTip(), QStringLiteral("aborts the compile thread "));
  EXPECT_EQ(DialogTexts(), QStringList{QStringLiteral("Please restart Quillmark to get all dialogs in English")});
  EXPECT_EQ(DialogKinds(), std::vector<int>{2});
  // The same language again changes nothing and says nothing.
  PostCommandMessage(form.get(), kCmdSetLanguage, 0);
  ProcessEventsFor(30);
  EXPECT_EQ(DialogTexts().size(), 1);
  // The design's "Edit" menu is gone; the six target items are there.
  EXPECT_EQ(form->MenuItem("MENUITEM13"), nullptr);
  ASSERT_EQ(form->MENUITEM6->actions().size(), 6);
  EXPECT_EQ(form->MENUITEM6->actions()[4]->text(), QStringLiteral("HTML-Help"));
  // Position 4 is also the number under which kCmdShowTargetName shows " HTML-Help". The item is
  // disabled here, as no project is loaded.
  EXPECT_EQ(form->MENUITEM6->actions()[4]->data().toInt(), 39861);
  EXPECT_FALSE(form->MENUITEM6->actions()[4]->isEnabled());
}

TEST_F(MainWindowTest, AProjectOnTheCommandLineGivesTheLanguageOfItsSettings) {
  std::string ini = ReadFile("manual.ini");
  const std::size_t at = ini.find("language = English");
  ASSERT_NE(at, std::string::npos);
  // 18 is the length of "language = English", so the rest of the file stays as it is although the
  // German line is one character shorter.
  ini.replace(at, 18, "language = German");
  std::ofstream("manual.ini", std::ios::binary) << ini;
  // The program settings say English, so the German captions can only come from the project's ini
  // file.
  core.ProgramSettings.Language = 0;
  StartWithExample();
  EXPECT_EQ(form->MENUITEM1->title(), QStringLiteral("Projekt"));
  EXPECT_EQ(form->GuiLanguage(), 1);
}

TEST_F(MainWindowTest, AJobRunsAtThePriorityOfTheProgramSettings) {
  // The expected values 19 and 0 assume a start at 0, and a process without privileges can't get
  // back to 0 from a higher nice value.
  if (::getpriority(PRIO_PROCESS, 0) != 0) GTEST_SKIP() << "the tests do not run at the normal weight";
  ShowAndFinishStartup();
  // Outside the nice range of -20 to 19, so a hook that didn't run can't pass for a result.
  int nice = 99;
  hooks.WriteUploadBatch = [&](Core&, const std::string&, const std::string&, Byte) {
    // On Linux each thread has its own nice value, and PRIO_PROCESS accepts a thread id. The value
    // is therefore read inside the job, for the job's thread.
    nice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)));
  };
  core.ProgramSettings.ThreadPriority = 0;
  RunJob(kJobUpload);
  EXPECT_EQ(nice, 19);
  core.ProgramSettings.ThreadPriority = 3;
  RunJob(kJobUpload);
  EXPECT_EQ(nice, 0);
  // The window's own thread must keep its weight whatever the jobs were given.
  EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))), 0);
}

TEST_F(MainWindowTest, TheTargetsNameStaysReadableOnAFullBarInEveryState) {
  ShowAndFinishStartup();
  form->resize(640, 480);
  PostCommandMessage(form.get(), kCmdShowTargetName, 4);
  ProcessEventsFor(30);
  // At 100 percent the filled part reaches behind the name, which is the case where text and fill
  // could be too alike.
  form->ShowProgressPercent(100);
  for (ProgressColour state : {ProgressColour::Neutral, ProgressColour::Success, ProgressColour::Error}) {
    SCOPED_TRACE(static_cast<int>(state));
    form->ShowProgressColour(state);
    const ProgressBarColours colours = ProgressColours(state, form->palette());
    EXPECT_GE(ContrastRatio(colours.textOnChunk, colours.chunk), 4.5);
    // The drawn bar: the middle, where the name stands over the filled
    // part, holds pixels that stand out from it.
    const QImage bar = form->PROGRESSBAR1->grab().toImage();
    // Cuts a quarter off every side, so the bar's frame and ends don't count as pixels that stand
    // out.
    const QRect middle(bar.width() / 4, bar.height() / 4, bar.width() / 2, bar.height() / 2);
    int standingOut = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
      for (int x = middle.left(); x <= middle.right(); ++x)
        if (ContrastRatio(bar.pixelColor(x, y), colours.chunk) >= 3) ++standingOut;
    EXPECT_GT(standingOut, 10);
  }
  EXPECT_EQ(form->PROGRESSBAR1->text(), QStringLiteral(" HTML-Help"));
}

TEST_F(MainWindowTest, ResizingKeepsTheShareOfBothToolBars) {
  ShowAndFinishStartup();
  form->resize(640, 800);
  ProcessEventsFor(50);
  form->SIZEBORDERS->setSizes({300, 200, 240});
  // QSplitter::setSizes emits no splitterMoved signal, so the window is told by hand to take the
  // new sizes as its current shares.
  form->RESIZEITEMS();
  // Read back because the splitter scales the requested sizes to the room it has. Halving the
  // height from 800 to 400 must then halve both tool bars, give or take one pixel for rounding.
  const QList<int> before = form->SIZEBORDERS->sizes();
  form->resize(640, 400);
  ProcessEventsFor(50);
  const QList<int> after = form->SIZEBORDERS->sizes();
  EXPECT_NEAR(after[0], before[0] / 2, 1);
  EXPECT_NEAR(after[2], before[2] / 2, 1);
  EXPECT_EQ(form->LETZTEFORM1HEIGHT, 400);
}

TEST_F(MainWindowTest, TheSourceMenuListsEveryFileOnceWithAGroupPerProject) {
  ShowAndFinishStartup();
  // This local hides the fixture's member of the same name. The menu list stores full paths, so
  // the relative source names are compared with this directory in front.
  const std::string cwd = fs::current_path().string();
  core.SourceFileList = {SourceFileNode{0, "a.txt"}, SourceFileNode{0, "b.txt"}};
  PostCommandMessage(form.get(), kCmdSourceMenuChanged);
  ProcessEventsFor(30);
  // The menu grows across projects. This list adds a separator and "c.txt", and "B.TXT" is already
  // there; the next list has one file, so "d.txt" follows without a separator.
  core.SourceFileList = {SourceFileNode{0, "c.txt"}, SourceFileNode{0, "B.TXT"}};
  PostCommandMessage(form.get(), kCmdSourceMenuChanged);
  ProcessEventsFor(30);
  core.SourceFileList = {SourceFileNode{0, "d.txt"}};
  PostCommandMessage(form.get(), kCmdSourceMenuChanged);
  ProcessEventsFor(30);
  QStringList items;
  for (QAction* action : form->MENUITEM10->actions()) items << (action->isSeparator() ? "|" : action->text());
  // "B.TXT" is "b.txt" in another letter case; only a project of several
  // files starts a group.
  EXPECT_EQ(items, (QStringList{"a.txt", "b.txt", "|", "c.txt", "d.txt"}));
  ASSERT_EQ(form->SourceMenuList().size(), 4u);
  EXPECT_EQ(form->SourceMenuList()[0].FileName, cwd + "/a.txt");
  // The ids run on over the files alone: separators have no entry and use up no number, so the
  // fourth file has 39865 + 3 = 39868.
  EXPECT_EQ(form->SourceMenuList()[0].CommandId, 39865);
  EXPECT_EQ(form->SourceMenuList()[3].CommandId, 39868);
  // The list box shows the current project's files only.
  ASSERT_EQ(form->COMBOBOX1->count(), 1);
  EXPECT_EQ(form->COMBOBOX1->itemText(0), QStringLiteral("d.txt"));

  std::vector<std::string> opened;
  form->WindowHooks.OpenEditorWindow = [&](const std::string& file, std::int32_t, bool) { opened.push_back(file); };
  form->MENUITEM10->actions()[0]->trigger();
  form->FORM1ONCOMMAND(40365);  // above the source items: nothing
  EXPECT_EQ(opened, std::vector<std::string>{cwd + "/a.txt"});
}

TEST_F(MainWindowTest, TheProgramDataFileGivesLanguageAndPanesAndIsWrittenAtTheEnd) {
  TempDir data;
  Create();
  // Reads the settings file if there is one, so it comes before the first showing, which uses the
  // language and the pane heights.
  form->InitHelp(data.Path());
  ShowAndFinishStartup();
  EXPECT_EQ(form->HelpTitle(), "Quillmark 4.20 Documentation");
  form->SetCaptions(1);
  form->SIZEBORDERS->setSizes({150, 200, 90});
  // The splitter may adjust the requested sizes, so the real ones are kept for the comparison with
  // the next run.
  const QList<int> panes = form->SIZEBORDERS->sizes();
  ASSERT_TRUE(form->close());
  form.reset();
  ASSERT_TRUE(fs::exists(data / "Quillo.dta"));
  EXPECT_EQ(fs::file_size(data / "Quillo.dta"), kProgramSettingsSize);

  // The next program run reads it back.
  Core next;
  InitCoreUnit(next);
  InitUnit7(next);
  next.GuiPresent = 1;
  JobHooks nextHooks;
  // Declared after the core, the hooks and the data directory, so this window is destroyed while
  // all of them still exist.
  TForm1 again(next, nextHooks);
  again.InitHelp(data.Path());
  EXPECT_EQ(next.ProgramSettings.Language, 1);
  EXPECT_EQ(next.ProgramSettings.Toolbar1Height, panes[0]);
  EXPECT_EQ(next.ProgramSettings.Toolbar2Height, panes[2]);
  EXPECT_EQ(again.HelpTitle(), "Quillmark 4.20 Dokumentation");
  again.show();
  // The fixture's wait looks at form, which is gone by now, so the second window needs its own.
  ASSERT_TRUE(ProcessEventsUntil([&] { return again.JobEndCount() == 1 && !again.LedCondition(); }));
  EXPECT_EQ(again.MENUITEM1->title(), QStringLiteral("Projekt"));
  EXPECT_EQ(again.SIZEBORDERS->sizes()[0], panes[0]);
}

TEST_F(MainWindowTest, TheEndOfJobSoundFollowsTheSettingsAndTheResult) {
  // With the first argument false there is no sound at all. With it true, the four rising tones
  // need both others to be true; if either is false a single low tone of 100 remains.
  EXPECT_TRUE(JobEndTones(false, true, true).empty());
  EXPECT_EQ(JobEndTones(true, true, true),
            (std::vector<std::pair<int, int>>{{523, 90}, {659, 60}, {784, 60}, {1047, 60}}));
  EXPECT_EQ(JobEndTones(true, true, false), (std::vector<std::pair<int, int>>{{100, 500}}));
  EXPECT_EQ(JobEndTones(true, false, true), (std::vector<std::pair<int, int>>{{100, 500}}));

  StartWithExample();
  std::vector<int> tones;
  form->WindowHooks.Tone = [&](int hz, int) { tones.push_back(hz); };
  // Set while the compile waits for the notebook, so the value is in place after the job has
  // started and before its end is reached.
  form->WindowHooks.ReadNotebook = [&] { core.IniSettings.Beep = 1; };
  RunJob(kJobCompile);
  EXPECT_EQ(tones, (std::vector<int>{523, 659, 784, 1047}));
  // The analyse job never sounds.
  tones.clear();
  RunJob(kJobAnalyse);
  EXPECT_TRUE(tones.empty());
}

}  // namespace
