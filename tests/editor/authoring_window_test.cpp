// As a new user would, in the whole program offscreen: open the example's
// source from the main window, let the editor learn its words, insert a
// heading and a table from the editor's menus, see the new word marked,
// teach it, close and open again: the word is known.  And a title inserted
// from the dot-command reference's "do it".
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <filesystem>
#include <string>

#include "Graphical/reference_window.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "tests/gui/program_test_support.h"
#include "tests/gui/window_test_support.h"

namespace {

namespace fs = std::filesystem;

// The menu-bar item of an editor command, as the user picks it.
void ChooseMenu(tQuEd* window, editor::CommandId id) {
  for (QAction* action : window->menuBar()->findChildren<QAction*>()) {
    if (action->data().toUInt() == id) {
      action->trigger();
      ProcessEventsFor(20);
      return;
    }
  }
  ADD_FAILURE() << "no menu item " << std::hex << id;
}

// The first line of the text that holds `part`, or -1.
int LineHolding(editor::TBothEditor& text, std::string_view part) {
  for (int line = 0; line < text.LineCount(); ++line)
    if (text.LineText(line).find(part) != std::string_view::npos) return line;
  return -1;
}

// The columns of `line` drawn with the background of a word the list lacks.
std::string UnknownColumns(editor::TBothEditor& text, int line) {
  std::vector<editor::ColourPair> pairs;
  text.ColourLine(line, 1, text.LineLength(line), pairs);
  std::string marks;
  for (const editor::ColourPair& pair : pairs) marks += pair.back == editor::kColourUnknownWord ? '^' : '.';
  return marks;
}

// Some pixel of the window's text shows the background of an unknown word.
bool ShowsAnUnknownWord(tQuEd* window) {
  const QImage image = window->View()->viewport()->grab().toImage();
  const QColor unknown(0xFF, 0xB0, 0xB0);
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixelColor(x, y) == unknown) return true;
  return false;
}

class Authoring : public ProgramTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Start({(project / "manual.qlp").string()})); }
  // The example's source, opened from the main window's source list.
  tQuEd* OpenSource() {
    DoubleClick(program->MainWindow().COMBOBOX1);
    ProcessEventsFor(50);
    return program->Editors().CurrentEditor;
  }
};

TEST_F(Authoring, ANewUserInsertsAHeadingAndATableAndTeachesTheListANewWord) {
  tQuEd* editor = OpenSource();
  ASSERT_NE(editor, nullptr);
  editor::TBothEditor& text = editor->Text();
  QWidget* view = editor->View();

  // Spell checking from the menu: there is no list yet, the editor offers
  // one; then the words of the whole file go into it.
  dialogs.answers = {true};
  ChooseMenu(editor, editor::MenuIdSpellOn);
  ASSERT_TRUE(text.SpellCheckingOn());
  ChooseMenu(editor, editor::MenuIdAbsorbFile);
  EXPECT_EQ(UnknownColumns(text, LineHolding(text, "hypertext documentation")).find('^'), std::string::npos);

  // A heading at the end of the text, from the function menu.
  PressKey(view, Qt::Key_End, Qt::ControlModifier);
  ChooseMenu(editor, editor::MenuIdHeading);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Please enter the heading text here"));
  TypeText(view, "Spelling");
  PressKey(view, Qt::Key_Down);
  PressKey(view, Qt::Key_Home);
  TypeText(view, "Zorblex is new");
  // A table after it, its title typed where the cursor waits.
  ChooseMenu(editor, editor::MenuIdTable);
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("enter the table title here!"));
  TypeText(view, "Prices");
  const int table = LineHolding(text, ".TA Prices");
  ASSERT_GT(table, 0);
  EXPECT_EQ(text.LineText(table - 1), "Spelling");
  EXPECT_EQ(text.LineText(table - 2), ".1");

  // The new word is marked, in the model and on the screen.
  PressKey(view, Qt::Key_End, Qt::ControlModifier);
  PressKey(view, Qt::Key_Up);
  const int wordLine = LineHolding(text, "Zorblex");
  ASSERT_EQ(text.Cursor().line, wordLine);
  PressKey(view, Qt::Key_Down);
  EXPECT_EQ(UnknownColumns(text, wordLine), "^^^^^^^.......");
  EXPECT_TRUE(ShowsAnUnknownWord(editor));

  // Teach it: the words up to the cursor go into the list.
  PressKey(view, Qt::Key_Up);
  ChooseMenu(editor, editor::MenuIdAbsorbToCursor);
  PressKey(view, Qt::Key_Down);
  EXPECT_EQ(UnknownColumns(text, wordLine), "..............");
  EXPECT_FALSE(ShowsAnUnknownWord(editor));

  // Close: the text is saved on request, and the list with it.
  dialogs.threeWayAnswers = {DialogAnswer::Yes};
  editor->close();
  ProcessEventsFor(50);
  EXPECT_TRUE(program->Editors().EditorList().empty());
  const std::string listFile = (dataDir / "quillo" / "Quillo.dic").string();
  ASSERT_TRUE(fs::exists(listFile));
  EXPECT_NE(ReadFile(listFile).find("zorblex\r\n"), std::string::npos);
  EXPECT_NE(ReadFile((project / "manual.txt").string()).find("\n.1\nSpelling\n.TA Prices\n"), std::string::npos);

  // Open again, checking on: the list is read, the word is known.
  const std::size_t questions = dialogs.shown.size();
  tQuEd* again = OpenSource();
  ASSERT_NE(again, nullptr);
  ASSERT_FALSE(again->Text().Modified());
  ChooseMenu(again, editor::MenuIdSpellOn);
  EXPECT_EQ(dialogs.shown.size(), questions) << "the list exists now";
  editor::TBothEditor& reopened = again->Text();
  const int line = LineHolding(reopened, "Zorblex");
  ASSERT_GE(line, 0);
  EXPECT_EQ(UnknownColumns(reopened, line), "..............");
  PressKey(again->View(), Qt::Key_End, Qt::ControlModifier);
  EXPECT_FALSE(ShowsAnUnknownWord(again));
}

TEST_F(Authoring, TheReferenceInsertsATitleIntoTheEditorThatHadTheFocus) {
  const fs::path notes = project / "notes.txt";
  std::ofstream(notes, std::ios::binary) << "Some notes.\r\nMore notes.\r\n";
  tQuEd* editor = program->Editors().OpenEditorWindow(notes.string(), 2, true, EditorCaller::MainWindow, false);
  ASSERT_NE(editor, nullptr);

  // F11 in the main window, then "title" under "beginning" and "do it".
  TForm1& main = program->MainWindow();
  PressKey(&main, Qt::Key_F11);
  TForm8& reference = program->ReferenceWindow();
  ASSERT_TRUE(ProcessEventsUntil([&] { return reference.isVisible(); }));
  QTreeWidget* outline = reference.OUTLINE1;
  outline->setFocus();
  outline->setCurrentItem(outline->topLevelItem(0));
  PressKey(outline, Qt::Key_Right);
  PressKey(outline, Qt::Key_Down);
  ASSERT_EQ(outline->currentItem()->text(0), QStringLiteral("title"));
  reference.BUTTON1->click();
  ASSERT_TRUE(ProcessEventsUntil([&] { return editor->Text().LineText(0) == ".TI"; }));
  EXPECT_EQ(editor->Text().WholeText(), ".TI\r\n\r\nSome notes.\r\nMore notes.\r\n");
  EXPECT_EQ(editor->Text().Cursor(), (editor::TextPos{1, 1}));
  EXPECT_EQ(editor->windowTitle(), QStringLiteral("Please type the title of the hypertext here"));
  // A second title is refused.
  reference.BUTTON1->click();
  ProcessEventsFor(50);
  ASSERT_FALSE(dialogs.shown.empty());
  EXPECT_EQ(dialogs.shown.back().text, QStringLiteral(".TI title already exists"));
  EXPECT_EQ(editor->Text().LineCount(), 5);
}

}  // namespace
