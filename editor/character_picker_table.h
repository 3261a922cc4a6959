// The tables behind the character and font-letter picker: which codes it
// offers, where their buttons go, what its label says and how large a font
// sample is drawn.  The picker window (Graphical/character_picker.h) only
// shows them; the notebook and the editor use the offers to open it.
//
// Codes are those of code page 850, 1 to 255; 0 stands for "none".  No
// window code.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_definition_values.h"

struct Core;

namespace editor {

// Which codes get a button: index = code, index 0 is never offered.
using CharacterOffer = std::array<bool, 256>;

enum class PickerMode {
  Character,  // one button per offered character, codes 1 to 255
  Font,       // one sample button per offered font letter, "@" to "z"
};

// The code of the default-font button, two cells wide: "no".
constexpr unsigned char kDefaultFontCode = 32;
// The first command number of the grid buttons: a button's command is this
// plus its code.
constexpr int kPickerCommandBase = 5000;

// One grid button: its code and its place in the picker's grid area, in
// pixels from the area's top left corner.
struct PickerCell {
  unsigned char Code = 0;
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
  bool operator==(const PickerCell&) const = default;
};

// The size of one cell of a mode (font 75 by 35, character 25 by 25); cells
// stand 1 pixel apart.
int CellWidth(PickerMode mode);
int CellHeight(PickerMode mode);

// The buttons of the grid, in ascending code order, filled row by row into
// an area `areaWidth` pixels wide (at least one column): every offered code
// of the mode's range and, with `defaultFontButton`, the two-cell button of
// code 32 in front of the range's codes above it.  The grid starts 5 pixels
// from the area's left edge.
std::vector<PickerCell> LayOutPickerGrid(PickerMode mode, const CharacterOffer& offer, bool defaultFontButton,
                                         int areaWidth);

// The label of the picker for the current choice (0 for none; in font mode
// the blank of the default-font button is the default font), in the message
// language, code page 850.
std::string PickerLabelText(const Core& c, PickerMode mode, unsigned char choice);
// The hint of a character button ("ASCII 65") and of the default-font button.
std::string CharacterButtonHint(unsigned char code);
std::string_view DefaultFontButtonCaption(const Core& c);
std::string_view DefaultFontButtonHint(const Core& c);
// The picker's title when a font letter is chosen: "Choose new Font
// Character" in the message language.
std::string_view NewFontLetterCaption(const Core& c);

// The font letters "@" to "z" whose definition is not empty: the offer of
// the font-letter picker.
CharacterOffer DefinedFontLetters(const FontDefinitionArray& definitions);
// The letters "A" to "Z" and "a" to "z" whose definition is empty: the
// letters a definition may move to.
CharacterOffer FreeFontLetters(const FontDefinitionArray& definitions);
// The codes that may ever serve as a special character (toggle, list, index
// or graphic character): 1 to 255 without 9, 10, 12, 13, 26, the blank, "!"
// and the double quote, the apostrophe to "Z" (digits, most punctuation and
// the capitals) and "a" to "z".
CharacterOffer SpecialCharacterCandidates();

// The point size of a font sample button: 0.8 times a point size of 5 to
// 40, rounded; 0 (the button's own size) otherwise.
int SampleButtonPointSize(int pointSize);

}  // namespace editor
