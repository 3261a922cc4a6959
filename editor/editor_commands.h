// The commands of the text model that the key maps bind keys to: cursor
// moves, editing, blocks, the clipboard, undo, search, markers and key
// recording.  A key map entry names one command with its argument (a marker
// number) and whether it extends the block while the cursor moves.
#pragma once

#include <cstdint>

namespace editor {

enum class EditorCommand : std::uint8_t {
  None,
  // Cursor moves.
  CharLeft,
  CharRight,
  LineUp,
  LineDown,
  PageUp,
  PageDown,
  LineStart,
  LineEnd,
  WordLeft,
  WordRight,
  TextStart,
  TextEnd,
  WindowTop,
  WindowBottom,
  ScrollUp,
  ScrollDown,
  ToBlockBegin,
  ToBlockEnd,
  // Editing.
  ToggleInsert,
  DeleteChar,
  Backspace,
  InsertTab,
  BackTab,
  NewLine,
  SplitLineStay,
  TypeBlank,
  DeleteWordLeft,
  DeleteWordRight,
  DeleteLine,
  DeleteToLineEnd,
  // Blocks.
  BlockBeginAtCursor,
  BlockEndAtCursor,
  MarkWord,
  MarkLine,
  MarkAll,
  Unmark,
  HideBlock,
  CopyBlock,
  MoveBlock,
  DeleteBlock,
  BlockRight,
  BlockLeft,
  BlockUpper,
  BlockLower,
  WordUpper,
  WordLower,
  ToggleCharCase,
  ReadBlock,
  WriteBlock,
  ColumnMode,
  StreamMode,
  ClipboardCopy,
  ClipboardCut,
  ClipboardPaste,
  // The rest.
  Undo,
  Redo,
  Save,
  Find,
  Replace,
  FindAgain,
  IncrementalSearch,
  SetMarker,
  GotoMarker,
  ClearMarker,
  ClearAllMarkers,
  RecordKeys,
  PlayKeys,
  PrefixK,
  PrefixQ,
  PrefixO,
  PrefixU,
};

// One entry of a key map.
struct KeyAction {
  EditorCommand command = EditorCommand::None;
  std::uint8_t argument = 0;  // the marker number
  bool extend = false;        // the block follows the cursor's move
  bool columnOn = false;      // column-block mode is switched on first
};

// The key maps of the text model.
enum class KeyMap : std::uint8_t { WordStar = 0, Cua = 1, Mixed = 2 };

}  // namespace editor
