// The message, question and directory dialogs through a scripted provider.
#include "gui/message_dialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <string>
#include <thread>

#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/temp_dir.h"

namespace {

// Values without a caption of their own (4, -1 and 9) fall back to "Information", while the
// recorded kind stays the number passed in. The captions are therefore chosen on display and the
// caller's value is not rewritten.
TEST(MessageDialogs, KindsShowTheirCaptions) {
  TestApplication();
  struct Case {
    int kind;
    const char* caption;
  } cases[] = {{0, "Warning"},     {1, "Error"},       {2, "Information"}, {3, "Confirm"},
               {5, "Critical Error"}, {4, "Information"}, {-1, "Information"}, {9, "Information"}};
  ScriptedDialogs dialogs;
  for (const Case& k : cases) ShowMessageDialog(QStringLiteral("note"), k.kind);
  // The loop below indexes the shown dialogs by case number, so a wrong count has to end the test
  // here.
  ASSERT_EQ(dialogs.shown.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(dialogs.shown[i].caption, QString::fromLatin1(cases[i].caption)) << cases[i].kind;
    EXPECT_EQ(dialogs.shown[i].kind, cases[i].kind);
    EXPECT_FALSE(dialogs.shown[i].question);
  }
}

TEST(MessageDialogs, CodePageTextsAreConvertedAndCut) {
  TestApplication();
  ScriptedDialogs dialogs;
  // The bytes 0x94 and 0x8E have to arrive as "ö" and "Ä", which happens only if the narrow text
  // goes through the code page and is not taken as UTF-8 or Latin-1.
  ShowMessageDialog(std::string_view("Datei gel\x94scht: \x8E" "nderung"), kMsgError);
  ShowErrorMessage(std::string(300, 'x'));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8("Datei gelöscht: Änderung"));
  // Error reports of the windows appear as information.
  EXPECT_EQ(dialogs.shown[1].kind, kMsgInformation);
  // Of the 300 characters passed in, 255 are left.
  EXPECT_EQ(dialogs.shown[1].text, QString(255, QLatin1Char('x')));
}

TEST(MessageDialogs, AskYesNoGivesTheAnswer) {
  TestApplication();
  ScriptedDialogs dialogs;
  // The answers are used up in order: the first question gets yes, the second no.
  dialogs.answers = {true, false};
  EXPECT_TRUE(AskYesNo(std::string_view("Speichern?"), kMsgWarning));
  EXPECT_FALSE(AskYesNo(QStringLiteral("Save?"), kMsgInformation));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[0].question);
  EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("Warning"));
  EXPECT_EQ(dialogs.shown[1].caption, QStringLiteral("Information"));
}

// The worker's dialogs are shown by the window thread, so this thread has to keep processing
// events while the worker waits.
TEST(MessageDialogs, AnotherThreadWaitsForTheWindowThread) {
  TestApplication();
  ScriptedDialogs dialogs;
  dialogs.answers = {true};
  // -1 means that no answer has come yet, so that a "no", stored as 0, also ends the wait below.
  std::atomic<int> answer{-1};
  std::thread worker([&answer] {
    ShowMessageDialog(std::string_view("from the job"), kMsgError);
    answer = AskYesNo(std::string_view("go on?"), kMsgWarning) ? 1 : 0;
  });
  EXPECT_TRUE(ProcessEventsUntil([&answer] { return answer.load() != -1; }));
  // Joining before the event loop has served both dialogs would block each thread on the other.
  worker.join();
  EXPECT_EQ(answer.load(), 1);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("from the job"));
}

TEST(MessageDialogs, TheWindowActiveBeforeIsActiveAgain) {
  TestApplication();
  QWidget before;
  before.setObjectName("before");
  before.show();
  before.activateWindow();
  // The activation arrives through events. Without this precondition there would be no earlier
  // window for the dialogs to return to.
  ASSERT_TRUE(ProcessEventsUntil([&before] { return QApplication::activeWindow() == &before; }, 3000));

  QWidget other;
  ScriptedDialogs dialogs;
  // While the dialog is open another window takes the activation.
  dialogs.whileOpen = [&other] {
    // This runs for both dialogs below, so each has to bring back "before" although "other" was
    // active last.
    other.show();
    other.activateWindow();
    ProcessEventsUntil([&other] { return QApplication::activeWindow() == &other; }, 3000);
  };
  dialogs.answers = {true};
  ShowMessageDialog(QStringLiteral("note"), kMsgInformation);
  EXPECT_TRUE(ProcessEventsUntil([&before] { return QApplication::activeWindow() == &before; }, 3000));
  EXPECT_TRUE(AskYesNo(QStringLiteral("sure?"), kMsgWarning));
  EXPECT_TRUE(ProcessEventsUntil([&before] { return QApplication::activeWindow() == &before; }, 3000));
}

TEST(MessageDialogs, ShowFormReturningRestoresAMinimisedForm) {
  TestApplication();
  QWidget form;
  form.showMinimized();
  // Gives the minimised state time to take effect, so that there is something to restore.
  ProcessEventsFor(20);
  ShowFormReturning(&form, 3);
  EXPECT_TRUE(form.isVisible());
  EXPECT_FALSE(form.isMinimized());
}

TEST(MessageDialogs, ShowModalReturningGivesTheResultAndReturnsToTheWindowBefore) {
  TestApplication();
  QWidget before;
  before.show();
  before.activateWindow();
  ASSERT_TRUE(ProcessEventsUntil([&before] { return QApplication::activeWindow() == &before; }, 3000));
  QDialog dialog;
  // The modal call blocks until the dialog ends, so the closing is scheduled first and fires
  // inside the dialog's own event loop.
  QTimer::singleShot(50, &dialog, [&dialog] { dialog.accept(); });
  EXPECT_EQ(ShowModalReturning(&dialog, 7), QDialog::Accepted);
  EXPECT_TRUE(ProcessEventsUntil([&before] { return QApplication::activeWindow() == &before; }, 3000));
}

TEST(MessageDialogs, DirectoryDialogExpandsTheChoiceAgainstItsDirectory) {
  TestApplication();
  TempDir tmp;
  std::filesystem::create_directories(tmp / "html/sub");
  ScriptedDialogs dialogs;
  // A relative choice is resolved against Directory and normalised: "sub/../sub/" under "html"
  // gives "html/sub", without the trailing slash. Cancelling gives false and an empty VERZEICHNIS.
  struct Case {
    std::optional<QString> choice;
    bool chosen;
    std::string expected;
  } cases[] = {
      {QString::fromStdString(tmp / "html"), true, tmp / "html"},
      {QStringLiteral("sub"), true, tmp / "html/sub"},  // typed into the edit line
      {QStringLiteral("sub/../sub/"), true, tmp / "html/sub"},
      {std::nullopt, false, ""},  // cancelled
  };
  for (const Case& k : cases) {
    dialogs.directories = {k.choice};
    TSelectDirDialog dialog;
    dialog.Directory = tmp / "html";
    EXPECT_EQ(dialog.EXECUTE(), k.chosen);
    EXPECT_EQ(dialog.VERZEICHNIS, k.expected);
    EXPECT_EQ(dialogs.directoryStarts.back(), QString::fromStdString(tmp / "html"));
  }
  // Without a directory the dialog starts in the current one.
  TSelectDirDialog dialog;
  dialog.EXECUTE();
  EXPECT_EQ(dialogs.directoryStarts.back(), QDir::currentPath());
}

}  // namespace
