// The edit list box and the radio group, offscreen, through their own
// buttons and keys.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <vector>

#include "gui/edit_list_box.h"
#include "gui/radio_group.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"

namespace {

using Lines = std::vector<std::string>;

// Gives each test a shown list box of its own and a count of its change signals. Tests work
// through the buttons, keys and the line editor that the box opens, then read the result back with
// Lines().
class EditListBoxTest : public ::testing::Test {
 protected:
  EditListBoxTest() {
    box.show();
    QObject::connect(&box, &TEditListBox::Changed, [this] { ++changes; });
  }

  // Looked up afresh at each call, because an editor is there while a line is open and not
  // otherwise. Null means that no line is open.
  QLineEdit* Editor() const { return ShownChild<QLineEdit>(box.List()); }
  // Types into the open line and ends it with Enter.
  void TypeLine(const QString& text) {
    QLineEdit* editor = Editor();
    // Ends this helper but not the test that called it, so the test goes on with its own checks
    // after a failure here.
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    TypeText(editor, text);
    PressKey(editor, Qt::Key_Return);
    // Qt's item delegates take up Enter through a queued call. Without a turn of the event loop,
    // Lines() could still give the old text.
    ProcessEventsFor(20);
  }
  void Select(int row) { box.List()->setCurrentRow(row); }

  // Members are built in the order they are declared, and Qt needs the application object before
  // the first widget. This member therefore has to stay above the box.
  QApplication& app = TestApplication();
  ScriptedDialogs dialogs;
  TEditListBox box;
  int changes = 0;
};

TEST_F(EditListBoxTest, LinesSetByTheProgramComeBackAsTheirBytesWithoutAChange) {
  const Lines lines = {"manual.txt", "kapitel-\xE4.txt", ""};  // not UTF-8
  box.SetLines(lines);
  EXPECT_EQ(box.Lines(), lines);
  EXPECT_EQ(changes, 0);
  // The kind is changed after the lines were set, so the box has to show the lines it already
  // holds anew. The same byte then appears as another letter, while Lines() still returns the
  // bytes it was given.
  box.SetTextKind(TEditListBox::TextKind::CodePage850);
  EXPECT_EQ(box.List()->item(1)->text(), QString::fromUtf8("kapitel-\xC3\xB5.txt"));  // 0xE4 of code page 850
  EXPECT_EQ(box.Lines(), lines);
}

TEST_F(EditListBoxTest, NewOpensALineForTypingAndEnterTakesIt) {
  box.SetLines({"a.txt"});
  box.NewButton()->click();
  TypeLine(QStringLiteral("Chapter Two.txt"));
  EXPECT_EQ(box.Lines(), (Lines{"a.txt", "Chapter Two.txt"}));
  // A lower bound, so the test does not fix how many signals one typed line sends.
  EXPECT_GE(changes, 1);

  // Insert does the same; F2 opens the selected line again.
  PressKey(box.List(), Qt::Key_Insert);
  TypeLine(QStringLiteral("c.txt"));
  Select(0);
  PressKey(box.List(), Qt::Key_F2);
  TypeLine(QStringLiteral("first.txt"));
  EXPECT_EQ(box.Lines(), (Lines{"first.txt", "Chapter Two.txt", "c.txt"}));
}

TEST_F(EditListBoxTest, DeleteUpAndDownChangeTheOrder) {
  box.SetLines({"a", "b", "c"});
  Select(2);
  box.UpButton()->click();
  EXPECT_EQ(box.Lines(), (Lines{"a", "c", "b"}));
  // Down may be enabled or the last row may be current, but not both at once. The check holds
  // wherever the selection went after the move.
  EXPECT_FALSE(box.DownButton()->isEnabled() && box.List()->currentRow() == 2);
  Select(0);
  EXPECT_FALSE(box.UpButton()->isEnabled());
  box.DownButton()->click();
  EXPECT_EQ(box.Lines(), (Lines{"c", "a", "b"}));
  // Nothing is selected anew before this click. It removes "a" because the selection moved down to
  // row 1 together with that line.
  box.DeleteButton()->click();
  EXPECT_EQ(box.Lines(), (Lines{"c", "b"}));
  Select(0);
  PressKey(box.List(), Qt::Key_Delete);
  EXPECT_EQ(box.Lines(), (Lines{"b"}));
  // One signal each for Up, Down, the Delete button and the Delete key. Setting the lines and
  // selecting rows add none.
  EXPECT_EQ(changes, 4);
}

TEST_F(EditListBoxTest, RefusedLinesAndTooManyLinesAreSaidAndLeaveTheListAsItWas) {
  // The check returns true for a line that may stay. A refused edit brings the old line back along
  // with this message.
  box.SetLineCheck([](const std::string& line) { return line.find(';') == std::string::npos; },
                   QStringLiteral("no semicolons"));
  box.SetMaxCount(2, QStringLiteral("two at most"));
  box.SetMaxLength(5);
  box.SetLines({"one"});
  Select(0);
  PressKey(box.List(), Qt::Key_F2);
  TypeLine(QStringLiteral("a;b"));
  EXPECT_EQ(box.Lines(), (Lines{"one"}));
  box.NewButton()->click();
  TypeLine(QStringLiteral("toolongname"));
  // The text is cut to its first five characters and kept. Just two messages are expected at the
  // end, so the cut itself is not reported.
  EXPECT_EQ(box.Lines(), (Lines{"one", "toolo"}));
  // The list already holds its two lines, so this click leaves the count alone and brings up the
  // message about the limit.
  box.NewButton()->click();
  EXPECT_EQ(box.Lines().size(), 2u);
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("no semicolons"));
  EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("two at most"));
  EXPECT_EQ(dialogs.shown[1].kind, kMsgError);
}

TEST_F(EditListBoxTest, TypedTextsBecomeTheBytesOfTheirKind) {
  box.SetTextKind(TEditListBox::TextKind::CodePage850);
  box.NewButton()->click();
  TypeLine(QString::fromUtf8("gr\xC3\xBC" "n"));
  EXPECT_EQ(box.Lines(), (Lines{"gr\x81n"}));
  box.SetTextKind(TEditListBox::TextKind::FileNames);
  // Empties the list so that the line typed under the new kind is compared alone. The ü now
  // becomes its two UTF-8 bytes C3 BC, where code page 850 gave the one byte 81.
  box.SetLines({});
  box.NewButton()->click();
  TypeLine(QString::fromUtf8("gr\xC3\xBC" "n.txt"));
  EXPECT_EQ(box.Lines(), (Lines{"gr\xC3\xBCn.txt"}));
}

TEST_F(EditListBoxTest, TheFocusComingInIsReported) {
  int entered = 0;
  QObject::connect(&box, &TEditListBox::Entered, [&] { ++entered; });
  box.activateWindow();
  box.List()->setFocus();
  ProcessEventsFor(20);
  QFocusEvent focus(QEvent::FocusIn);
  // Whether setFocus brings a real focus event depends on the platform activating the window. The
  // event sent by hand arrives in either case, which is why the count is checked as at least one.
  QApplication::sendEvent(box.List(), &focus);
  EXPECT_GE(entered, 1);
  EXPECT_EQ(changes, 0);
}

TEST(RadioGroup, ItemsChoiceAndNoChoice) {
  TestApplication();
  TRadioGroup group;
  group.setObjectName(QStringLiteral("RADIOGROUP1"));
  group.SetItems({"English", "German", "French"}, 2);
  std::vector<int> clicked;
  QObject::connect(&group, &TRadioGroup::Clicked, [&](int index) { clicked.push_back(index); });
  EXPECT_EQ(group.ItemCount(), 3);
  EXPECT_EQ(group.ItemIndex(), -1);
  group.SetItemIndex(1);
  EXPECT_EQ(group.ItemIndex(), 1);
  EXPECT_TRUE(clicked.empty());
  // -1 takes the choice back. Qt does not let the checked button of an exclusive group be
  // unchecked by itself, so this case needs its own handling.
  group.SetItemIndex(-1);
  EXPECT_EQ(group.ItemIndex(), -1);
  group.SetItemIndex(7);
  EXPECT_EQ(group.ItemIndex(), -1);
  group.Item(2)->click();
  EXPECT_EQ(group.ItemIndex(), 2);
  // Exactly one report, from the click. The calls of SetItemIndex before it sent none.
  EXPECT_EQ(clicked, std::vector<int>{2});
  group.SetItemText(0, QStringLiteral("Englisch"));
  EXPECT_EQ(group.Item(0)->text(), QStringLiteral("Englisch"));
  EXPECT_EQ(group.Item(0)->objectName(), QStringLiteral("RADIOGROUP1:0"));
  // New items replace the old ones and drop the choice, although item 2 was chosen before.
  group.SetItems({"C", "Pascal"});
  EXPECT_EQ(group.ItemCount(), 2);
  EXPECT_EQ(group.ItemIndex(), -1);
}

}  // namespace
