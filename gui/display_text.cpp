#include "gui/display_text.h"

#include "core/core_state.h"

std::string CharToCaretText(const Core& c, char ch) {
  const unsigned code = Code(ch);
  if (c.IniSettings.WordStarFormat && code <= 26) return std::string{'^', static_cast<char>(code + 64)};
  return std::string(1, ch);
}

char CaretTextToChar(std::string_view text) {
  if (text.empty()) return '\0';
  if (text.size() >= 2 && text[0] == '^' && text[1] >= 'A' && text[1] <= 'Z') return static_cast<char>(text[1] - 64);
  return text[0];
}

bool IsSpecialChar(const Core& c, char ch) {
  const IniSettingsRecord& s = c.IniSettings;
  for (const std::string* set : {&s.ListChars, &s.IndexFilter, &s.ExtendedLetters, &s.Toggles}) {
    if (set->find(ch) != std::string::npos) return true;
  }
  return ch == s.IndexChar;
}

std::string ConvertStringChars(const Core& c, std::string_view text) {
  std::string result(text);
  if (c.IniSettings.IsoCodepage) {
    for (char& ch : result) ch = static_cast<char>(c.IsoToCp850Table[Code(ch)]);
  }
  return result;
}

std::string ConvertStringChars2(const Core& c, std::string_view text) { return ConvertStringChars(c, text); }
