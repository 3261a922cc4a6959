/*
 * Cuts a phrase out of an editor line and turns a dictionary result of the form "source =
 * translation" into list lines. The part behind "=" is cut at "/" by `SplitFields`, and each piece
 * may be looked up once more in the reverse table.
 */
#include "gui/translation_lookup.h"

#include "core/core_state.h"
#include "editor/char_tables.h"
#include "gui/path_helpers.h"

namespace {

// Behind the "=" of a look-up's result, one blank skipped: the translation.
std::string_view TranslationPart(std::string_view result) {
  const std::size_t equals = result.find('=');
  // An unknown text's "?" has no "=" and comes back whole, so a failed reverse look-up is listed
  // as "red (?)".
  if (equals == std::string_view::npos) return result;
  std::string_view rest = result.substr(equals + 1);
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return rest;
}

}  // namespace

std::string PhraseAt(std::string_view line, int col) {
  if (col < 1 || static_cast<std::size_t>(col) > line.size()) return {};
  std::size_t start = static_cast<std::size_t>(col - 1);
  if (line[start] == ' ') {
    // This may reach the line's end, where `substr` still gives an empty text.
    ++start;
  } else {
    // In "ein rotes Haus" column 7 is index 6; the walk back stops at index 4 and the phrase is
    // "rotes Haus".
    while (start > 0 && editor::IsWordCharCp850(static_cast<unsigned char>(line[start - 1])) &&
           editor::IsWordCharCp850(static_cast<unsigned char>(line[start])))
      --start;
  }
  std::string phrase(line.substr(start, kTranslationCapacity));
  if (!phrase.empty() && phrase.back() == ' ') phrase.pop_back();
  return phrase;
}

TranslationList ListTranslations(const TranslationTable& table, const TranslationTable* reverse, std::string_view text) {
  TranslationList list;
  const std::string result = LookUpTranslation(table, text);
  const std::size_t equals = result.find('=');
  // Both "?" and the empty result end here, with `found` and `lines` empty.
  if (equals == std::string::npos) return list;
  list.found = result.substr(0, equals);
  SplitFieldArray translations;
  SplitFields(translations, TranslationPart(result).substr(0, kTranslationCapacity), '/');
  for (const std::string& translation : translations) {
    if (translation.empty()) continue;
    std::string line = translation;
    if (reverse != nullptr) {
      const std::string back = LookUpTranslation(*reverse, translation);
      line += " (" + std::string(TranslationPart(back)) + ")";
    }
    list.lines.push_back(std::move(line));
  }
  return list;
}

// The blank before the bracket stays: "red (rot)" gives "red ". A line without a bracket is taken
// whole.
std::string TakeOverText(std::string_view listLine) { return std::string(listLine.substr(0, listLine.find('('))); }

std::string TranslationFileMissingText(const Core& c, std::string_view fileName) {
  const std::string name = InProgramDir(c, fileName);
  // The literal is split after the escape because "be" would be read as further hex digits.
  return std::string(Msg(c, "\x9A" "bersetzungs-Datei " + name + " nicht gefunden", "Translation file " + name + " not found"));
}
