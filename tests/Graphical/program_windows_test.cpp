// The whole program offscreen, as a user reaches the program settings and
// the documentation: the view command and the editor's request open the
// dialog, the help menu opens its pages from the help kind the dialog shows,
// and closing the program keeps a project's programs out of the data file.
#include "Graphical/program.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QRadioButton>
#include <QTabWidget>

#include <filesystem>
#include <string>

#include "Graphical/main_window.h"
#include "Graphical/program_settings_dialog.h"
#include "external/program_data.h"
#include "gui/command_message.h"
#include "tests/gui/program_test_support.h"
#include "tests/gui/window_test_support.h"

namespace fs = std::filesystem;

namespace {

class ProgramWindowsTest : public ProgramTest {
 protected:
  ProgramWindowsTest() { Start({}); }
};

TEST_F(ProgramWindowsTest, TheViewCommandAndTheEditorsRequestOpenTheProgramSettings) {
  TForm7& settings = program->ProgramSettingsWindow();
  EXPECT_FALSE(settings.isVisible());
  PostCommandMessage(&program->MainWindow(), kCmdViewProgramSettings);
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.isVisible(); }));
  EXPECT_EQ(settings.TABBEDNOTEBOOK1->currentIndex(), 0);
  settings.close();
  PostCommandMessage(&program->MainWindow(), kCmdViewEditorSettings);
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.isVisible(); }));
  EXPECT_EQ(settings.TABBEDNOTEBOOK1->currentIndex(), 5);
}

TEST_F(ProgramWindowsTest, TheHelpMenuOpensItsPageFromTheHelpKindTheDialogShows) {
  TForm7& settings = program->ProgramSettingsWindow();
  PostCommandMessage(&program->MainWindow(), kCmdViewProgramSettings);
  ASSERT_TRUE(ProcessEventsUntil([&] { return settings.isVisible(); }));
  // The user's own copy, not built yet: the offer to build it.
  settings.findChild<QRadioButton*>(QStringLiteral("RADIOGROUP3:1"))->click();
  program->MainWindow().MenuItem("MENUITEM26")->trigger();
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text, QStringLiteral("Help was not created yet. Do you want to create the Help now?"));
  EXPECT_TRUE(dialogs.shown[0].question);
}

TEST_F(ProgramWindowsTest, ClosingTheProgramKeepsAProjectsProgramsOutOfTheDataFile) {
  Core& c = program->State();
  c.ProgramSettings.Programs.Paths[kHtmlHelpCompiler] = "/p/hhc";
  c.ProgramsFromProject[kHtmlHelpCompiler] = {"/p/hhc", "/p/a.qlp", "chmcmd"};
  program->MainWindow().close();
  ProcessEventsFor(20);
  Core fresh;
  ProgramDataOptions read;
  read.Directory = configDir.string();
  ASSERT_TRUE(ReadProgramDataFile(fresh, read));
  EXPECT_EQ(fresh.ProgramSettings.Programs.Paths[kHtmlHelpCompiler], "chmcmd");
}

}  // namespace
