/*
 * Chooses the help text for a position in a source line by trying the most specific rule first.
 * `SourceHint` looks at the line's own dot command, then at the line above, and leaves the rest to
 * `CharacterHint`, which judges the single character under the pointer. The functions keep no
 * state, and an empty string means no hint.
 */
#include "editor/source_hints.h"

#include <algorithm>

#include "core/output.h"
#include "editor/command_ids.h"
#include "gui/dot_command_reference.h"

namespace editor {

namespace {

bool IsHeadingDigit(char c) { return c >= '1' && c <= '6'; }

// A heading command line: a dot and a level digit, with anything behind.
bool IsHeadingLine(std::string_view s) { return s.size() >= 2 && s[0] == '.' && IsHeadingDigit(s[1]); }

std::string HelpOf(CommandId id, int language) { return std::string(reference::CommandHelpText(id, language)); }

// "Toggle "bold": Between two of these characters ...", toggle k from 1.
std::string ToggleHint(std::size_t k, int language) {
  if (language == 1) {
    const std::string name(ToggleNamesGerman[k]);
    return "Umschalter \"" + name + "\": Zwischen zwei dieser Zeichen wird der Text " + name +
           " dargestellt. Siehe Projekt-Einst. - Spec. Chars";
  }
  const std::string name(ToggleNamesEnglish[k]);
  return "Toggle \"" + name + "\": Between two of these characters the text will be shown " + name +
         ". See project settings - Spec. Chars";
}

// The hint of the character at `column` of `line`, when it has one.
std::string CharacterHint(std::string_view line, int column, const HintSettings& settings) {
  // Columns count from 1, so this check also keeps the index `column - 1` inside the line.
  if (column <= 0 || column >= 255 || column > static_cast<int>(line.size())) return {};
  const char x = line[static_cast<std::size_t>(column - 1)];
  const std::string_view toggles = settings.Toggles.substr(0, std::min<std::size_t>(settings.Toggles.size(), kToggleCount));
  // The search counts from 0 and the name tables from 1: the first toggle character gives k = 1.
  // Toggles come before the index marker, and that before list characters.
  if (const std::size_t k = toggles.find(x); k != std::string_view::npos) return ToggleHint(k + 1, settings.Language);
  // An index character of 0 means none is set, so it must not match a zero byte in the text.
  if (settings.IndexChar != 0 && x == settings.IndexChar) return HelpOf(IdLinks, settings.Language);
  // In column 1 nothing stands before the character, and the empty piece counts as blank.
  const bool onlyBlanksBefore = line.substr(0, static_cast<std::size_t>(column - 1)).find_first_not_of(' ') ==
                                std::string_view::npos;
  if (onlyBlanksBefore && settings.ListChars.find(x) != std::string_view::npos)
    return HelpOf(IdLists, settings.Language);
  return {};
}

}  // namespace

std::string SourceHint(std::string_view line, std::optional<std::string_view> lineAbove, int column,
                       const HintSettings& settings) {
  // Also guarantees that `line[1]` exists below.
  if (line.size() <= 1) return {};
  // For ".TI" this covers columns up to 5. Further right the line above is tried, and
  // `CharacterHint` then finds no character.
  if (line[0] == '.' && column <= static_cast<int>(line.size()) + 2) {
    if (IsHeadingDigit(line[1])) return HelpOf(IdHeadings, settings.Language);
    if (line[1] == '.') return HelpOf(MenuIdComment, settings.Language);
    if (line.size() > 2) return std::string(reference::DotCommandHelpText(line, settings.Language));
    return {};
  }
  if (lineAbove && (*lineAbove == ".TI" || IsHeadingLine(*lineAbove)))
    return HelpOf(*lineAbove == ".TI" ? MenuIdTitle : IdHeadings, settings.Language);
  return CharacterHint(line, column, settings);
}

}  // namespace editor
