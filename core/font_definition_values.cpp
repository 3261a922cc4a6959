#include "core/font_definition_values.h"

const std::array<FamilyWords, kFamilyCount> kFamilyWords = {{
    {"", ""},
    {"fswiss:Helvetica Helv", "Arial,Helv,Helvetica,Univers"},
    {"froman:Times_Roman Tms_Rmn", "Times_Roman,Tms_Rmn,Times_New_Roman,Garamond"},
    {"fmodern:Courier Courier", "Courier,Pica,System"},
}};
const std::array<std::string_view, kPhraseElementItems> kPhraseElementWords = {
    "", "EM", "STRONG", "DFN", "CODE", "SAMP", "VAR", "ADDRESS", "CITE"};
const std::array<std::string_view, 18> kFontSizeList = {
    "no", "5", "6 (-2)", "7", "8 (-1)", "9", "10 (0)", "11", "12 (+1)", "13", "14 (+2)", "16", "18", "20", "22", "24", "28", "32"};

FontDialogValues ReadFontDefinition(const Core&, char, std::string_view) { return {}; }
std::string BuildFontDefinition(const FontDialogValues&) { return {}; }
int SampleSizeOf(std::string_view) { return 10; }
std::string FontListLine(char letter, std::string_view definition) {
  return std::string(1, letter) + " = " + std::string(definition);
}
char FontListLetter(std::string_view line) { return line.empty() ? 0 : line[0]; }
std::string FontListDefinition(std::string_view line) {
  return line.size() > 4 ? std::string(line.substr(4)) : std::string();
}
