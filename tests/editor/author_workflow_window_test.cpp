// As a new user would: open the example project, compile it, double-click
// the error line, fix the source in the editor with a key, press F9 there:
// the editor is saved first and the compile runs clean.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include <filesystem>
#include <fstream>
#include <string>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "gui/command_message.h"
#include "gui/jobs.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kBadLine = ".ZZ a dot command that does not exist";

// The example's source with a wrong dot command after its 20th line.
void BreakTheSource(const std::string& name) {
  std::string text = ReadFile(name);
  std::size_t at = 0;
  for (int line = 0; line < 20; ++line) at = text.find('\n', at) + 1;
  text.insert(at, std::string(kBadLine) + "\n");
  std::ofstream(name, std::ios::binary) << text;
}

void DoubleClick(QListWidget* list, int row) {
  QListWidgetItem* item = list->item(row);
  list->setCurrentItem(item);
  const QPoint at = list->visualItemRect(item).center();
  QWidget* viewport = list->viewport();
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &event);
  }
}

void Press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QCoreApplication::sendEvent(target, &press);
}

TEST(AuthorWorkflow, AnErrorLineOpensTheSourceThereAndF9SavesAndCompilesClean) {
  TestApplication();
  ScriptedDialogs dialogs;
  TempDir dir;
  fs::copy(QUILLO_TEST_DIR "/../../examples", dir / "project", fs::copy_options::recursive);
  fs::create_directories(dir / "data");
  ScopedCurrentDir cwd(dir / "project");
  BreakTheSource("manual.txt");

  ProgramOptions options;
  options.Arguments = {"manual.qlp"};
  options.DataDirectory = dir / "data";
  QuilloProgram program(options);
  TForm1& main = program.MainWindow();
  program.Show();
  ASSERT_TRUE(ProcessEventsUntil([&] { return main.JobEndCount() >= 1 && !main.LedCondition(); }));

  // The compile lists the wrong line.
  PostCommandMessage(&main, kJobCompile);
  ASSERT_TRUE(ProcessEventsUntil([&] { return main.JobEndCount() >= 2 && main.ProcessingThread() == nullptr; }));
  ASSERT_EQ(main.LISTBOX1->count(), 1) << main.MEMO2->toPlainText().toStdString();
  EXPECT_TRUE(main.LISTBOX1->item(0)->text().startsWith(QStringLiteral("line 21")));

  // A double click opens the source there.
  DoubleClick(main.LISTBOX1, 0);
  EditorWindows& editors = program.Editors();
  ASSERT_NE(editors.CurrentEditor, nullptr);
  tQuEd* editor = editors.CurrentEditor;
  editor::TBothEditor& text = editor->Text();
  EXPECT_EQ(text.LineText(text.Cursor().line), kBadLine);

  // The author deletes the line and presses F9 in the editor.
  Press(editor->View(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_TRUE(text.Modified());
  Press(editor->View(), Qt::Key_F9);
  ASSERT_TRUE(ProcessEventsUntil([&] { return main.JobEndCount() >= 3 && main.ProcessingThread() == nullptr; }));
  EXPECT_EQ(main.LastJobEndCode(), kJobNormalEnd);
  EXPECT_EQ(main.LISTBOX1->count(), 0) << main.MEMO2->toPlainText().toStdString();
  EXPECT_FALSE(text.Modified());
  EXPECT_EQ(ReadFile("manual.txt"), ReadFile(QUILLO_TEST_DIR "/../../examples/manual.txt"));
  EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
