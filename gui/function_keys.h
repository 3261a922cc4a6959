// The function keys that every window of the environment understands.
#pragma once

#include <Qt>

struct Core;
class QKeyEvent;
class QObject;

// Handles F9 (compile), F3 (contents), F4 (index), F5 (project settings) while
// a project is open, and F8 (program settings), F6 (main window), F11
// (dot-command reference) always, by posting the command message with
// argument 0 to `mainWindow`.  F3 and F4 first clear `BrowseWithCompile`.
// True for these seven keys without Shift, Ctrl, Alt or Meta, also when no
// project is open and nothing was posted; false for every other key.
bool FunctionKeyHandler(Core& c, QObject* mainWindow, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
bool FunctionKeyHandler(Core& c, QObject* mainWindow, const QKeyEvent& event);
