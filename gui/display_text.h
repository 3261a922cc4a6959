// Texts of the settings and of the source as the windows show them: the
// caret notation for control characters, the special characters of the
// settings, and source texts of an ISO 8859-1 source in code page 850.
#pragma once

#include <string>
#include <string_view>

struct Core;

// With a WordStar 4 source (`IniSettings.WordStarFormat`) a character of
// code 26 or below as "^" and the character of its code + 64 ("^A" for code
// 1, "^Z" for 26); otherwise the character itself.
std::string CharToCaretText(const Core& c, char ch);
// "^" followed by a capital letter A to Z (and anything after it): that
// letter's code - 64.  Otherwise the first character (0 for an empty text).
char CaretTextToChar(std::string_view text);

// True when `ch` is one of the list characters, the index filter, the
// extended letters or the toggles of the settings, or the index character.
bool IsSpecialChar(const Core& c, char ch);

// With an ISO 8859-1 source (`IniSettings.IsoCodepage`) every character
// through `IsoToCp850Table`; otherwise the text unchanged.  For texts taken
// from the source to be shown in the windows.  Both do the same.
std::string ConvertStringChars(const Core& c, std::string_view text);
std::string ConvertStringChars2(const Core& c, std::string_view text);
