// Dot-command templates: what an editor window inserts for the command
// identifiers 0xA068 to 0xA194 of its function menu and of the dot-command
// reference.  Each template puts ready-made dot-command lines into the text
// (after or in front of the paragraph at the cursor, at the head of the
// text, at the nearest heading or table), asks what it needs (a font letter,
// a graphic character, a file, a few questions) through `TemplateHost`,
// places the cursor where the author types next and shows a short prompt in
// the title until the next key.  Refusals are messages that change nothing.
//
// The templates know just enough of the source format: a dot command is a
// paragraph that begins with "." (its letters compared in capitals), ".."
// begins a comment, "." and a digit 1 to 6 a heading, ".TI" the title.
// Only the first line of a paragraph can hold a dot command: a display line
// that a long paragraph was broken into never counts as one.  Lines are
// counted from 1 here, as in the editor's status line.  No window code;
// texts are code page 850 bytes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/both_editor.h"
#include "editor/command_ids.h"

namespace editor {

// The settings the templates read.
struct TemplateSettings {
  // The message language is German: the templates write the German
  // spelling of the words that have two (".SN"/".SF", "MITTE"/"CENTER"...).
  bool German = false;
  // The twelve toggle characters, the first the alternate-font toggle.
  std::string Toggles;
  // The list characters of nesting depth 1, 2, ...
  std::string ListChars;
  // The index marker character of the settings.
  char IndexChar = 0;
  // The deepest heading level that starts a new output file.
  int NewFileLevel = 0;
  // The special characters of the settings (toggles, list, index...), which
  // never serve as graphic characters.
  std::array<bool, 256> SpecialChars{};
};

// One file to choose: the dialog's title, its default extension and its
// single filter (a name and its masks, ";"-separated).
struct TemplateFileChoice {
  std::string Title;
  std::string DefaultExtension;
  std::string FilterName;
  std::string Masks;
};

enum class TemplateAnswer { Yes, No, Cancel };

// What the templates ask of the window.  Texts are code page 850.
class TemplateHost {
 public:
  virtual ~TemplateHost() = default;
  // A message of a message-dialog kind (0 warning, 1 error, 2 information).
  virtual void Message(std::string_view text, int kind) = 0;
  virtual TemplateAnswer AskYesNoCancel(std::string_view text) = 0;
  // The font-letter picker: one of the letters whose font is defined;
  // nothing when cancelled.
  virtual std::optional<char> ChooseFontLetter(std::string_view title) = 0;
  // The character picker, offering the codes of `offer`; nothing when
  // cancelled.
  virtual std::optional<char> ChooseCharacter(std::string_view title, const std::array<bool, 256>& offer) = 0;
  // The graphic-characters list: the index of the chosen item, or nothing.
  virtual std::optional<int> ChooseListItem(std::string_view caption, const std::vector<std::string>& items) = 0;
  // A file to open, as the source names it (relative to the current
  // directory where it lies there); nothing when cancelled.
  virtual std::optional<std::string> ChooseFile(const TemplateFileChoice& choice) = 0;
  // The window takes the focus and comes to the front.
  virtual void BringToFront() = 0;
};

// Inserts the template of `id` into `text` as one undo step.  False when the
// position check refused it (kFirstGuardedDotCommand to
// kLastGuardedDotCommand with the cursor on line 1 or 2: the text is not
// changed); true otherwise, also for an identifier without a template,
// which does nothing.  A read-only text is never changed.
bool InsertDotTemplate(TBothEditor& text, CommandId id, const TemplateSettings& settings, TemplateHost& host);

// The name a graphic or HTML file is given in the source: `name` without
// the extension of its last part ("..\pic.bmp" gives "..\pic").
std::string NameWithoutExtension(std::string_view name);

// The characters the text uses: entry n is true when character n occurs.
std::array<bool, 256> CharactersInText(const TextEditor& text);

// The characters the graphic-character picker offers: 1 to 255 without 9,
// 10, 12, 13, 26, blank, "!" and the double quote, the apostrophe to "Z",
// "a" to "z", the characters of `used` and the special characters.
std::array<bool, 256> GraphicCharacterOffer(const std::array<bool, 256>& used, const std::array<bool, 256>& special);

}  // namespace editor
