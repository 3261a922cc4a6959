// The three tables of the dot-command reference and the look-ups over them:
// the outline of every feature of the source format with the editor command
// identifier of each entry, the help text of an identifier in German and
// English, and the page of the program's own documentation that explains
// it.  The reference window (TForm8) shows them; the editor's hints under
// the mouse use the help texts.
//
// Nothing here needs a window or the compiler's state: any library may link
// it (CMake target quillo_reference).  Texts are code page 850 bytes; a
// `language` is 0 for English, 1 for German (the message language).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "editor/command_ids.h"

namespace reference {

using editor::CommandId;

// The function code of a dot-command identifier (0xA069 gives 1): the help
// topics and panels are indexed by it.
constexpr int FunctionCode(CommandId id) {
  return static_cast<int>(id) - static_cast<int>(editor::kFirstDotCommandId);
}

// --- The outline ---

// One row of the outline table: an entry of level n belongs to the nearest
// entry of level n - 1 above it.
struct OutlineRow {
  int level;  // 1 to 4
  CommandId command;
  std::string_view german;
  std::string_view english;
};

inline constexpr std::size_t kOutlineRows = 84;
extern const std::array<OutlineRow, kOutlineRows> kOutline;

// An entry of the built outline.  Entries are numbered from 1 in the order
// they were appended; `parent` is the number of the entry they hang under,
// 0 for the root.
struct OutlineEntry {
  int number = 0;
  int parent = 0;
  int level = 1;
  CommandId command = 0;
  std::string text;  // in the language the outline was built in
};

// Appends outline entries as the window's tree takes them: each new entry
// deeper than the last one hangs under the last entry one level up, any
// other one beside the last entry of its own level.
class OutlineBuilder {
 public:
  explicit OutlineBuilder(int language) : language_(language) {}

  // FKTZEILE: appends the entry with the text of the builder's language.
  void FKTZEILE(int level, CommandId id, std::string_view german, std::string_view english);
  const std::vector<OutlineEntry>& Entries() const { return entries_; }

 private:
  int language_;
  int AKTEBENE = 1;  // level of the entry appended last
  int INDEX = 1;     // number of the next entry
  // Per level 0 to 6, the number of the entry appended last at that level;
  // element 0 stays 0, the root.
  std::array<int, 7> LETZTERVONEBENE{};
  std::vector<OutlineEntry> entries_;
};

// The whole outline table through `OutlineBuilder`, in table order.
std::vector<OutlineEntry> BuildOutline(int language);

// --- Help texts ---

// The help text of a command identifier, at most 255 characters; empty for
// an identifier without one (the table alignments among them).
std::string_view CommandHelpText(CommandId id, int language);

// The help text for a source line that begins with a dot, never empty: the
// text of the command the line spells, in `language`, or "unknown dot
// command".  A command is recognised in its German and its English spelling
// (".SNX" and ".SFX", ".FA" and ".WA", ".BM MITTE" and ".BM CENTER"), with
// either language's texts.
std::string_view DotCommandHelpText(std::string_view line, int language);

// --- Help topics ---

// The documentation page that explains the entry of a function code, or
// empty; and its help panel number, or 0.  A topic always has one panel.
std::string_view ReferenceHelpTopic(int code);
int ReferenceHelpPanel(int code);

// --- Window layout ---

// The sizes of the window's outline and help label for its client area: the
// label's height grows as its width shrinks, so that the longest help text
// keeps its room.
struct ReferenceLayout {
  int outlineWidth = 0;
  int outlineHeight = 0;
  int labelWidth = 0;
  int labelHeight = 0;
};

// The room a help text of 255 characters takes, in square pixels, at the
// font the reference was designed for.
inline constexpr int kLabelTextArea = 32000;

// Outline and label are the client width less 15; the label's height is
// `labelTextArea` divided by its width, at least 50 (also at a width of
// 0 or less); the outline takes the height less 50 and the label, never
// less than 0.
ReferenceLayout LayOutReference(int clientWidth, int clientHeight, int labelTextArea = kLabelTextArea);

}  // namespace reference
