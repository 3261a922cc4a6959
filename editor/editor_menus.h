// The editor window's menus as data: every item's caption in German and
// English, its command identifier and its shortcut texts for the WordStar
// and the CUA key tables, in the order the menu bar and the popup menu show
// them.  The window builds its toolkit menus from `BuildEditorMenus`; the
// tests read the same tree.  Captions are code page 850 texts.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/command_ids.h"

namespace editor {

struct EditorMenuItem {
  // The caption, followed by a tab and the shortcut text when the item has
  // a shortcut column (also when that text is empty).
  std::string caption;
  // 0 for a submenu (whose header identifier, if any, does nothing).
  CommandId command = 0;
  std::vector<EditorMenuItem> items;
};

struct EditorMenuOptions {
  bool popup = false;             // the popup menu (else the menu bar)
  bool windowsLikePopup = false;  // the popup begins with the edit commands
  int keyMode = 2;                // 0 WordStar, 1 CUA, 2 mixed
  bool german = false;
  // The names of the twelve toggles, German and English.
  std::array<std::string, 12> toggleNamesGerman;
  std::array<std::string, 12> toggleNamesEnglish;
};

// A tab followed by the WordStar text with key table 0, else by the CUA text.
std::string ShortcutText(int keyMode, std::string_view wordStar, std::string_view cua);

// The complete menu tree: the top-level entries (File, Edit, ... Help), in
// a Windows-like popup preceded by the edit commands and with the rest in
// the submenu "editor menu".
std::vector<EditorMenuItem> BuildEditorMenus(const EditorMenuOptions& options);

}  // namespace editor
