// The whole program, offscreen, on a copy of the example project: started
// as a user starts it with the project on the command line, its settings and
// data in folders of the test's own.  The editor and the browser are
// recording stand-ins; dialogs are answered by a script.
#pragma once

#include <gtest/gtest.h>

#include <QString>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "gui/command_message.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/environment_variable.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

struct OpenedFile {
  std::string file;
  std::int32_t line;
  bool colouring;
};

class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest() {
    TestApplication();
    config.Set(dir / "config");
    data.Set(dir / "data");
    std::filesystem::copy(QUILLO_TEST_DIR "/../../examples", project, std::filesystem::copy_options::recursive);
    cwd = std::make_unique<ScopedCurrentDir>(project);
    ProgramOptions options;
    options.Arguments = {"manual.qlp"};
    options.ProgramFileName = dir / "quillo";
    options.DataDirectory = dir / "data";
    program = std::make_unique<QuilloProgram>(options);
    MainWindowHooks& w = Main().WindowHooks;
    w.OpenEditorWindow = [this](const std::string& file, std::int32_t line, bool colouring) {
      opened.push_back({file, line, colouring});
    };
    w.HasCurrentEditor = [this] { return editorHadFocus; };
    w.InsertIntoCurrentEditor = [this](const QString& text) { inserted.push_back(text); };
    w.ShowOwnDocumentation = [this](const std::string& page, int panel) {
      documentation.push_back(page + " " + std::to_string(panel));
    };
    program->Hooks().ViewOutput = [this](Core&, const std::string& address) { browsed.push_back(address); };
    program->Show();
    EXPECT_TRUE(ProcessEventsUntil([this] { return Main().JobEndCount() >= 1 && !Main().LedCondition(); }));
  }
  ~ProgramTest() override {
    program.reset();
    cwd.reset();
  }

  TForm1& Main() { return program->MainWindow(); }
  Core& State() { return program->State(); }

  // Posts a command or job to the main window; a job is waited for.
  void Post(int code) {
    const int ends = Main().JobEndCount();
    PostCommandMessage(&Main(), code);
    if (code >= 2 && code <= 11) {
      ASSERT_TRUE(ProcessEventsUntil([&] { return Main().JobEndCount() > ends && !Main().LedCondition(); }));
    }
    ProcessEventsFor(50);
  }
  // Waits until the jobs that a command started have ended.
  void WaitIdle() {
    ProcessEventsFor(50);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !Main().LedCondition() && Main().ProcessingThread() == nullptr; }));
    ProcessEventsFor(50);
  }
  QStringList DialogTexts() const {
    QStringList texts;
    for (const auto& shown : dialogs.shown) texts << shown.text;
    return texts;
  }
  // Line `line` (from 1) of a file, without its line end.
  static std::string LineOf(const std::string& file, std::int32_t line) {
    const std::string text = ReadFile(file);
    std::size_t at = 0;
    for (std::int32_t n = 1; n < line && at != std::string::npos; ++n) {
      at = text.find('\n', at);
      if (at != std::string::npos) ++at;
    }
    if (at == std::string::npos) return {};
    std::string result = text.substr(at, text.find('\n', at) - at);
    if (!result.empty() && result.back() == '\r') result.pop_back();
    return result;
  }

  ScriptedDialogs dialogs;
  TempDir dir;
  EnvironmentVariable config{"XDG_CONFIG_HOME"};
  EnvironmentVariable data{"XDG_DATA_HOME"};
  const std::string project = dir / "project";
  std::unique_ptr<ScopedCurrentDir> cwd;
  std::unique_ptr<QuilloProgram> program;
  std::vector<OpenedFile> opened;
  std::vector<QString> inserted;
  std::vector<std::string> browsed;
  std::vector<std::string> documentation;
  bool editorHadFocus = false;
};
