// The whole environment in its working copy of the example project, for the
// tests that use it as a user would: through the menus, the notebook's
// controls and scripted answers to the dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "Graphical/project_commands.h"
#include "Graphical/project_notebook.h"
#include "gui/command_message.h"
#include "tests/gui/program_test_support.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/files.h"

class ProgramFixture : public ProgramTest {
 protected:
  // Starts the program with `arguments` in the working copy of the example
  // and waits for the start-up job.
  void Start(const std::vector<std::string>& arguments = {"manual.qlp"}) { ProgramTest::Start(arguments); }

  TForm1& Main() { return program->MainWindow(); }
  TForm2& Notebook() { return program->Notebook(); }
  Core& C() { return program->State(); }

  // The name `relative` in the working copy.
  std::string Work(const std::string& relative) const { return (project / relative).string(); }
  std::optional<QString> Chosen(const std::string& relative) const {
    return QString::fromStdString(Work(relative));
  }

  // Opens the notebook with F5, as the user does, and closes it again.
  void OpenNotebook() {
    PressKey(&Main(), Qt::Key_F5);
    ProcessEventsFor(20);
    ASSERT_TRUE(Notebook().isVisible());
    ASSERT_TRUE(Notebook().NotebookReady());
  }
  void CloseNotebook() {
    Notebook().close();
    ProcessEventsFor(20);
  }

  // Waits until the jobs posted so far have ended.
  bool WaitIdle() {
    ProcessEventsFor(30);
    return ProcessEventsUntil([&] { return Main().ProcessingThread() == nullptr && !Main().LedCondition(); });
  }
  void Trigger(const char* menuItem) {
    QAction* action = Main().MenuItem(menuItem);
    ASSERT_NE(action, nullptr) << menuItem;
    ASSERT_TRUE(action->isEnabled()) << menuItem;
    action->trigger();
  }
  // A click on a row of a list, as the mouse gives it.
  static void ClickRow(QListWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), list->viewport()->mapToGlobal(QPointF(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &release);
  }

  // Every file of the working copy with its bytes.
  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(project))
      if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path().string());
    return files;
  }
  QStringList DialogTexts() const {
    QStringList texts;
    for (const auto& shown : dialogs.shown)
      if (!shown.text.isEmpty()) texts << shown.text;
    return texts;
  }

  ScopedCurrentDir inProject_{project};
};
