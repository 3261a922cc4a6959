// The main window with its processing thread and window-side reporter,
// offscreen: the start-up job, one job at a time, the stop button, and what
// the reporter shows.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QMenu>
#include <QAction>

#include <atomic>
#include <memory>
#include <string>

#include "Graphical/main_window.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/jobs.h"
#include "tests/gui/window_test_support.h"

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    TestApplication();
    InitCoreUnit(core);
    core.GuiPresent = 1;
    InitExternalDefaults(core);
  }

  // Creates and shows the window, and waits until the start-up job is over.
  void ShowAndFinishStartup() {
    form = std::make_unique<TForm1>(core, hooks);
    form->show();
    ASSERT_TRUE(WaitIdleAfter(1));
  }

  // Waits until `ends` jobs have ended and their thread objects are released.
  bool WaitIdleAfter(int ends) {
    return ProcessEventsUntil(
        [&] { return form->JobEndCount() >= ends && form->ProcessingThread() == nullptr && !form->LedCondition(); });
  }

  // The texts of the open message dialogs of the window.
  QStringList DialogTexts() const {
    QStringList texts;
    for (QMessageBox* box : form->findChildren<QMessageBox*>()) texts << box->text();
    return texts;
  }

  Core core;
  JobHooks hooks;
  std::unique_ptr<TForm1> form;
};

TEST_F(MainWindowTest, StartupJobWithoutArgumentsShowsBannerAndNoticeAndEndsOnce) {
  ShowAndFinishStartup();
  ProcessEventsFor(100);  // a second end would arrive now

  EXPECT_EQ(form->JobEndCount(), 1);
  EXPECT_EQ(form->LastJobEndCode(), kJobNormalEnd);
  const QString expected = QStringLiteral(" ") + QString::fromLatin1(kBannerLine.data(), kBannerLine.size()) +
                           QStringLiteral(" - Nothing to do: no project or source file given - ");
  EXPECT_EQ(form->MEMO1->toPlainText(), expected);
  EXPECT_TRUE(form->MEMO2->toPlainText().isEmpty());
  EXPECT_EQ(form->LISTBOX1->count(), 0);
  EXPECT_FALSE(form->BUTTON1->isEnabled());
  EXPECT_EQ(core.UserCancel, 0);
  EXPECT_NE(core.Reporter, nullptr);
}

TEST_F(MainWindowTest, JobCodeWhileAJobRunsIsRefusedNotQueued) {
  struct Case {
    int language;
    const char* utf8;
  };
  const Case cases[] = {
      {0, "Quillmark is still processing. Before starting the next process, you need to stop the old one."},
      {1, "Verarbeitung l\xC3\xA4uft noch. Vor einem erneuten Job mu\xC3\x9F der alte erst beendet sein!"},
  };
  std::atomic<bool> release{false};
  std::atomic<int> runs{0};
  hooks.JobBodies[kJobAnalyse] = [&](Core&) {
    ++runs;
    while (!release) QThread::msleep(2);
  };
  ShowAndFinishStartup();
  int ends = form->JobEndCount();
  for (const Case& test : cases) {
    SCOPED_TRACE(test.language);
    core.IniSettings.Language = test.language;
    release = false;
    const int runsBefore = runs;
    PostCommandMessage(form.get(), kJobAnalyse);
    ASSERT_TRUE(ProcessEventsUntil([&] { return runs == runsBefore + 1; }));
    EXPECT_TRUE(form->LedCondition());
    EXPECT_TRUE(form->BUTTON1->isEnabled());

    PostCommandMessage(form.get(), kJobAnalyse);
    ProcessEventsFor(50);
    EXPECT_TRUE(DialogTexts().contains(QString::fromUtf8(test.utf8)));
    for (QMessageBox* box : form->findChildren<QMessageBox*>()) box->close();

    release = true;
    ASSERT_TRUE(WaitIdleAfter(++ends));
    ProcessEventsFor(50);
    EXPECT_EQ(runs, runsBefore + 1) << "the refused job was not kept for later";
    EXPECT_EQ(form->JobEndCount(), ends);
  }
  // After the end the same code starts normally.
  PostCommandMessage(form.get(), kJobAnalyse);
  ASSERT_TRUE(WaitIdleAfter(++ends));
  EXPECT_EQ(runs, 3);
}

TEST_F(MainWindowTest, StopButtonEndsTheJobOnceWithItsOwnCode) {
  std::atomic<bool> running{false};
  hooks.JobBodies[kJobReloadIni] = [&](Core& c) {
    running = true;
    while (!c.UserCancel) QThread::msleep(2);
    Report(c, "Abbruch", "stopped by the user", true);
    c.Reporter->JobFinished(kJobUserBreak);
  };
  ShowAndFinishStartup();
  core.JobSucceeded = 1;
  PostCommandMessage(form.get(), kJobReloadIni);
  ASSERT_TRUE(ProcessEventsUntil([&] { return running.load(); }));
  form->BUTTON1->click();
  ASSERT_TRUE(WaitIdleAfter(2));
  ProcessEventsFor(100);

  EXPECT_EQ(form->JobEndCount(), 2);
  EXPECT_EQ(form->LastJobEndCode(), kJobUserBreak);
  EXPECT_EQ(core.UserCancel, 0);
  EXPECT_EQ(core.JobSucceeded, 0);
  EXPECT_FALSE(form->BUTTON1->isEnabled());
  EXPECT_EQ(form->MEMO2->toPlainText(), QStringLiteral(" stopped by the user - "));
  // A new job clears the outputs of the last one.
  EXPECT_TRUE(form->MEMO1->toPlainText().isEmpty());
}

TEST_F(MainWindowTest, ReporterHandsMessagesErrorsAndProgressToTheWindow) {
  hooks.JobBodies[kJobUpload] = [&](Core& c) {
    tReporter& r = *c.Reporter;
    r.WriteLine("a", false);
    r.WriteLine("b", false);
    r.WriteText("c", false);
    r.WriteLine("\x84\x94\x81\xE1", false);
    r.WriteText("Fehler in QLP-Datei", true);
    r.WriteLine("!", true);

    c.SourceFileList = {SourceFileNode{0, "manual.txt"}};
    c.LineNumber = 12;
    r.ErrorAtLine("Fehler \x84", "error \x84", kErrorAlways);

    c.ProgressCount = 0;
    c.ProgressInterval = 30;
    c.ProgressTotal = 90;
    c.ProgressTotalKnown = 1;
    for (int i = 0; i < 65; ++i) r.ProgressStep();
  };
  ShowAndFinishStartup();
  PostCommandMessage(form.get(), kJobUpload);
  ASSERT_TRUE(WaitIdleAfter(2));

  EXPECT_EQ(form->MEMO1->toPlainText(), QString::fromUtf8(" a - b - c\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F - "));
  EXPECT_EQ(form->MEMO2->toPlainText(), QStringLiteral(" Fehler in QLP-Datei! - "));
  ASSERT_EQ(form->LISTBOX1->count(), 1);
  EXPECT_EQ(form->LISTBOX1->item(0)->text(), QString::fromUtf8("line 12: error \xC3\xA4"));
  ASSERT_EQ(form->ErrorRecordList().size(), 1u);
  EXPECT_EQ(form->ErrorRecordList()[0].FileName, "manual.txt");
  EXPECT_EQ(form->ErrorRecordList()[0].FileLine, 12);
  EXPECT_EQ(core.NoErrorSoFar, 0);
  EXPECT_EQ(form->CurrentProgressColour(), ProgressColour::Error);
  EXPECT_EQ(form->LABEL1->text(), QStringLiteral("60"));
  EXPECT_EQ(form->PROGRESSBAR1->value(), 66);
  EXPECT_EQ(core.ProgressCount, 65);
}

TEST_F(MainWindowTest, CompilerOutputIsSplitIntoMessageLines) {
  hooks.JobBodies[kJobReverseConvert] = [&](Core& c) {
    c.Reporter->WriteLine("start", false);
    c.SecondCompilerStarted = 1;
    c.Reporter->WriteText("x\r\ny\tz\r", false);
    c.Reporter->WriteText("\nlinux line\nlast", false);
    c.SecondCompilerStarted = 0;
    c.Reporter->WriteText("!", false);
  };
  ShowAndFinishStartup();
  PostCommandMessage(form.get(), kJobReverseConvert);
  ASSERT_TRUE(WaitIdleAfter(2));
  EXPECT_EQ(form->MEMO1->toPlainText(), QStringLiteral(" start - x\n y  z\n linux line\n last!"));
}

TEST_F(MainWindowTest, MessageLinesAreCutAt255Characters) {
  hooks.JobBodies[kJobReverseConvert] = [&](Core& c) {
    c.Reporter->WriteLine(std::string(300, 'm'), false);
    c.Reporter->WriteLine("more", false);
  };
  ShowAndFinishStartup();
  PostCommandMessage(form.get(), kJobReverseConvert);
  ASSERT_TRUE(WaitIdleAfter(2));
  EXPECT_EQ(form->MEMO1->toPlainText(), QStringLiteral(" ") + QString(254, QLatin1Char('m')));
}

TEST_F(MainWindowTest, LogFileThatCannotBeCreatedIsReportedAndTheJobGoesOn) {
  hooks.Arguments = {"/messages:/nonexistent-quillo-dir/m.log", "/q"};
  ShowAndFinishStartup();
  EXPECT_EQ(form->LastJobEndCode(), kJobNormalEnd);
  EXPECT_TRUE(form->MEMO1->toPlainText().startsWith(
      QStringLiteral(" error writing Message file /nonexistent-quillo-dir/m.log - ")));
  EXPECT_TRUE(form->MEMO1->toPlainText().contains(QStringLiteral("Nothing to do")));
}

TEST_F(MainWindowTest, CommandCodesAreNotJobs) {
  ShowAndFinishStartup();
  struct Case {
    int code;
    int argument;
    QString format;
  };
  const Case cases[] = {
      {kCmdShowTargetName, 3, QStringLiteral(" IBM IPF")},
      {kCmdShowTargetName, 5, QStringLiteral(" RTF-Text")},
      {kCmdWindowClosed, 2, QStringLiteral(" RTF-Text")},
      {kCmdEditorOpened, 0, QStringLiteral(" RTF-Text")},
  };
  for (const Case& test : cases) {
    PostCommandMessage(form.get(), test.code, test.argument);
    ProcessEventsFor(30);
    EXPECT_EQ(form->PROGRESSBAR1->format(), test.format) << test.code;
    EXPECT_EQ(form->JobEndCount(), 1) << test.code << " started a job";
  }
  // A value outside the table is a job code by its low byte: 256 + 4 is job 4,
  // which does nothing without a project; 300 is an empty job.
  PostCommandMessage(form.get(), 256 + kJobCompile);
  ASSERT_TRUE(WaitIdleAfter(2));
  EXPECT_TRUE(form->MEMO1->toPlainText().isEmpty());
  PostCommandMessage(form.get(), 300);
  ASSERT_TRUE(WaitIdleAfter(3));
  EXPECT_EQ(form->LastJobEndCode(), kJobNormalEnd);
}

TEST_F(MainWindowTest, GermanInterfaceLanguageGivesGermanMenu) {
  core.IniSettings.Language = 1;
  ShowAndFinishStartup();
  EXPECT_EQ(form->MENUITEM1->title(), QStringLiteral("Projekt"));
  EXPECT_EQ(form->MENUITEM30->text(), QStringLiteral("Beenden"));
  PostCommandMessage(form.get(), kCmdSetLanguage, 0);
  ProcessEventsFor(30);
  EXPECT_EQ(form->MENUITEM1->title(), QStringLiteral("Project"));
}

TEST_F(MainWindowTest, WindowDestroyedDuringAJobStopsAndWaitsForIt) {
  std::atomic<bool> running{false};
  std::atomic<bool> stopped{false};
  hooks.JobBodies[kJobReloadIni] = [&](Core& c) {
    running = true;
    while (!c.UserCancel) QThread::msleep(2);
    stopped = true;
  };
  ShowAndFinishStartup();
  PostCommandMessage(form.get(), kJobReloadIni);
  ASSERT_TRUE(ProcessEventsUntil([&] { return running.load(); }));
  form.reset();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(core.Reporter, nullptr);
  EXPECT_FALSE(hooks.PostCommand);
}

}  // namespace
