// The fixture of the editor windows' tests: the application, a core with
// the program's defaults, a stand-in for the main window, scripted dialogs
// and a temporary working directory, and the editor windows over them.
#pragma once

#include <QCoreApplication>
#include <QMouseEvent>
#include <QObject>
#include <QPoint>

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/core_state.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "editor/text_view.h"
#include "gui/command_message.h"
#include "gui/jobs.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

// Stands in for the main window: keeps the command messages it is sent and
// passes the editor command messages on to the editor windows, as the main
// window does.
class MainWindowStub : public QObject {
 public:
  std::vector<std::pair<int, int>> commands;
  EditorWindows* editors = nullptr;

 protected:
  bool event(QEvent* e) override {
    if (e->type() != kCommandMessage && e->type() != kEditorCommandMessage) return QObject::event(e);
    const auto* message = static_cast<CommandMessageEvent*>(e);
    if (e->type() == kCommandMessage)
      commands.emplace_back(message->Code(), message->Argument());
    else if (editors != nullptr)
      editors->HandleEditorCode(message->Code(), message->Argument());
    return true;
  }
};

class EditorWindowFixture : public ::testing::Test {
 protected:
  EditorWindowFixture() {
    TestApplication();
    InitCoreUnit(core);
    InitUnit7(core);
    core.ProgramSettings.MaxUndoSteps = 1000;
    core.ProgramSettings.WordWrapMode = 1;
    editors = std::make_unique<EditorWindows>(core, &main);
    main.editors = editors.get();
  }
  ~EditorWindowFixture() override { editors.reset(); }

  // Moves the mouse, with no button held, over the character at `pos`.
  static void PointAt(tQuEd* window, editor::TextPos pos) {
    QWidget* viewport = window->View()->viewport();
    for (int y = 0; y < viewport->height(); y += 2)
      for (int x = 0; x < viewport->width(); ++x)
        if (window->View()->CharacterAt(QPoint(x, y)) == pos) {
          QMouseEvent move(QEvent::MouseMove, QPointF(x, y), viewport->mapToGlobal(QPointF(x, y)), Qt::NoButton,
                           Qt::NoButton, Qt::NoModifier);
          QCoreApplication::sendEvent(viewport, &move);
          return;
        }
    ADD_FAILURE() << "no point for " << pos.line << "," << pos.col;
  }

  ScriptedDialogs dialogs;
  Core core;
  MainWindowStub main;
  TempDir dir;
  ScopedCurrentDir cwd{dir.Path()};
  std::unique_ptr<EditorWindows> editors;
};
