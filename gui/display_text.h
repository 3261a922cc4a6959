// Texts of the settings and of the source as the windows show them: the
// caret notation for control characters, the special characters of the
// settings, and source texts of an ISO 8859-1 source in code page 850.
// The rules themselves are those of the notebook's pages
// (core/settings_pages.h: `CharToCaretText`, `CaretTextToChar`,
// `IsSpecialChar`).
#pragma once

#include <string>
#include <string_view>

#include "core/settings_pages.h"

struct Core;

// With an ISO 8859-1 source (`IniSettings.IsoCodepage`) every character
// through `IsoToCp850Table`; otherwise the text unchanged.  For texts taken
// from the source to be shown in the windows.  Both do the same.
std::string ConvertStringChars(const Core& c, std::string_view text);
std::string ConvertStringChars2(const Core& c, std::string_view text);
