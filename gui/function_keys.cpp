/*
 * Maps an unmodified function key to a command or job code, with two flags per key deciding
 * whether an open project is required and whether the browse request is dropped, and then posts
 * the code.
 */
#include "gui/function_keys.h"

#include <QKeyEvent>

#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/jobs.h"

bool FunctionKeyHandler(Core& c, QObject* mainWindow, int key, Qt::KeyboardModifiers modifiers) {
  if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;

  int code = 0;
  bool needsProject = false;
  bool clearsBrowse = false;
  switch (key) {
    case Qt::Key_F9: code = kJobCompile; needsProject = true; break;
    case Qt::Key_F3: code = kCmdViewContents; needsProject = true; clearsBrowse = true; break;
    case Qt::Key_F4: code = kCmdViewIndex; needsProject = true; clearsBrowse = true; break;
    case Qt::Key_F5: code = kCmdViewSettings; needsProject = true; break;
    case Qt::Key_F8: code = kCmdViewProgramSettings; break;
    case Qt::Key_F6: code = kCmdShowMainWindow; break;
    case Qt::Key_F11: code = kCmdShowDotCommandTree; break;
    default: return false;
  }
  if (needsProject && !c.ProjectLoaded) return true;
  // Cleared only after the project check, so a swallowed F3 or F4 leaves a pending browse request
  // alone; AnalyseJob runs just the indexing passes when it is 0.
  if (clearsBrowse) c.BrowseWithCompile = 0;
  if (mainWindow != nullptr) PostCommandMessage(mainWindow, code, 0);
  return true;
}

bool FunctionKeyHandler(Core& c, QObject* mainWindow, const QKeyEvent& event) {
  return FunctionKeyHandler(c, mainWindow, event.key(), event.modifiers() & ~Qt::KeypadModifier);
}
