/*
 * Both conversions hand their text to ShownSettingsText, which holds the rule.
 */
#include "gui/display_text.h"

std::string ConvertStringChars(const Core& c, std::string_view text) { return ShownSettingsText(c, text); }

std::string ConvertStringChars2(const Core& c, std::string_view text) { return ShownSettingsText(c, text); }
