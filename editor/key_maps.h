// The three key maps of the text model: WordStar, CUA and mixed.  One table
// binds each key code to a command per map; a key that a map does not list
// is not handled by it.  The program's own key commands (undelete, reflow,
// the window's keys) are laid over these maps by `TBothEditor` and the
// editor window; they are not here.
#pragma once

#include "editor/editor_commands.h"
#include "editor/key_codes.h"

namespace editor {

// The command that `map` binds to `key` (a key code combined with its
// prefix, see key_codes.h); nullptr when the map does not handle the key.
const KeyAction* LookUpKey(KeyMap map, KeyCode key);

}  // namespace editor
