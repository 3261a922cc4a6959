// A help button opens its page, as a user meets it in the whole program
// (every "?" button, help item and Help button of every window): the
// pages that the build put beside the program (help kind 0) and the pages
// that the documentation job built in the user's data folder (help kind 1),
// for an English and a German user, each handed to the browser of the
// program settings (a fake one that records what it got).  A missing page of
// the user's copy offers to build the documentation, and after the build
// the same button opens the new page.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QMenuBar>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Graphical/body_tag_dialog.h"
#include "Graphical/contents_window.h"
#include "Graphical/font_definition_dialog.h"
#include "Graphical/graphic_characters_dialog.h"
#include "Graphical/index_window.h"
#include "Graphical/program_settings_dialog.h"
#include "Graphical/project_notebook.h"
#include "Graphical/reference_window.h"
#include "Graphical/translation_dialog.h"
#include "Graphical/upload_settings_dialog.h"
#include "core/settings_writer.h"
#include "editor/command_ids.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "gui/dot_command_reference.h"
#include "external/own_documentation.h"
#include "gui/job_services.h"
#include "tests/gui/program_test_support.h"

namespace fs = std::filesystem;

namespace {

struct User {
  const char* name;
  bool german;
  const char* folder;  // of the language
  const char* pages;   // of the user's copy, named by its main source
  const char* question;
};

// The user's name in the test's name.
void PrintTo(const User& user, std::ostream* out) { *out << user.name; }

const User kUsers[] = {
    {"English", false, "English", "Docu", "Help was not created yet. Do you want to create the Help now?"},
    {"German", true, "German", "Doku", "Die Hilfe wurde noch nicht erstellt. Soll sie jetzt erzeugt werden?"},
};

// The page's name on disk: the compiler writes it in small letters.
std::string PageFile(std::string_view topic) {
  std::string name(topic);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return name + ".html";
}

class HelpPagesTest : public ProgramTest, public ::testing::WithParamInterface<User> {
 protected:
  HelpPagesTest() {
    browser = dir.WriteFile("bin/browser", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + (dir / "browser.args") + "\n");
    ::chmod(browser.c_str(), 0755);
    if (GetParam().german) WriteGermanProgramData();
    Start({});
    program->State().ProgramSettings.HtmlBrowser = browser;
  }

  // The arguments of the browser's next start, one a line; empty when it
  // did not start within five seconds.
  std::string BrowserGot() {
    std::string got = ReadFileOnceWritten(dir / "browser.args");
    fs::remove(dir / "browser.args");
    if (!got.empty() && got.back() == '\n') got.pop_back();
    return got;
  }

  // Opens the program settings and chooses the help kind there.
  TForm7& ProgramSettingsWithHelpKind(int kind) {
    TForm7& settings = program->ProgramSettingsWindow();
    PostCommandMessage(&program->MainWindow(), kCmdViewProgramSettings);
    EXPECT_TRUE(ProcessEventsUntil([&] { return settings.isVisible(); }));
    settings.findChild<QRadioButton*>(QStringLiteral("RADIOGROUP3:%1").arg(kind))->click();
    return settings;
  }

  // Where the build and the documentation job put a page in the user's
  // language.
  std::string ProgramCopy(std::string_view topic) const {
    return (fs::path(QUILLO_BUILD_DIR) / "help" / GetParam().folder / PageFile(topic)).string();
  }
  std::string UserCopy(std::string_view topic) const {
    return (dataDir / "quillo" / GetParam().folder / GetParam().pages / PageFile(topic)).string();
  }

  std::string browser;
};

// The six pages of the program settings, in the order of their "?" buttons.
constexpr std::string_view kSettingsPages[] = {"P_prog_prog", "P_prog_help",  "P_prog_comp",
                                               "P_prog_view", "P_prog_edit1", "P_prog_edit2"};

TEST_P(HelpPagesTest, EveryHelpButtonOpensItsPageOfTheCopyBesideTheProgram) {
  TForm7& settings = ProgramSettingsWithHelpKind(0);
  for (std::size_t page = 0; page < settings.HelpButtons.size(); ++page) {
    settings.HelpButtons[page]->click();
    EXPECT_EQ(BrowserGot(), ProgramCopy(kSettingsPages[page])) << kSettingsPages[page];
  }
  const std::pair<const char*, std::string_view> menu[] = {
      {"MENUITEM26", "P_Mainwindow"}, {"MENUITEM27", "index"}, {"MENUITEM28", "idx_w"}};
  for (const auto& [item, topic] : menu) {
    program->MainWindow().MenuItem(item)->trigger();
    EXPECT_EQ(BrowserGot(), ProgramCopy(topic)) << item;
  }
  // Every asker of the program's table, the windows still to come included.
  for (const DocumentationTopic& topic : kHelpTopics) {
    ShowOwnDocumentation(program->State(), program->Hooks(), topic);
    ASSERT_EQ(BrowserGot(), ProgramCopy(topic.Topic)) << topic.Topic;
  }
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
}

TEST_P(HelpPagesTest, TheHelpButtonsAndItemsOfEveryOtherWindowOpenTheirPages) {
  ProgramSettingsWithHelpKind(0).close();
  // A help button and the page it opens.
  struct Button {
    std::string what;
    std::function<void()> click;
    std::string topic;
  };
  std::vector<Button> buttons;
  TForm2& notebook = program->Notebook();
  for (int page = 0; page < static_cast<int>(kNotebookPages.size()); ++page) {
    QWidget* frame = notebook.findChild<QWidget*>(QStringLiteral("PAGE%1").arg(page));
    ASSERT_NE(frame, nullptr);
    QPushButton* help = frame->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(help, nullptr);
    buttons.push_back({"notebook page " + std::to_string(page), [help] { help->click(); },
                       std::string(kNotebookPages[static_cast<std::size_t>(page)].HelpPage)});
  }
  const auto click = [](QPushButton* button) { return [button] { button->click(); }; };
  buttons.push_back({"contents", click(program->ContentsWindow().BUTTON8), "P_contentwindow"});
  buttons.push_back({"index", click(program->IndexWindow().BUTTON6), "P_contentwindow"});
  buttons.push_back({"upload", click(program->UploadSettingsDialog().BUTTON2), "P_upload"});
  buttons.push_back({"font definition", click(program->FontDialog().BUTTON11),
                     std::string(TopicOf(HelpTopic::FontDefinition).Topic)});
  buttons.push_back({"body tags", click(program->BodyTagDialog().BUTTON10), std::string(TopicOf(HelpTopic::BodyTag).Topic)});
  buttons.push_back({"graphic characters", click(program->GraphicCharactersDialog().BUTTON2),
                     std::string(TopicOf(HelpTopic::GraphicCharacters).Topic)});
  buttons.push_back({"translation", click(program->Editors().TranslationDialog().BUTTON2), "P_editor_translation"});
  buttons.push_back({"about", [this] { program->MainWindow().MenuItem("MENUITEM18")->trigger(); }, "P_about"});
  // The reference's Help, for the entry that has the focus.
  TForm8& reference = program->ReferenceWindow();
  PostCommandMessage(&program->MainWindow(), kCmdShowDotCommandTree);
  ASSERT_TRUE(ProcessEventsUntil([&] { return reference.isVisible(); }));
  reference.OUTLINE1->setCurrentItem(reference.OUTLINE1->topLevelItem(0));
  const editor::CommandId first = reference.OUTLINE1->topLevelItem(0)->data(0, Qt::UserRole).toUInt();
  buttons.push_back({"reference", click(reference.BUTTON2),
                     std::string(reference::ReferenceHelpTopic(reference::FunctionCode(first)))});
  // The help items of an editor window's menu.
  tQuEd* editor = program->Editors().OpenEditorWindow(dir.WriteFile("notes.txt", "notes\r\n"), 0, true,
                                                      EditorCaller::MainWindow, false);
  ASSERT_NE(editor, nullptr);
  const std::pair<editor::CommandId, const char*> editorItems[] = {
      {editor::MenuIdHelpContents, "index"}, {editor::MenuIdHelpIndex, "idx_w"}, {editor::MenuIdHelpEditor, "P_Editor"}};
  for (const auto& [id, topic] : editorItems) {
    QAction* item = nullptr;
    for (QAction* action : editor->menuBar()->findChildren<QAction*>())
      if (action->data().toUInt() == id) item = action;
    ASSERT_NE(item, nullptr) << topic;
    buttons.push_back({std::string("editor ") + topic, [item] { item->trigger(); }, topic});
  }

  for (const Button& button : buttons) {
    SCOPED_TRACE(button.what);
    button.click();
    const std::string page = BrowserGot();
    EXPECT_EQ(page, ProgramCopy(button.topic));
    EXPECT_TRUE(fs::exists(page)) << page;
  }
  EXPECT_TRUE(dialogs.shown.empty()) << dialogs.shown.front().text.toStdString();
  EXPECT_TRUE(program->MainWindow().MEMO1->toPlainText().startsWith(QStringLiteral("Quillo 4.20")));
}

TEST_P(HelpPagesTest, AMissingPageOfTheUsersCopyOffersTheDocumentationJobAndThenOpens) {
  TForm7& settings = ProgramSettingsWithHelpKind(1);
  QPushButton* viewersHelp = settings.HelpButtons[3];
  TForm1& main = program->MainWindow();
  const int ends = main.JobEndCount();

  // No: nothing is built.
  dialogs.answers = {false};
  viewersHelp->click();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QString::fromLatin1(GetParam().question));
  EXPECT_TRUE(dialogs.shown[0].question);
  ProcessEventsFor(100);
  EXPECT_EQ(main.JobEndCount(), ends);
  EXPECT_TRUE(dialogs.dialogsRun.empty());

  // Yes: the documentation job shows the wizard and builds the pages.
  dialogs.answers = {true};
  dialogs.dialogScripts.push_back(&ProgramTest::CreateHelp);
  viewersHelp->click();
  ASSERT_TRUE(WaitForJobEnd(ends));
  EXPECT_EQ(dialogs.dialogsRun, std::vector<QString>{"TForm13"});
  EXPECT_TRUE(main.ErrorRecordList().empty()) << main.MEMO2->toPlainText().toStdString();
  EXPECT_FALSE(fs::exists(dir / "browser.args"));

  // Now the button opens the new page, without a question.
  viewersHelp->click();
  EXPECT_EQ(BrowserGot(), UserCopy("P_prog_view"));
  EXPECT_EQ(dialogs.shown.size(), 2u);
  // The upload dialog's page, spelt out: the language's folder of the
  // user's data folder.
  ShowOwnDocumentation(program->State(), program->Hooks(), TopicOf(HelpTopic::Upload));
  EXPECT_EQ(BrowserGot(), (dataDir / "quillo" / GetParam().folder / GetParam().pages / "p_upload.html").string());
  for (const DocumentationTopic& topic : kHelpTopics) {
    ShowOwnDocumentation(program->State(), program->Hooks(), topic);
    ASSERT_EQ(BrowserGot(), UserCopy(topic.Topic)) << topic.Topic;
  }
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Users, HelpPagesTest, ::testing::ValuesIn(kUsers),
                         [](const ::testing::TestParamInfo<User>& info) { return std::string(info.param.name); });

}  // namespace
