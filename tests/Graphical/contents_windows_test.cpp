// The contents and index windows in the running program, worked through
// their own controls: they fill from the last finished run (an analysis
// when there is none), lead to the source line, the page and its text,
// copy an expression into the editor, follow every finished run but never
// one in progress, and stay whole however narrow the index window gets.
// The page a heading leads to is opened in the browser check at its anchor
// when Node.js, Chromium and playwright-core are there.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "Graphical/contents_window.h"
#include "Graphical/index_window.h"
#include "core/core_state.h"
#include "platform/process.h"
#include "tests/Graphical/program_fixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the real program on an example project and works its contents and index windows as a user
// would. A test posts jobs or view commands to the main window, picks an item in the tree or list
// and clicks a button. What the program then asks for is recorded by the fixture: files opened in
// the editor, addresses given to the browser, text inserted and dialogs shown. The windows draw on
// the last finished run, so a job normally comes first; starting without one, during one and after
// discarding one are tested separately.
const QString kChooseHeading = QStringLiteral("Choose a heading first");
const QString kChooseExpression = QStringLiteral("Choose an index expression first");

// Searches the nested levels too and compares the whole text. With several equal headings the
// first one found is taken, and null means there is none.
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

// The comparison is exact, so the trailing blank of index entries such as "Lovelace, Ada " has to
// be given. A missing text gives -1.
int FindRow(QListWidget* list, const QString& text) {
  for (int row = 0; row < list->count(); ++row)
    if (list->item(row)->text() == text) return row;
  return -1;
}

QStringList TopLevelTexts(QTreeWidget* tree) {
  QStringList texts;
  for (int i = 0; i < tree->topLevelItemCount(); ++i) texts << tree->topLevelItem(i)->text(0);
  return texts;
}

// Runs the browser check on a page address; empty when it passed, else why
// not (or why it could not run).
std::string BrowserCheckOfAnchor(const std::string& address, bool& skipped) {
  // Stays true until the tools are found, so the early return below reports a skip and not a
  // failure.
  skipped = true;
  const std::optional<std::string> node = platform::FindProgramOnPath("node");
  const std::string modules = QUILLO_BUILD_DIR "/node/node_modules";
  if (!node || (!platform::FindProgramOnPath("chromium") && !platform::FindProgramOnPath("chromium-browser")) ||
      !fs::exists(fs::path(modules) / "playwright-core"))
    return "Node.js, Chromium or playwright-core is missing";
  skipped = false;
  // Cuts at the last slash: "/x/manual/a.html#hd3" becomes the folder "/x/manual" and the page
  // "a.html#hd3", with the anchor left on the page.
  const std::size_t slash = address.rfind('/');
  std::string output;
  // NODE_PATH lets node find playwright-core in the build folder, and timeout ends a browser that
  // hangs after 120 seconds.
  const platform::ProgramStatus status = platform::RunAndCapture(
      {"/usr/bin/env", "NODE_PATH=" + modules, "timeout", "120", *node, QUILLO_TEST_DIR "/../e2e/browser_check.js",
       address.substr(0, slash), address.substr(slash + 1), "anchor"},
      "/", [&](std::string_view line) { output.append(line).append("\n"); });
  return status.Succeeded() && Contains(output, "browser check passed") ? std::string() : output;
}

using ContentsWindows = ProgramTest;

TEST_F(ContentsWindows, AsANewUserWouldTheContentsLeadToTheSourceAndTheIndexToThePageAtItsAnchor) {
  State().ProgramSettings.PassPageLocation = 1;
  Post(kJobCompile);
  Post(kCmdViewContents);
  TForm3& contents = program->ContentsWindow();
  ASSERT_TRUE(contents.isVisible());
  EXPECT_EQ(TopLevelTexts(contents.OUTLINE1).first(), QStringLiteral("Introduction"));

  // A heading picked: the editor shows its line.
  QTreeWidgetItem* lists = FindItem(contents.OUTLINE1, QStringLiteral("Lists"));
  ASSERT_NE(lists, nullptr);
  contents.OUTLINE1->setCurrentItem(lists);
  contents.BUTTON5->click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].file, project + "/manual.txt");
  // Compares the text of the opened line instead of a fixed number, so the example source may grow
  // without breaking the test.
  EXPECT_EQ(LineOf(opened[0].file, opened[0].line), "Lists");
  EXPECT_TRUE(opened[0].colouring);
  // Its HTML text opens in the editor without colouring.
  contents.BUTTON7->click();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(fs::path(opened[1].file).parent_path(), fs::path(project) / "manual");
  EXPECT_TRUE(fs::exists(opened[1].file));
  EXPECT_FALSE(opened[1].colouring);

  // An index expression picked: the browser gets its page at its anchor.
  Post(kCmdViewIndex);
  TForm4& index = program->IndexWindow();
  ASSERT_TRUE(index.isVisible());
  const int row = FindRow(index.LISTBOX1, QStringLiteral("Lovelace, Ada "));
  ASSERT_GE(row, 0);
  index.LISTBOX1->setCurrentRow(row);
  index.BUTTON5->click();
  ASSERT_EQ(browsed.size(), 1u);
  const std::string& address = browsed[0];
  // Must hold before going on, because the next check cuts the address at the hash sign.
  ASSERT_NE(address.find(".html#hd"), std::string::npos) << address;
  // The anchor is no part of the file name and is removed before looking on the disk.
  EXPECT_TRUE(fs::exists(address.substr(0, address.find('#'))));
  bool skipped = false;
  const std::string problem = BrowserCheckOfAnchor(address, skipped);
  // Skipping leaves the test here, so the browser check stands last and the checks above it have
  // already run.
  if (skipped) GTEST_SKIP() << problem << ": the browser check is skipped";
  EXPECT_EQ(problem, "");
}

TEST_F(ContentsWindows, BeforeAnyRunTheContentsStartTheAnalysisAndThenSelectTheCursorsHeading) {
  ASSERT_FALSE(Main().HasLastRun());
  Post(kCmdViewContents);
  // The view command starts an analysis when there is no run, and the tree can be read only after
  // that job has ended.
  WaitIdle();
  TForm3& contents = program->ContentsWindow();
  ASSERT_GT(contents.OUTLINE1->topLevelItemCount(), 3);
  // No target line was set for this opening, so no heading is selected.
  EXPECT_EQ(contents.OUTLINE1->currentItem(), nullptr);

  // The editor's cursor two lines below the heading "Headings".
  const std::string source = ReadFile(project + "/manual.txt");
  // The line ends on both sides make this match a line consisting of the word alone, not the word
  // inside a sentence.
  const std::size_t heading = source.find("\nHeadings\n");
  ASSERT_NE(heading, std::string::npos);
  std::int32_t line = 1;
  for (std::size_t at = 0; at < heading; ++at) line += source[at] == '\n';
  contents.ContentsTargetLine = line + 1 + 2;
  Post(kCmdViewContents);
  QTreeWidgetItem* current = contents.OUTLINE1->currentItem();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->text(0), QStringLiteral("Headings"));
  EXPECT_TRUE(current->isSelected());
  for (QTreeWidgetItem* parent = current->parent(); parent != nullptr; parent = parent->parent())
    EXPECT_TRUE(parent->isExpanded());
  // The target is used up by the opening, so a later one does not jump back to an old cursor
  // position.
  EXPECT_EQ(contents.ContentsTargetLine, 0);
}

TEST_F(ContentsWindows, WithoutAChoiceEveryButtonSaysWhatToChooseFirst) {
  Post(kJobAnalyse);
  Post(kCmdViewContents);
  Post(kCmdViewIndex);
  TForm3& contents = program->ContentsWindow();
  TForm4& index = program->IndexWindow();
  for (QPushButton* button : {contents.BUTTON5, contents.BUTTON6, contents.BUTTON7}) button->click();
  for (QPushButton* button : {index.BUTTON3, index.BUTTON4, index.BUTTON5}) button->click();
  // The texts come in the order of the clicks: three from the contents window, then three from the
  // index window.
  EXPECT_EQ(DialogTexts(), (QStringList{kChooseHeading, kChooseHeading, kChooseHeading, kChooseExpression,
                                        kChooseExpression, kChooseExpression}));
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(browsed.empty());

  // After an analysis alone the pages are not there; Copy needs an editor.
  dialogs.shown.clear();
  contents.OUTLINE1->setCurrentItem(contents.OUTLINE1->topLevelItem(0));
  contents.BUTTON7->click();
  index.LISTBOX1->setCurrentRow(0);
  index.BUTTON4->click();
  EXPECT_EQ(DialogTexts(), (QStringList{QStringLiteral("The HTML files were not created yet."),
                                        QStringLiteral("Please set a cursor position in an editor window first")}));
  // The same copy button was refused a moment ago because no editor had the focus; this flag lifts
  // that condition.
  editorHadFocus = true;
  const int turned = FindRow(index.LISTBOX1, QStringLiteral("Hopper, Grace "));
  ASSERT_GE(turned, 0);
  index.LISTBOX1->setCurrentRow(turned);
  index.BUTTON4->click();
  // The entry "Hopper, Grace " is turned round at its comma. A list of exactly one text also shows
  // that the refused copy inserted nothing.
  EXPECT_EQ(inserted, std::vector<QString>{QStringLiteral("Grace Hopper ")});

  contents.BUTTON8->click();
  index.BUTTON6->click();
  EXPECT_EQ(documentation, (std::vector<std::string>{"P_contentwindow 23", "P_contentwindow 23"}));
}

TEST_F(ContentsWindows, TheIndexEnablesTheUsedLettersAndALetterScrollsToItsFirstRow) {
  Post(kJobAnalyse);
  Post(kCmdViewIndex);
  TForm4& index = program->IndexWindow();
  // A list of about one row: every first row can come to the top.
  index.resize(340, 81 + 2 * 23 + 30);
  ProcessEventsFor(50);
  ASSERT_GT(index.LISTBOX1->count(), 5);
  // Holds the first row for a letter, with a negative number for a letter that no entry starts
  // with.
  const auto& first = index.LetterFirstRow();
  for (int letter = 0; letter < kIndexLetterButtons; ++letter)
    EXPECT_EQ(index.LetterButtons[letter]->isEnabled(), first[letter] >= 0) << char('A' + letter);
  QListWidget* list = index.LISTBOX1;
  list->scrollToBottom();
  ProcessEventsFor(30);
  // The row at the top when the list is scrolled right down. Rows after it cannot reach the top,
  // because the list ends first.
  const int lastTop = list->indexAt(QPoint(4, 4)).row();
  ASSERT_GT(lastTop, 2);  // the list scrolls
  int clicked = 0;
  for (int letter = kIndexLetterButtons - 1; letter >= 0; --letter) {
    if (first[letter] < 0) continue;
    index.LetterButtons[letter]->click();
    ProcessEventsFor(30);
    // With a last top row of 37, a letter starting at row 40 leaves 37 at the top, while one
    // starting at row 12 brings up row 12.
    EXPECT_EQ(list->indexAt(QPoint(4, 4)).row(), std::min(first[letter], lastTop)) << char('A' + letter);
    EXPECT_TRUE(list->item(first[letter])->text().startsWith(QChar('A' + letter), Qt::CaseInsensitive));
    ++clicked;
  }
  // Guards against a loop that passed merely because it skipped the letters.
  EXPECT_GE(clicked, 4);
}

TEST_F(ContentsWindows, ANarrowIndexWindowKeepsEveryControlInside) {
  Post(kJobAnalyse);
  Post(kCmdViewIndex);
  TForm4& index = program->IndexWindow();
  for (const QSize size : {QSize(20, 400), QSize(1, 1), QSize(27, 60), QSize(700, 500)}) {
    index.resize(size);
    ProcessEventsFor(30);
    // The size is read back, because a window may not take the tiny size asked for. The limits
    // below are measured against what it really has.
    const QSize now = index.size();
    EXPECT_GE(index.LISTBOX1->width(), 0);
    EXPECT_GE(index.LISTBOX1->height(), 0);
    // For windows narrower than 6 the difference would be negative, so the limit is held at 0.
    EXPECT_LE(index.LISTBOX1->width(), std::max(now.width() - 6, 0));
    for (QPushButton* letter : index.LetterButtons) EXPECT_LE(letter->x(), std::max(now.width(), 5));
  }
  EXPECT_TRUE(index.isVisible());
}

TEST_F(ContentsWindows, TheWindowsShowTheLastFinishedRunNeverOneInProgress) {
  Post(kJobAnalyse);
  Post(kCmdViewContents);
  TForm3& contents = program->ContentsWindow();
  const QStringList before = TopLevelTexts(contents.OUTLINE1);
  ASSERT_FALSE(before.contains(QStringLiteral("Appendix")));

  // A compile of a source with one more chapter, held after its run while
  // the target's compiler would run.
  std::ofstream(project + "/manual.txt", std::ios::binary | std::ios::app) << "\r\n.1\r\nAppendix\r\n\r\nText.\r\n";
  State().ProjectSettings.Compile = 1;
  // Atomic, because the hook waits in the job's thread while the test goes on handling events in
  // its own.
  std::atomic<bool> held{false};
  std::atomic<bool> release{false};
  program->Hooks().RunSecondCompiler = [&](Core&) {
    held = true;
    // The time limit ends the hold after 20 seconds if no release comes, so a stuck test does not
    // block the job for good.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!release && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  };
  // Posted directly, with a wait for the hook instead of the job's end, because the windows are to
  // be looked at while the job is still running.
  PostCommandMessage(&Main(), kJobCompile);
  ASSERT_TRUE(ProcessEventsUntil([&] { return held.load(); }));
  Post(kCmdViewContents);
  contents.BUTTON3->click();  // the update waits for the job's end
  // The new chapter is already in the source, but neither the view command nor the update button
  // may show it before the job has finished.
  EXPECT_EQ(TopLevelTexts(contents.OUTLINE1), before);
  release = true;
  WaitIdle();
  EXPECT_TRUE(TopLevelTexts(contents.OUTLINE1).contains(QStringLiteral("Appendix")));

  // Another project discards the run: an old choice leads nowhere.
  contents.OUTLINE1->setCurrentItem(contents.OUTLINE1->topLevelItem(0));
  // The chosen item is still in the tree at this moment. The click must notice that its run is
  // gone, ask for a heading and leave the tree empty.
  Main().DiscardLastRun();
  contents.BUTTON5->click();
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(DialogTexts(), QStringList{kChooseHeading});
  EXPECT_EQ(contents.OUTLINE1->topLevelItemCount(), 0);
}

TEST_F(ContentsWindows, APageNameTheRunReportedAsTooLongForDosIsReadWithoutAReport) {
  std::string settings = ReadFile(project + "/manual.ini");
  for (const auto& [key, line] : {std::pair{"filenames =", "filenames = DOS"},
                                  std::pair{"filename appearance =", "filename appearance = Sample.htm"}}) {
    const std::size_t at = settings.find(key);
    ASSERT_NE(at, std::string::npos) << key;
    // Replaces from the key to the end of its line and keeps the line end. On a last line without
    // one the length is huge, and replace then stops at the end of the text.
    settings.replace(at, settings.find_first_of("\r\n", at) - at, line);
  }
  std::ofstream(project + "/manual.ini", std::ios::binary) << settings;
  // The edited settings have to be read in again before the compile, or it would run with the old
  // file names.
  Post(kJobReloadIni);
  Post(kJobCompile);
  // Gathers both message fields and the list, so the check does not depend on which of them shows
  // the report.
  std::string shown = Main().MEMO1->toPlainText().toStdString() + Main().MEMO2->toPlainText().toStdString();
  for (int row = 0; row < Main().LISTBOX1->count(); ++row) shown += Main().LISTBOX1->item(row)->text().toStdString();
  ASSERT_TRUE(Contains(shown, "exceeds 8.3 convention")) << shown;
  Post(kCmdViewContents);
  TForm3& contents = program->ContentsWindow();
  QTreeWidgetItem* item = FindItem(contents.OUTLINE1, QStringLiteral("Chapter identifiers"));
  ASSERT_NE(item, nullptr);
  contents.OUTLINE1->setCurrentItem(item);
  contents.BUTTON6->click();
  ASSERT_EQ(browsed.size(), 1u);
  // Chapterid has nine letters, one more than the eight that 8.3 names allow. The page must still
  // be found under this full name.
  EXPECT_TRUE(Contains(browsed[0], "/manual/Chapterid.htm")) << browsed[0];
}

TEST_F(ContentsWindows, CaptionsSwitchToGerman) {
  TForm3& contents = program->ContentsWindow();
  TForm4& index = program->IndexWindow();
  contents.SetCaptions(1);
  index.SetCaptions(1);
  // Hints are switched by their own call; SetCaptions alone is not relied on for them.
  contents.AssignHints(1);
  EXPECT_EQ(contents.windowTitle(), QStringLiteral("Inhaltsverzeichnis"));
  EXPECT_EQ(contents.BUTTON4->text(), QStringLiteral("Schlie\u00DFen"));
  EXPECT_EQ(contents.BUTTON7->text(), QStringLiteral("html Ascii"));
  EXPECT_EQ(contents.BUTTON4->toolTip(), QStringLiteral("dieses Fenster schlie\u00DFen"));
  EXPECT_EQ(index.windowTitle(), QStringLiteral("Stichwortverzeichnis"));
  EXPECT_EQ(index.BUTTON4->text(), QStringLiteral("Kopiere"));
  contents.SetCaptions(0);
  EXPECT_EQ(contents.BUTTON5->text(), QStringLiteral("go to source"));
}

}  // namespace
