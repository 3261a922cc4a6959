// The editor window's extras, offscreen through its keys and controls: the
// undo slider undoes and redoes through the codes of the window it was
// opened for and releases that window's display when it is left or closed;
// the translation dialog lists a text's translations with their
// translations back and offers the line taken over for Ctrl-U; the bubble
// translation shows the translation of the words under the pointer; the
// clipboard carries the editor's own form beside plain text; a file saved
// by another program is offered for reload.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QListWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Graphical/translation_dialog.h"
#include "Graphical/undo_slider_dialog.h"
#include "editor/clipboard_text.h"
#include "editor/editor_window.h"
#include "gui/bubble_help.h"
#include "tests/editor/editor_window_fixture.h"

namespace {

using editor::TextPos;

// Writes two small dictionaries and points the settings at them before a test opens a window, so a
// test that needs another dictionary has to change the setting before it switches the feature on.
// The helpers send key events straight to a widget, and the checks then read the state of the
// window, the dialog or the clipboard. Dialogs the program runs or shows are answered and recorded
// through `dialogs` of the base fixture.
class EditorExtrasTest : public EditorWindowFixture {
 protected:
  EditorExtrasTest() {
    // The slash separates two translations of one entry, so "house" later fills two list rows. The
    // byte 0x84 is "ä" in the OEM character set, which the dialog has to show as "Gebäude".
    core.ProgramSettings.DialogTranslationFile =
        dir.WriteFile("dialog.dic", "house~Haus/Geb\x84ude\r\nhouse boat~Hausboot\r\nred~rot\r\n");
    // This dictionary goes the other way, German to English. It has "Haus" but no "Gebäude", so
    // one back translation is found and the other is not.
    core.ProgramSettings.BubbleTranslationFile =
        dir.WriteFile("bubble.dic", "Haus~house\r\nHausboot~houseboat\r\nrot~red\r\ndas rote Haus~the red house\r\n");
  }
  // The bubble help switch is not a member of the fixture and would outlast a test that turned it
  // off, so it is put back on here.
  ~EditorExtrasTest() override { ShowBubbleHelp(true); }

  tQuEd* Open(const std::string& name, const std::string& text) {
    dir.WriteFile(name, text);
    tQuEd* window = editors->OpenEditorWindow(name, 0, true, EditorCaller::MainWindow, false);
    window->Text().SetKeystrokeMap(0);
    return window;
  }
  // sendEvent delivers before it returns and does not take ownership, so the event can live on the
  // stack and the effect can be checked on the next line. The widget gets the key whether or not
  // it has the focus.
  static void Key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
  }
  // A WordStar second key: Ctrl-O and a letter.
  static void CtrlO(tQuEd* window, char letter) {
    Key(window->View(), Qt::Key_O, Qt::ControlModifier);
    // The key code is counted from Key_A: 'v' is 21 letters on and gives Key_V. The letter itself
    // travels as the event's text.
    Key(window->View(), Qt::Key_A + (letter - 'a'), Qt::NoModifier, QString(QChar::fromLatin1(letter)));
  }
  static void TypeInto(tQuEd* window, const std::string& text) {
    // Each character is sent with the key code Key_A; only the event's text tells them apart.
    for (char ch : text) Key(window->View(), Qt::Key_A, Qt::NoModifier, QString(QChar::fromLatin1(ch)));
  }
  // Shows a dialog and waits until it is the active window.
  static void ShowActive(QWidget* dialog) {
    dialog->show();
    dialog->activateWindow();
    // A window becomes active through the event loop, and focus checks only hold in an active
    // window, hence the wait with its time limit.
    ProcessEventsUntil([dialog] { return dialog->isActiveWindow(); }, 2000);
  }
};

// The script for the dialog is queued first and runs inside the menu command further down. A
// second window is made current before that, so a code sent to the current editor instead of the
// slider's own window would show up in the wrong text.
TEST_F(EditorExtrasTest, TheSliderUndoesAndRedoesInTheWindowItWasOpenedForAndReleasesItsDisplay) {
  tQuEd* window = Open("u.txt", "");
  TypeInto(window, "abcdefghijkl");
  tQuEd* other = Open("other.txt", "other");
  ASSERT_EQ(editors->CurrentEditor, other);
  std::vector<std::pair<int, int>> codes;
  std::vector<std::string> seen;
  dialogs.dialogScripts.push_back([&](QDialog* d) {
    auto* slider = qobject_cast<TForm10*>(d);
    EXPECT_NE(slider, nullptr);
    // EXPECT does not stop the script, and ASSERT cannot be used in a lambda that returns a value,
    // so a wrong dialog type has to leave here before the pointer is used.
    if (slider == nullptr) return int(QDialog::Rejected);
    EXPECT_EQ(slider->LABEL2->text(), QStringLiteral("max12"));
    EXPECT_EQ(slider->SCROLLBAR1->value(), 12);
    // The original sender is copied before it is replaced; the wrapper calls this copy, so the
    // codes are recorded and still take effect.
    const auto forward = slider->SendEditorCode;
    slider->SendEditorCode = [&](int code, int argument) {
      codes.emplace_back(code, argument);
      forward(code, argument);
    };
    ShowActive(slider);
    EXPECT_TRUE(slider->SCROLLBAR1->hasFocus());
    // Dragged from 12 to 9, then back; then one step by key.
    slider->SCROLLBAR1->setValue(9);
    seen.push_back(window->Text().WholeText());
    EXPECT_TRUE(window->Frozen());
    EXPECT_FALSE(other->Frozen());
    slider->SCROLLBAR1->setValue(12);
    seen.push_back(window->Text().WholeText());
    Key(slider->SCROLLBAR1, Qt::Key_Left);
    seen.push_back(window->Text().WholeText());
    EXPECT_EQ(slider->LABEL1->text(), QStringLiteral("11"));
    // Leaving the scroll bar releases the display.
    Key(slider->SCROLLBAR1, Qt::Key_Tab);
    EXPECT_TRUE(slider->BUTTON1->hasFocus());
    EXPECT_FALSE(window->Frozen());
    // Back on it and moved: closing the slider releases the display too.
    slider->SCROLLBAR1->setFocus();
    // The first move after coming back is sent without freezing the display; only the second one
    // freezes it, so two moves are needed before Frozen() can be expected.
    slider->SCROLLBAR1->setValue(10);
    slider->SCROLLBAR1->setValue(9);
    EXPECT_TRUE(window->Frozen());
    slider->BUTTON1->click();
    EXPECT_FALSE(slider->isVisible());
    return int(QDialog::Accepted);
  });
  window->QUEDCOMMANDS(editor::MenuIdUndoSlider);
  EXPECT_EQ(seen, (std::vector<std::string>{"abcdefghi", "abcdefghijkl", "abcdefghijk"}));
  // The argument is 10000 plus the number of steps: from 12 to 9 gives 9997, back to 12 gives
  // 10003, one step left gives 9999. Several moves in a row share one begin code, and leaving or
  // closing sends the matching end code.
  EXPECT_EQ(codes, (std::vector<std::pair<int, int>>{{kEdCmdBeginUpdate, 0},
                                                     {kEdCmdUndoRedo, 9997},
                                                     {kEdCmdUndoRedo, 10003},
                                                     {kEdCmdUndoRedo, 9999},
                                                     {kEdCmdEndUpdate, 0},
                                                     {kEdCmdUndoRedo, 9999},  // just left: not frozen first
                                                     {kEdCmdBeginUpdate, 0},
                                                     {kEdCmdUndoRedo, 9999},
                                                     {kEdCmdEndUpdate, 0}}));
  // Closing keeps the state the slider stood at: 9 of 12 typed letters remain.
  EXPECT_EQ(window->Text().WholeText(), "abcdefghi");
  EXPECT_FALSE(window->Frozen());
  EXPECT_EQ(window->Text().UpdateCount(), 0);
  EXPECT_EQ(other->Text().WholeText(), "other");
  EXPECT_EQ(dialogs.dialogsRun, (std::vector<QString>{QStringLiteral("TForm10")}));
}

// Two begin codes count as one, so a single end code releases the display, and a surplus end code
// must not take the count below zero.
TEST_F(EditorExtrasTest, FreezeCodesComeInPairsWhateverIsSent) {
  tQuEd* window = Open("f.txt", "text");
  editors->HandleEditorCode(kEdCmdBeginUpdate, 0);
  editors->HandleEditorCode(kEdCmdBeginUpdate, 0);
  EXPECT_TRUE(window->Frozen());
  editors->HandleEditorCode(kEdCmdEndUpdate, 0);
  EXPECT_FALSE(window->Frozen());
  EXPECT_EQ(window->Text().UpdateCount(), 0);
  editors->HandleEditorCode(kEdCmdEndUpdate, 0);
  EXPECT_EQ(window->Text().UpdateCount(), 0);
}

TEST_F(EditorExtrasTest, TheTranslationDialogOffersTheLineTakenOverForCtrlU) {
  tQuEd* window = Open("t.txt", "A text.");
  CtrlO(window, 't');  // bubble translation on: its dictionary translates back
  ASSERT_TRUE(window->BubbleTranslationOn());
  CtrlO(window, 'v');
  TForm11& dialog = editors->TranslationDialog();
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Translation"));
  TypeText(dialog.EDIT1, QStringLiteral("house"));
  EXPECT_EQ(dialog.LABEL1->text(), QStringLiteral("house "));
  // Only the entry "house" counts; "house boat", which merely begins with it, adds no row. The
  // second row ends in "(?)" because the bubble dictionary has no way back for it.
  ASSERT_EQ(dialog.LISTBOX1->count(), 2);
  EXPECT_EQ(dialog.LISTBOX1->item(0)->text(), QStringLiteral("Haus (house)"));
  EXPECT_EQ(dialog.LISTBOX1->item(1)->text(), QStringLiteral("Gebäude (?)"));
  // A text that is not known empties the list and the label.
  dialog.EDIT1->setText(QStringLiteral("xyz"));
  EXPECT_EQ(dialog.LISTBOX1->count(), 0);
  EXPECT_TRUE(dialog.LABEL1->text().isEmpty());
  dialog.EDIT1->setText(QStringLiteral("house boat"));
  ASSERT_EQ(dialog.LISTBOX1->count(), 1);
  dialog.LISTBOX1->setCurrentRow(0);
  dialog.BUTTON1->click();
  EXPECT_FALSE(dialog.isVisible());
  // Lets events left over from the click run before the results are checked.
  ProcessEventsFor(30);
  // The line taken over ends in a blank, so that inserted at the start of the text it does not run
  // into "A".
  EXPECT_EQ(editors->EditorInsertText, "Hausboot ");
  EXPECT_EQ(window->windowTitle(), QStringLiteral("^U = Hausboot "));
  Key(window->View(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(window->Text().WholeText(), "Hausboot A text.");
  EXPECT_NE(std::find(main.commands.begin(), main.commands.end(), std::make_pair(int(kCmdWindowClosed), 11)),
            main.commands.end());
  // German: the caption of the settings' language.
  core.IniSettings.Language = 1;
  // The same dialog object is shown again, so its captions have to be set on each opening and not
  // just when it is created.
  CtrlO(window, 'v');
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Übersetzung"));
  EXPECT_EQ(dialog.BUTTON1->text(), QStringLiteral("Übernehmen"));
  dialog.close();
}

TEST_F(EditorExtrasTest, AMissingDialogDictionaryIsReportedOncePerDialog) {
  core.ProgramSettings.DialogTranslationFile = dir / "missing.dic";
  tQuEd* window = Open("m.txt", "");
  window->QUEDCOMMANDS(editor::MenuIdTranslationDialog);
  editors->TranslationDialog().close();
  window->QUEDCOMMANDS(editor::MenuIdTranslationDialog);
  // Two openings, one message: the dialog outlives its closing and does not report again. It still
  // opens without a dictionary.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromStdString("Translation file " + (dir / "missing.dic") + " not found"));
  EXPECT_TRUE(editors->TranslationDialog().isVisible());
  editors->TranslationDialog().close();
}

TEST_F(EditorExtrasTest, TheBubbleShowsTheTranslationOfTheWordsUnderThePointer) {
  // Hints start switched off, so the test can see that the translation turns them on and later
  // restores this state.
  ShowBubbleHelp(false);
  tQuEd* window = Open("b.txt", "Hier steht das rote Haus und");
  window->resize(600, 300);
  ProcessEventsFor(30);
  CtrlO(window, 't');
  ASSERT_TRUE(window->BubbleTranslationOn());
  EXPECT_TRUE(BubbleHelpShown());
  QWidget* viewport = window->View()->viewport();
  PointAt(window, TextPos{0, 12});  // inside "das"
  // The longest phrase beginning at the word wins over its single words.
  EXPECT_EQ(viewport->toolTip(), QStringLiteral("das rote Haus = the red house"));
  PointAt(window, TextPos{0, 20});  // on the blank before "Haus"
  // The search runs forward only: from here "Haus" is found alone, although it also ends the
  // longer phrase.
  EXPECT_EQ(viewport->toolTip(), QStringLiteral("Haus = house"));
  PointAt(window, TextPos{0, 40});  // behind the line
  EXPECT_TRUE(viewport->toolTip().isEmpty());
  // Off again: no hint, and the hints as they were before.
  PointAt(window, TextPos{0, 21});
  // The pointer was just placed on a known word, so there is a hint for switching off to clear.
  CtrlO(window, 't');
  EXPECT_FALSE(window->BubbleTranslationOn());
  EXPECT_TRUE(viewport->toolTip().isEmpty());
  EXPECT_FALSE(BubbleHelpShown());
  PointAt(window, TextPos{0, 12});
  EXPECT_TRUE(viewport->toolTip().isEmpty());
}

TEST_F(EditorExtrasTest, AMissingBubbleDictionaryIsReportedAndLeavesTheTranslationOff) {
  core.ProgramSettings.BubbleTranslationFile = "no-such-bubble.dic";
  ShowBubbleHelp(false);
  tQuEd* window = Open("n.txt", "Haus");
  CtrlO(window, 't');
  EXPECT_FALSE(window->BubbleTranslationOn());
  EXPECT_FALSE(BubbleHelpShown());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The dictionary is named without a directory, so only the two ends of the message are compared
  // and the path between them is left open.
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("Translation file ")));
  EXPECT_TRUE(dialogs.shown[0].text.endsWith(QStringLiteral("no-such-bubble.dic not found")));
}

TEST_F(EditorExtrasTest, ACopiedDotLineGivesOtherProgramsOnlyTheTextAndTheEditorBoth) {
  tQuEd* source = Open("c.txt", ".HE1 Title\r\n\xB0Some text");
  source->QUEDCOMMANDS(editor::MenuIdSelectAll);
  source->QUEDCOMMANDS(editor::MenuIdCopy);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // A text file keeps its 0xB0 as a character.
  EXPECT_EQ(data->text(), QStringLiteral("░Some text"));
  // The editor's own form holds the bytes unchanged, with the dot line that the plain text leaves
  // out. Pasting has to prefer it, or ".HE1 Title" would be lost.
  EXPECT_EQ(data->data(QString::fromLatin1(editor::kClipboardOemFormat)).toStdString(), ".HE1 Title\r\n\xB0Some text");
  tQuEd* target = Open("d.txt", "");
  target->QUEDCOMMANDS(editor::MenuIdPaste);
  EXPECT_EQ(target->Text().WholeText(), ".HE1 Title\r\n\xB0Some text");
}

TEST_F(EditorExtrasTest, TextOfOtherProgramsComesInWithItsLineEndsAndTabs) {
  QGuiApplication::clipboard()->setText(QStringLiteral("one\ttab\nGröße"));
  tQuEd* text = Open("p.txt", "");
  text->QUEDCOMMANDS(editor::MenuIdPaste);
  // The bare line feed becomes CR LF, and "ö" and "ß" become the OEM bytes 0x94 and 0xE1. The
  // literal is split before "e" because a hex escape would take that letter in as another digit.
  EXPECT_EQ(text->Text().WholeText(), "one\ttab\r\nGr\x94\xE1" "e");
  // In a WordStar document a tab becomes the indentation character.
  tQuEd* document = editors->OpenEditorWindow("p.ws", 0, false, EditorCaller::MainWindow, true);
  ASSERT_FALSE(document->FILEISTXT(document->DATEINAME));
  document->QUEDCOMMANDS(editor::MenuIdPaste);
  EXPECT_EQ(document->Text().WholeText(), "one\xB0tab\r\nGr\x94\xE1" "e");
}

TEST_F(EditorExtrasTest, AWindowOfAnIsoFileCopiesInItsOwnIsoForm) {
  // Set before the window is opened, so that the file's bytes 0xF6 and 0xDF are read as "ö" and
  // "ß".
  core.IniSettings.IsoCodepage = 1;
  dir.WriteFile("iso.txt", "Gr\xF6\xDF" "e");
  tQuEd* iso = editors->OpenEditorWindow("iso.txt", 0, true, EditorCaller::MainWindow, false);
  iso->QUEDCOMMANDS(editor::MenuIdSelectAll);
  iso->QUEDCOMMANDS(editor::MenuIdCopy);
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  EXPECT_FALSE(data->hasFormat(QString::fromLatin1(editor::kClipboardOemFormat)));
  EXPECT_EQ(data->data(QString::fromLatin1(editor::kClipboardAnsiFormat)).toStdString(), "Gr\xF6\xDF" "e");
  EXPECT_EQ(data->text(), QStringLiteral("Größe"));
  // Back to OEM before the second window opens; the paste then has to convert, as the clipboard
  // holds no OEM form.
  core.IniSettings.IsoCodepage = 0;
  tQuEd* oem = Open("oem.txt", "");
  oem->QUEDCOMMANDS(editor::MenuIdPaste);
  EXPECT_EQ(oem->Text().WholeText(), "Gr\x94\xE1" "e");
}

TEST_F(EditorExtrasTest, AFileSavedByAnotherProgramIsOfferedForReload) {
  tQuEd* window = Open("w.txt", "mine");
  TypeInto(window, "typed ");
  dir.WriteFile("w.txt", "theirs");
  namespace fs = std::filesystem;
  // Two writes in quick succession may get the same time stamp on a coarse file system; moving it
  // two seconds on makes the change certain to be seen.
  fs::last_write_time(dir / "w.txt", fs::last_write_time(dir / "w.txt") + std::chrono::seconds(2));
  dialogs.answers = {true};
  // The timer is called by hand instead of waiting for it. Eight calls are enough to reach the
  // file check, and the question must still come only once.
  for (int tick = 0; tick < 8; ++tick) window->Text().TIMER();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].question);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(QString::fromStdString("The file " + (dir / "w.txt") + " was saved")));
  // A yes to the question drops the typed text too, and the reloaded text counts as unmodified.
  EXPECT_EQ(window->Text().WholeText(), "theirs");
  EXPECT_FALSE(window->Text().Modified());
}

}  // namespace
