// The whole program for a test, offscreen: a copy of the example project, the
// program data and the user's data folder in folders of the test's own, the
// program's directory where the build put the program with its
// documentation (docs/ and help/), and the scripted dialogs in place of the
// real ones.
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Graphical/documentation_wizard.h"
#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "core/core_state.h"
#include "external/program_data.h"
#include "gui/command_message.h"
#include "gui/jobs.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/environment_variable.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    TestApplication();
    std::filesystem::copy(std::filesystem::path(QUILLO_TEST_DIR) / ".." / ".." / "examples", project,
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories(configDir);
    dataHome.Set(dataDir.c_str());
  }
  ~ProgramTest() override { program.reset(); }

  // The program data file of a user whose windows speak German.
  void WriteGermanProgramData() {
    Core user;
    InitCoreUnit(user);
    InitUnit7(user);
    InitExternalDefaults(user);
    user.ProgramSettings.Language = 1;
    ProgramDataOptions options;
    options.Directory = configDir.string();
    ASSERT_EQ(WriteProgramDataFile(user, options), ProgramDataWrite::Written);
  }

  // Starts the program with `arguments` and waits for its start-up job.
  void Start(std::vector<std::string> arguments) {
    ProgramOptions options;
    options.ProgramFileName = (std::filesystem::path(QUILLO_BUILD_DIR) / "quillo").string();
    options.Arguments = std::move(arguments);
    options.DataDirectory = configDir.string();
    program = std::make_unique<QuilloProgram>(options);
    program->Hooks().ProgramDirectory = [](const Core&) { return std::string(QUILLO_BUILD_DIR); };
    program->Show();
    ASSERT_TRUE(WaitForJobEnd(0));
  }

  // Waits until a job has ended after the `endsBefore`th and nothing runs.
  bool WaitForJobEnd(int endsBefore) {
    TForm1& main = program->MainWindow();
    return ProcessEventsUntil(
        [&] { return main.JobEndCount() > endsBefore && main.ProcessingThread() == nullptr; }, 60000);
  }

  // Runs the documentation job; `script` works the wizard while it is open.
  void BuildDocumentation(std::function<int(QDialog*)> script) {
    dialogs.dialogScripts.push_back(std::move(script));
    TForm1& main = program->MainWindow();
    const int ends = main.JobEndCount();
    PostCommandMessage(&main, kJobBuildHelp);
    ASSERT_TRUE(WaitForJobEnd(ends));
  }

  // A wizard script: "Create Help" with every subject ticked.
  static int CreateHelp(QDialog* dialog) {
    auto* wizard = qobject_cast<TForm13*>(dialog);
    if (!wizard) return QDialog::Rejected;
    wizard->BUTTON2->click();
    return wizard->result();
  }

  TempDir dir;
  std::filesystem::path project = std::filesystem::path(dir.Path()) / "project";
  std::filesystem::path configDir = std::filesystem::path(dir.Path()) / "home" / "config";
  std::filesystem::path dataDir = std::filesystem::path(dir.Path()) / "home" / "data";
  EnvironmentVariable dataHome{"XDG_DATA_HOME"};
  ScopedCurrentDir cwd{dir.Path()};
  ScriptedDialogs dialogs;
  std::unique_ptr<QuilloProgram> program;
};
