// The dot-command reference in the running program, worked through its own
// controls and keys: F11 opens it, the focused entry's help text stands
// below the outline, "do it" and a double click hand the entry's command to
// the editor that last had the focus, "Help" opens the page of the entry
// that has the focus however it got there, the captions switch languages,
// and the label and buttons keep their places however narrow the window.
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include "Graphical/program_settings_dialog.h"
#include "Graphical/reference_window.h"
#include "core/core_state.h"
#include "gui/dot_command_reference.h"
#include "gui/gui_reporter.h"
#include "tests/Graphical/program_fixture.h"

namespace {

const QString kChooseFunction = QStringLiteral("Choose a function first");

void Key(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &release);
}

void Mouse(QWidget* widget, QEvent::Type type, const QPoint& at) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton,
                    type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// A click (or a double click) on the entry, as the mouse gives it.
void Click(QTreeWidget* tree, QTreeWidgetItem* item, bool doubleClick = false) {
  tree->scrollToItem(item);
  const QPoint at = tree->visualItemRect(item).center();
  QWidget* viewport = tree->viewport();
  Mouse(viewport, QEvent::MouseButtonPress, at);
  Mouse(viewport, QEvent::MouseButtonRelease, at);
  if (!doubleClick) return;
  Mouse(viewport, QEvent::MouseButtonDblClick, at);
  Mouse(viewport, QEvent::MouseButtonRelease, at);
}

QTreeWidgetItem* TopLevel(QTreeWidget* tree, const QString& text) {
  for (int i = 0; i < tree->topLevelItemCount(); ++i)
    if (tree->topLevelItem(i)->text(0) == text) return tree->topLevelItem(i);
  return nullptr;
}

QString HelpText(editor::CommandId id, int language) {
  return FromCodePage(reference::CommandHelpText(id, language));
}

class ReferenceWindow : public ProgramTest {
 protected:
  ReferenceWindow() {
    Main().WindowHooks.RunEditorCommand = [this](int id) { commands.push_back(id); };
  }
  TForm8& Reference() { return program->ReferenceWindow(); }
  // Opens the reference as the user does, with F11 in the main window.
  TForm8& Open() {
    Key(&Main(), Qt::Key_F11);
    EXPECT_TRUE(ProcessEventsUntil([this] { return Reference().isVisible(); }));
    return Reference();
  }
  QString CurrentText() {
    const QTreeWidgetItem* item = Reference().OUTLINE1->currentItem();
    return item != nullptr ? item->text(0) : QString();
  }

  std::vector<int> commands;
};

TEST_F(ReferenceWindow, DoItAndADoubleClickHandTheEntrysCommandToTheEditorThatHadTheFocus) {
  editorHadFocus = true;
  TForm8& reference = Open();
  QTreeWidget* outline = reference.OUTLINE1;
  EXPECT_EQ(reference.windowTitle(), QStringLiteral("Functions"));
  ASSERT_EQ(outline->topLevelItemCount(), 12);

  // Nothing chosen yet.
  reference.BUTTON1->click();
  ProcessEventsFor(50);
  EXPECT_EQ(DialogTexts(), QStringList{kChooseFunction});
  EXPECT_TRUE(commands.empty());

  // The title, reached from "beginning" with the keys.
  Click(outline, TopLevel(outline, QStringLiteral("beginning")));
  EXPECT_EQ(reference.LABEL1->text(), HelpText(editor::IdBeginning, 0));
  Key(outline, Qt::Key_Right);
  Key(outline, Qt::Key_Down);
  ASSERT_EQ(CurrentText(), QStringLiteral("title"));
  EXPECT_TRUE(reference.LABEL1->text().startsWith(QStringLiteral(".TI:")));
  reference.BUTTON1->click();
  ProcessEventsFor(50);
  EXPECT_EQ(commands, std::vector<int>{editor::MenuIdTitle});

  Click(outline, TopLevel(outline, QStringLiteral("comment")), true);
  ProcessEventsFor(50);
  EXPECT_EQ(commands, (std::vector<int>{editor::MenuIdTitle, editor::MenuIdComment}));

  // No editor had the focus: the main window says so, nothing runs.
  editorHadFocus = false;
  reference.BUTTON1->click();
  ProcessEventsFor(50);
  EXPECT_EQ(commands.size(), 2u);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown.back().text.startsWith(QStringLiteral("Because no editor had the focus")));
}

TEST_F(ReferenceWindow, HelpOpensThePageOfTheEntryThatHasTheFocusAfterKeyboardMoves) {
  TForm8& reference = Open();
  QTreeWidget* outline = reference.OUTLINE1;
  reference.BUTTON2->click();
  EXPECT_EQ(DialogTexts(), QStringList{kChooseFunction});
  EXPECT_TRUE(documentation.empty());

  Click(outline, TopLevel(outline, QStringLiteral("graphic")));
  reference.BUTTON2->click();
  // One entry further down with the keyboard, after the click above.
  Key(outline, Qt::Key_Down);
  ASSERT_EQ(CurrentText(), QStringLiteral("index entry"));
  reference.BUTTON2->click();
  // Down into the table's alignments, which have no help text of their own.
  Click(outline, TopLevel(outline, QStringLiteral("table")));
  for (int key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down,
                  Qt::Key_Right, Qt::Key_Down})
    Key(outline, key);
  ASSERT_EQ(CurrentText(), QStringLiteral("left"));
  EXPECT_EQ(reference.LABEL1->text(), QString());
  reference.BUTTON2->click();
  EXPECT_EQ(documentation, (std::vector<std::string>{"P_bitmap 71", "P_linking 72", "P_table 94"}));
  EXPECT_EQ(DialogTexts().size(), 1);
}

TEST_F(ReferenceWindow, TheOutlineSpeaksTheMessageLanguageOfItsFirstShowingAndTheCaptionsSwitchBothWays) {
  State().IniSettings.Language = 1;
  TForm8& reference = Open();
  QTreeWidget* outline = reference.OUTLINE1;
  EXPECT_EQ(outline->topLevelItem(0)->text(0), QStringLiteral("Textanfang"));
  Click(outline, TopLevel(outline, QStringLiteral("Liste")));
  EXPECT_EQ(reference.LABEL1->text(), HelpText(editor::IdLists, 1));
  // The help text follows the language in force; the entries stay.
  State().IniSettings.Language = 0;
  Key(outline, Qt::Key_Down);
  EXPECT_EQ(CurrentText(), QStringLiteral("Grafik"));
  EXPECT_EQ(reference.LABEL1->text(), HelpText(editor::MenuIdGraphic, 0));

  const struct {
    int language;
    QString title, doIt, help, close, doItHint, closeHint;
  } captions[] = {
      {1, QStringLiteral("Funktionen"), QStringLiteral("Ausf\u00FChren"), QStringLiteral("Hilfe"),
       QStringLiteral("Schlie\u00DFen"),
       QStringLiteral("f\u00FChrt die ausgew\u00E4hlte Funktion im zuletzt aktiven Editor an der gew\u00E4hlten "
                      "Cursorposition aus; Doppelklick auf die Funktion hat dieselbe Wirkung"),
       QStringLiteral("dieses Fenster schlie\u00DFen")},
      {0, QStringLiteral("Functions"), QStringLiteral("do it"), QStringLiteral("Help"), QStringLiteral("Close"),
       QStringLiteral("executes the selected function at the cursor position in the editor which had the focus at "
                      "last; doubleclick to the function has the same effect"),
       QStringLiteral("close this window")},
  };
  for (const auto& expected : captions) {
    reference.SetCaptions(expected.language);
    reference.AssignHints(expected.language);
    EXPECT_EQ(reference.windowTitle(), expected.title);
    EXPECT_EQ(reference.BUTTON1->text(), expected.doIt);
    EXPECT_EQ(reference.BUTTON2->text(), expected.help);
    EXPECT_EQ(reference.BUTTON3->text(), expected.close);
    EXPECT_EQ(reference.BUTTON1->toolTip(), expected.doItHint);
    EXPECT_EQ(reference.BUTTON3->toolTip(), expected.closeHint);
  }
}

TEST_F(ReferenceWindow, TheProgramsFunctionKeysWorkInItAndCloseHidesIt) {
  TForm8& reference = Open();
  Key(&reference, Qt::Key_F8);
  EXPECT_TRUE(ProcessEventsUntil([this] { return program->ProgramSettingsWindow().isVisible(); }));
  reference.BUTTON3->click();
  ProcessEventsFor(50);
  EXPECT_FALSE(reference.isVisible());
  // Shown again, it keeps its outline.
  Open();
  EXPECT_EQ(reference.OUTLINE1->topLevelItemCount(), 12);
}

TEST_F(ReferenceWindow, ANarrowWindowKeepsTheHelpLabelAndTheButtonsInPlace) {
  TForm8& reference = Open();
  Click(reference.OUTLINE1, TopLevel(reference.OUTLINE1, QStringLiteral("if-conditions")));
  for (int width : {420, 200, 60, 16, 15, 14, 1}) {
    SCOPED_TRACE(width);
    reference.resize(width, 400);
    ProcessEventsFor(20);
    const int labelWidth = std::max(0, reference.width() - 15);
    EXPECT_EQ(reference.OUTLINE1->width(), labelWidth);
    EXPECT_EQ(reference.LABEL1->width(), labelWidth);
    EXPECT_GE(reference.LABEL1->height(), 50);
    EXPECT_GE(reference.OUTLINE1->height(), 0);
    EXPECT_EQ(reference.LABEL1->y(), reference.OUTLINE1->geometry().bottom() + 1);
    for (QPushButton* button : {reference.BUTTON1, reference.BUTTON2, reference.BUTTON3})
      EXPECT_EQ(button->geometry().bottom(), reference.height() - 9);
  }
  // Wide again: the outline has its room back, the label its text.
  reference.resize(420, 560);
  ProcessEventsFor(20);
  EXPECT_GT(reference.OUTLINE1->height(), 300);
  EXPECT_EQ(reference.LABEL1->text(), HelpText(editor::IdConditions, 0));
}

}  // namespace
