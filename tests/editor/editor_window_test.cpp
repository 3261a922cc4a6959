// The editor windows, offscreen: opening files (once each, at a line, never
// a file that cannot be read), closing with the question first, save and
// save as, the window's own keys, per-file settings, the menus, and the
// main window's editor codes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_window.h"
#include "tests/editor/editor_window_fixture.h"

namespace {

namespace fs = std::filesystem;
using editor::TextPos;

class EditorWindowTest : public EditorWindowFixture {
 protected:
  // The toggles are numbered by their place in this string, from 1: toggle 2 is * and toggle 3 is
  // #, which the key tests rely on.
  EditorWindowTest() { core.IniSettings.Toggles = "@*#$%&!?~^+="; }

  // Returns the window that already holds the file if there is one, and null when the file cannot
  // be read, so tests of failures compare with nullptr.
  tQuEd* Open(const std::string& name, std::int32_t line = 0) {
    return editors->OpenEditorWindow(name, line, true, EditorCaller::MainWindow, false);
  }
  // Sends the press directly to the view, without a release, so its effect on the text can be
  // checked as soon as the call returns.
  static void Key(tQuEd* window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(window->View(), &press);
  }
  // Each character goes out under the same key code, Key_A; the event's text alone tells the
  // editor what to insert.
  static void Type(tQuEd* window, const std::string& text) {
    for (char ch : text) Key(window, Qt::Key_A, Qt::NoModifier, QString(QChar::fromLatin1(ch)));
  }
  // Lets the event loop run first, so that commands still waiting are delivered. The list holds
  // all codes since the start or the last clear of main.commands, without their arguments.
  std::vector<int> Codes() {
    ProcessEventsFor(30);
    std::vector<int> codes;
    for (const auto& [code, argument] : main.commands) codes.push_back(code);
    return codes;
  }
};

TEST_F(EditorWindowTest, OpensAFileAtItsLineAndEachFileOnlyOnce) {
  dir.WriteFile("a.txt", "one\r\ntwo\r\nthree\r\nfour\r\n");
  tQuEd* window = Open("a.txt", 3);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->DATEINAME, dir / "a.txt");
  EXPECT_EQ(window->Text().Cursor(), (TextPos{2, 1}));
  // The title gives column before line, both from 1, and then the paragraph number.
  EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("(1,3) Par 3 "))) << window->windowTitle().toStdString();
  // This unsaved x is the probe for the second open: a reload from disk would lose it.
  Type(window, "x");
  // Another spelling of the same file: the same window, not reloaded.
  EXPECT_EQ(Open(dir / "./a.txt", 1), window);
  EXPECT_EQ(window->Text().WholeText(), "one\r\ntwo\r\nxthree\r\nfour\r\n");
  EXPECT_EQ(window->Text().Cursor(), (TextPos{0, 1}));
  EXPECT_EQ(editors->EditorList().size(), 1u);
  // On Linux "A.TXT" is a file of its own when it exists ...
  dir.WriteFile("A.TXT", "upper");
  tQuEd* upper = Open("A.TXT");
  EXPECT_NE(upper, window);
  // ... and a missing name is found without regard to case.
  dir.WriteFile("sub/Notes.txt", "n");
  tQuEd* notes = Open("SUB/notes.TXT");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->DATEINAME, dir / "sub/Notes.txt");
  // Three windows give one kCmdEditorOpened but a kCmdEditMenusBuilt each; opening a.txt a second
  // time adds neither.
  EXPECT_EQ(Codes(), (std::vector<int>{kCmdEditorOpened, kCmdEditMenusBuilt, kCmdEditMenusBuilt, kCmdEditMenusBuilt}));
  EXPECT_EQ(editors->CurrentEditor, notes);
}

TEST_F(EditorWindowTest, AFileThatCannotBeReadOpensNoWindowUnderItsName) {
  // Opening a FIFO for reading blocks until a writer comes, so the editor has to refuse it by its
  // file type; otherwise this test would hang.
  ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.txt");
  EXPECT_EQ(Open("pipe.txt"), nullptr);
  EXPECT_EQ(Open("folder.txt"), nullptr);
  EXPECT_TRUE(editors->EditorList().empty());
  // One message for each refused file. The assertion stops the test before an index into a shorter
  // list.
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("file ")));
  // A file that is not there yet opens empty and is made by the save.
  tQuEd* fresh = Open("new.txt");
  ASSERT_NE(fresh, nullptr);
  Type(fresh, "text");
  Key(fresh, Qt::Key_F2);
  EXPECT_EQ(ReadFile(dir / "new.txt"), "text");
}

// The same window is closed twice, first with Cancel and then with No, with a save in between.
TEST_F(EditorWindowTest, ClosingAsksFirstAndACancelledCloseKeepsTheWindowListed) {
  dir.WriteFile("c.txt", "close me");
  tQuEd* window = Open("c.txt");
  Type(window, "new ");
  dialogs.threeWayAnswers = {DialogAnswer::Cancel};
  window->close();
  // A close that is carried out later would happen in this time, so the checks below see the final
  // state.
  ProcessEventsFor(30);
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(editors->EditorList().size(), 1u);
  EXPECT_TRUE(editors->AnyEditorModified());
  // Still saved before a compile.
  EXPECT_TRUE(editors->SaveModifiedEditors());
  // The save goes on without a question, and "new " stands in front because typing began at the
  // start of the text.
  EXPECT_EQ(ReadFile(dir / "c.txt"), "new close me");
  // Closed with No: the file keeps what was saved.
  Type(window, "more ");
  dialogs.threeWayAnswers = {DialogAnswer::No};
  window->close();
  ProcessEventsFor(30);
  EXPECT_TRUE(editors->EditorList().empty());
  EXPECT_EQ(editors->CurrentEditor, nullptr);
  // "more " was typed after the save and is dropped by the No.
  EXPECT_EQ(ReadFile(dir / "c.txt"), "new close me");
  EXPECT_EQ(Codes().back(), kCmdEditorClosed);
}

TEST_F(EditorWindowTest, TheEditorsQuestionBeforeTheProjectCloses) {
  dir.WriteFile("q.txt", "q");
  tQuEd* window = Open("q.txt");
  EXPECT_TRUE(editors->SaveChangesQuery());  // nothing modified: no question
  EXPECT_TRUE(dialogs.shown.empty());
  Type(window, "x");
  // The answers are used in order: Cancel makes the first query return false, which stops the
  // closing, and No makes the second return true, with nothing saved.
  dialogs.threeWayAnswers = {DialogAnswer::Cancel, DialogAnswer::No};
  EXPECT_FALSE(editors->SaveChangesQuery());
  EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Text files were modified. Save ?"));
  EXPECT_TRUE(editors->SaveChangesQuery());
  // No was the answer for all windows: closing them asks nothing more.
  editors->CloseAllEditors();
  ProcessEventsFor(30);
  // Still the two questions from the queries above, so CloseAllEditors did not ask about the
  // modified window again.
  EXPECT_EQ(dialogs.shown.size(), 2u);
  EXPECT_TRUE(editors->EditorList().empty());
  EXPECT_EQ(ReadFile(dir / "q.txt"), "q");
}

TEST_F(EditorWindowTest, SaveAsRenamesTheEntry) {
  dir.WriteFile("old.txt", "text");
  tQuEd* window = Open("old.txt");
  // The name that the scripted file dialog returns when the save-as command asks for one.
  dialogs.fileNames = {QString::fromStdString(dir / "renamed.txt")};
  window->QUEDCOMMANDS(editor::MenuIdSaveAs);
  EXPECT_EQ(ReadFile(dir / "renamed.txt"), "text");
  ASSERT_EQ(editors->EditorList().size(), 1u);
  // The entry is renamed in place: the list keeps its single entry, and the lookup by the old name
  // finds nothing.
  EXPECT_EQ(editors->EditorList().front().FileName, dir / "renamed.txt");
  EXPECT_EQ(editors->EDITORFENSTER("renamed.txt"), window);
  EXPECT_EQ(editors->EDITORFENSTER("old.txt"), nullptr);
  Type(window, "new ");
  // A later save follows the new name, so old.txt keeps the text it had before the renaming.
  EXPECT_TRUE(editors->SaveModifiedEditors());
  EXPECT_EQ(ReadFile(dir / "renamed.txt"), "new text");
  EXPECT_EQ(ReadFile(dir / "old.txt"), "text");
}

TEST_F(EditorWindowTest, AFailedSaveIsReportedAndTheTextStaysModified) {
  dir.WriteFile("gone/t.txt", "t");
  tQuEd* window = Open("gone/t.txt");
  Type(window, "x");
  // With its folder gone the file cannot be written, whatever rights the user running the test
  // has.
  fs::remove_all(dir / "gone");
  Key(window, Qt::Key_F2);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.contains(QStringLiteral("cannot be written")));
  EXPECT_TRUE(window->Text().Modified());
  // A false result tells the caller that some text is still unsaved.
  EXPECT_FALSE(editors->SaveModifiedEditors());
}

TEST_F(EditorWindowTest, TheWindowsOwnKeys) {
  dir.WriteFile("k.txt", "abc def\r\nline");
  tQuEd* window = Open("k.txt");
  editor::TBothEditor& text = window->Text();
  text.SetCursor({0, 2});
  // With the cursor on the b of "abc", the a stays outside the toggles: "a#bc#". The cursor does
  // not move.
  Key(window, Qt::Key_F3, Qt::ControlModifier);  // the word from the cursor between toggle 3
  EXPECT_EQ(text.LineText(0), "a#bc# def");
  EXPECT_EQ(text.Cursor(), (TextPos{0, 2}));
  text.SetCursor({1, 1});
  Key(window, Qt::Key_F3, Qt::AltModifier);  // the line
  EXPECT_EQ(text.LineText(1), "#line#");
  // The cursor is still in column 1 of the line, so the * lands in front of the # that Alt-F3 has
  // just put there.
  Key(window, Qt::Key_F2, Qt::ShiftModifier);  // toggle 2 typed
  EXPECT_EQ(text.LineText(1), "*#line#");
  // Ctrl-P and a letter: its control character, Z the index mark.
  text.SetKeystrokeMap(0);
  // Ctrl-P takes one following letter, so it is pressed again for each. Z gives byte 0xAF and B
  // gives 0x02, while M leaves nothing in the line.
  Key(window, Qt::Key_P, Qt::ControlModifier);
  Key(window, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
  Key(window, Qt::Key_P, Qt::ControlModifier);
  Key(window, Qt::Key_M, Qt::NoModifier, QStringLiteral("m"));
  Key(window, Qt::Key_P, Qt::ControlModifier);
  Key(window, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  EXPECT_EQ(text.LineText(1), "*\xAF\x02#line#");
  Key(window, Qt::Key_F2);
  EXPECT_EQ(ReadFile(dir / "k.txt"), "a#bc# def\r\n*\xAF\x02#line#");
  // F9 asks the main window for a compile of the open project; F7 and
  // Ctrl-F7 for the contents in the browser.
  core.ProjectLoaded = 1;
  // The project consists of this one file, so the cursor's line can be turned into a project line.
  core.SourceFileList = {SourceFileNode{0, "k.txt"}};
  std::vector<std::pair<std::int32_t, bool>> targets;
  editors->ContentsTarget = [&](std::int32_t line, bool inBrowser) { targets.emplace_back(line, inBrowser); };
  // Delivers what opening the window has sent before the list is cleared; otherwise those codes
  // would mix with the two expected below.
  ProcessEventsFor(30);
  main.commands.clear();
  Key(window, Qt::Key_F9);
  Key(window, Qt::Key_F7, Qt::ControlModifier);
  EXPECT_EQ(Codes(), (std::vector<int>{kJobCompile, kCmdViewContents}));
  EXPECT_EQ(targets, (std::vector<std::pair<std::int32_t, bool>>{{2 + 2, true}}));
  EXPECT_EQ(core.BrowseWithCompile, 1);
}

TEST_F(EditorWindowTest, PerFileSettingsComeBackWithTheFile) {
  dir.WriteFile("s.txt", "settings");
  tQuEd* window = Open("s.txt");
  window->setGeometry(60, 70, 500, 400);
  // The font number is added to the command's base id, so this chooses font 3, which comes back in
  // FONTNUMMER.
  window->QUEDCOMMANDS(editor::MenuIdFont + 3);
  window->QUEDCOMMANDS(editor::MenuIdToggleColours);
  EXPECT_EQ(window->FARBENTYPWEISS, 0);
  EXPECT_EQ(window->View()->BackgroundColour(), QColor(0, 0, 0x80));
  // The text is unmodified, so the close asks nothing. The settings must outlive the window, since
  // the file is opened again below.
  window->close();
  ProcessEventsFor(30);
  tQuEd* again = Open("s.txt");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->FONTNUMMER, 3);
  EXPECT_EQ(again->FARBENTYPWEISS, 0);
  EXPECT_EQ(again->View()->BackgroundColour(), QColor(0, 0, 0x80));
  // Just the size is compared, although the position was set as well.
  EXPECT_EQ(again->geometry().size(), QSize(500, 400));
}

// Finds a command in the menus, submenus included, because findChildren searches recursively. An
// action without data reads as 0, so an id of 0 could match a separator. Look the action up again
// after a command that changes the menus instead of keeping the pointer.
QAction* MenuAction(QMenuBar* bar, editor::CommandId id) {
  for (QAction* top : bar->actions())
    if (top->menu() != nullptr)
      for (QAction* item : top->menu()->findChildren<QAction*>())
        if (item->data().toUInt() == id) return item;
  return nullptr;
}

TEST_F(EditorWindowTest, TheMenusFollowTheKeyTableAndRunTheirCommand) {
  dir.WriteFile("m.txt", "menu text");
  tQuEd* window = Open("m.txt");
  QAction* save = MenuAction(window->menuBar(), editor::MenuIdSave);
  ASSERT_NE(save, nullptr);
  // Qt shows what follows the tab as the shortcut; here it lists both key combinations for the
  // command.
  EXPECT_EQ(save->text(), QStringLiteral("Save\tCtrl-S, F2"));
  window->QUEDCOMMANDS(editor::MenuIdKeyTableWordStar);
  EXPECT_EQ(window->Text().KeystrokeMap(), editor::KeyMap::WordStar);
  // The choice is also stored in the shared program settings, beyond this window.
  EXPECT_EQ(core.ProgramSettings.KeyMode, 0);
  save = MenuAction(window->menuBar(), editor::MenuIdSave);
  EXPECT_EQ(save->text(), QStringLiteral("Save\tCtrl-KS, F2"));
  // Triggering the action takes the same path as a click, so this tests the connection to the
  // command as well as the caption.
  MenuAction(window->menuBar(), editor::MenuIdSelectAll)->trigger();
  EXPECT_EQ(window->Text().BlockText(), "menu text");
  // The captions switch to German.
  editors->SetCaptions(1);
  // The key names are translated too, Ctrl to Strng, and the WordStar table chosen above stays in
  // force.
  EXPECT_EQ(MenuAction(window->menuBar(), editor::MenuIdSave)->text(), QStringLiteral("Sichern\tStrng-KS, F2"));
  // Switching the menu bar off keeps the popup menu.
  window->QUEDCOMMANDS(editor::MenuIdMenuBar);
  EXPECT_FALSE(window->menuBar()->isVisible());
  EXPECT_FALSE(window->PopupMenu()->actions().isEmpty());
  EXPECT_EQ(core.ProgramSettings.EditorMenuBarHidden, 1);
}

TEST_F(EditorWindowTest, TheMainWindowsEditorCodesAndInsertion) {
  dir.WriteFile("u.txt", "a b");
  tQuEd* window = Open("u.txt");
  Type(window, "xyz");
  // Code 109 carries undo steps as an offset from 10000: 10000 - 2 undoes two of the three typed
  // characters, and 10000 + 2 below redoes them.
  editors->HandleEditorCode(109, 10000 - 2);
  EXPECT_EQ(window->Text().WholeText(), "xa b");
  editors->HandleEditorCode(109, 10000 + 2);
  EXPECT_EQ(window->Text().WholeText(), "xyza b");
  editors->EditorInsertText = "offered";
  // Code 112 announces the text to insert in the title; the document stays as it is until Ctrl-U
  // is pressed.
  editors->HandleEditorCode(112, 0);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("^U = offered"));
  window->Text().SetKeystrokeMap(0);
  Key(window, Qt::Key_U, Qt::ControlModifier);
  EXPECT_EQ(window->Text().WholeText(), "xyzoffereda b");
  // Inserting at the cursor: after a blank under it.
  window->Text().SetCursor({0, 12});
  editors->InsertIntoCurrentEditor("[ins]");
  // Column 12 holds the blank between a and b. The insertion goes behind that blank, and the
  // cursor stays on it.
  EXPECT_EQ(window->Text().WholeText(), "xyzoffereda [ins]b");
  EXPECT_EQ(window->Text().Cursor(), (TextPos{0, 12}));
}

// Both mappings return an empty result and show one message when they fail. The project's lines
// are numbered through its files in list order.
TEST_F(EditorWindowTest, TheLineMappingsReportWhatTheyCannotFind) {
  core.SourceFileList = {SourceFileNode{0, "one.txt"}, SourceFileNode{0, "two.txt"}};
  dir.WriteFile("one.txt", "1\r\n2\r\n");
  dir.WriteFile("two.txt", "a\r\nb\r\n");
  EXPECT_EQ(editors->LocateSourceLine(4)->fileName, "two.txt");
  EXPECT_EQ(editors->ProjectSourceLine(dir / "two.txt", 2), 5);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_FALSE(editors->LocateSourceLine(100));
  EXPECT_FALSE(editors->ProjectSourceLine(dir / "three.txt", 1));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("file not found"));
  EXPECT_EQ(dialogs.shown[1].text, QStringLiteral("source file not found"));
}

}  // namespace
