// A help button opens its page, as a user meets it in the whole program: the
// pages that the build put beside the program (help kind 0) and the pages
// that the documentation job built in the user's data folder (help kind 1),
// for an English and a German user, each handed to the browser of the
// program settings (a fake one that records what it got).  A missing page of
// the user's copy offers to build the documentation, and after the build
// the same button opens the new page.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Graphical/program_settings_dialog.h"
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
