#include "editor/character_picker_table.h"

namespace editor {

int CellWidth(PickerMode mode) { return mode == PickerMode::Font ? 75 : 25; }
int CellHeight(PickerMode mode) { return mode == PickerMode::Font ? 35 : 25; }
std::vector<PickerCell> LayOutPickerGrid(PickerMode, const CharacterOffer&, bool, int) { return {}; }
std::string PickerLabelText(const Core&, PickerMode, unsigned char) { return {}; }
std::string CharacterButtonHint(unsigned char code) { return "ASCII " + std::to_string(code); }
std::string_view DefaultFontButtonCaption(const Core&) { return "no"; }
std::string_view DefaultFontButtonHint(const Core&) { return "default font"; }
std::string_view NewFontLetterCaption(const Core&) { return "Choose new Font Character"; }
CharacterOffer DefinedFontLetters(const FontDefinitionArray&) { return {}; }
CharacterOffer FreeFontLetters(const FontDefinitionArray&) { return {}; }
CharacterOffer SpecialCharacterCandidates() { return {}; }
int SampleButtonPointSize(int) { return 0; }

}  // namespace editor
