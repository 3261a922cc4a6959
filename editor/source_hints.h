// The hint an editor window shows under the mouse pointer over a source:
// what the dot command of the line does, that the line after a title or
// heading command holds that title or heading, which toggle a toggle
// character switches, and what the index marker and a list character at the
// start of a line mean.  The texts are the dot-command reference's help
// texts (gui/dot_command_reference.h), except the toggle hint, built here.
//
// No window and no compiler state: the editor window hands over the line
// under the pointer, the line above it, the column and the settings, and
// shows the answer as its tool tip.  Texts are code page 850 bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace editor {

// What a hint reads of the settings file, and the message language.
struct HintSettings {
  std::string_view Toggles;    // the twelve toggle characters, in their order
  char IndexChar = 0;          // the index marker character
  std::string_view ListChars;  // the list character of each nesting depth
  int Language = 0;            // 0 English, 1 German
};

// The hint for the pointer over column `column` (from 1; the columns just
// past a line's end count too) of `line`; `lineAbove` is the line above it,
// nothing for the first line of the text.  Empty when nothing there has a
// hint:
// - a line of one character or none has none;
// - on a line that begins with a dot, up to two columns past its end: the
//   heading help for ".1" to ".6", the comment help for "..", else the help
//   of the dot command the line spells (lines of three characters or more);
// - on the line after a line that is exactly ".TI", the title help; after
//   a line ".1" to ".6" (and anything behind the digit), the heading help;
// - else by the character under the pointer: a toggle names its toggle, the
//   index character gives the index entry help, a list character with only
//   blanks before it the list help.
std::string SourceHint(std::string_view line, std::optional<std::string_view> lineAbove, int column,
                       const HintSettings& settings);

}  // namespace editor
