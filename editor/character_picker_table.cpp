// The picker's offers, grid, label and sample sizes.
#include "editor/character_picker_table.h"

#include <algorithm>
#include <cmath>

#include "core/reporter.h"

namespace editor {

namespace {

constexpr int kGridMargin = 5;
constexpr int kCellGap = 1;

struct CodeRange {
  int First;
  int Last;
};

// Both ends are included: 64 to 122 for fonts, 1 to 255 for characters. Code 0 means "none" and so
// never gets a button.
CodeRange RangeOf(PickerMode mode) { return mode == PickerMode::Font ? CodeRange{'@', 'z'} : CodeRange{1, 255}; }

// The codes that get a button, in order; true for the two-cell button.
std::vector<std::pair<unsigned char, bool>> PlacedCodes(PickerMode mode, const CharacterOffer& offer,
                                                        bool defaultFontButton) {
  std::vector<std::pair<unsigned char, bool>> codes;
  const CodeRange range = RangeOf(mode);
  // Below the font letters: the default-font button comes first.
  if (defaultFontButton && range.First > kDefaultFontCode) codes.emplace_back(kDefaultFontCode, true);
  for (int code = range.First; code <= range.Last; ++code) {
    // Reached in character mode only, where 32 lies inside the range. The default-font button then
    // takes the place of the blank's own button, whatever `offer` says about code 32.
    if (defaultFontButton && code == kDefaultFontCode) {
      codes.emplace_back(kDefaultFontCode, true);
    } else if (offer[static_cast<std::size_t>(code)]) {
      codes.emplace_back(static_cast<unsigned char>(code), false);
    }
  }
  return codes;
}

}  // namespace

int CellWidth(PickerMode mode) { return mode == PickerMode::Font ? 75 : 25; }
int CellHeight(PickerMode mode) { return mode == PickerMode::Font ? 35 : 25; }

std::vector<PickerCell> LayOutPickerGrid(PickerMode mode, const CharacterOffer& offer, bool defaultFontButton,
                                         int areaWidth) {
  const int width = CellWidth(mode);
  const int height = CellHeight(mode);
  // Each column takes its cell and the gap: in character mode an area of 265 pixels gives (265 -
  // 5) / 26 = 10 columns. At least 1 is needed because the loop divides by this number.
  const int columns = std::max(1, (areaWidth - kGridMargin) / (width + kCellGap));
  std::vector<PickerCell> cells;
  // Counts cells, not buttons. In font mode the default-font button fills cells 0 and 1, so the
  // first letter stands in cell 2, at 5 + 2 * 76 = 157 pixels if the row has three columns or
  // more.
  int index = 0;
  for (const auto& [code, twoCells] : PlacedCodes(mode, offer, defaultFontButton)) {
    // A two-cell button does not hang over the end of its row.
    if (twoCells && columns > 1 && index % columns == columns - 1) ++index;
    const int column = index % columns;
    const int row = index / columns;
    // The two-cell button also covers the gap between its cells: 2 * 75 + 1 = 151 pixels in font
    // mode. Only the left side has a margin; row 0 starts at the top edge.
    cells.push_back({code, kGridMargin + column * (width + kCellGap), row * (height + kCellGap),
                     twoCells ? 2 * width + kCellGap : width, height});
    index += twoCells ? 2 : 1;
  }
  return cells;
}

std::string PickerLabelText(const Core& c, PickerMode mode, unsigned char choice) {
  if (mode == PickerMode::Font) {
    if (choice == 0) return std::string(Msg(c, "keine Schrift ausgew\x84hlt", "no font selected"));
    if (choice == kDefaultFontCode) return std::string(Msg(c, "Standardschrift ausgew\x84hlt", "default font selected"));
    const std::string letter(1, static_cast<char>(choice));
    // Copied into a string within the statement, while the joined texts passed to Msg() still
    // exist.
    return std::string(Msg(c, "Schrift " + letter + " ausgew\x84hlt", "Font " + letter + " selected"));
  }
  if (choice == 0) return std::string(Msg(c, "kein Buchstabe ausgew\x84hlt", "no character selected"));
  const std::string character(1, static_cast<char>(choice));
  const std::string code = std::to_string(choice);
  return std::string(Msg(c, "Buchstabe " + character + " (ASCII Dezimalwert " + code + ") ausgew\x84hlt",
                         "Character " + character + " (ASCII dec value " + code + ") selected"));
}

std::string CharacterButtonHint(unsigned char code) { return "ASCII " + std::to_string(code); }

std::string_view DefaultFontButtonCaption(const Core& c) { return Msg(c, "kein", "no"); }

std::string_view DefaultFontButtonHint(const Core& c) { return Msg(c, "Standardschrift", "default font"); }

std::string_view NewFontLetterCaption(const Core& c) {
  return Msg(c, "W\x84hlen Sie neuen Schrift-Buchstaben", "Choose new Font Character");
}

CharacterOffer DefinedFontLetters(const FontDefinitionArray& definitions) {
  CharacterOffer offer{};
  // Index 0 of the definitions belongs to "@" and index 58 to "z", so the array must hold at least
  // 59 entries.
  for (int code = '@'; code <= 'z'; ++code)
    offer[static_cast<std::size_t>(code)] = !definitions[static_cast<std::size_t>(code - '@')].empty();
  return offer;
}

CharacterOffer FreeFontLetters(const FontDefinitionArray& definitions) {
  CharacterOffer offer{};
  for (int code = 'A'; code <= 'z'; ++code) {
    // The codes 91 to 96 between "Z" and "a" are no letters and stay out even when their
    // definitions are empty.
    const bool letter = code <= 'Z' || code >= 'a';
    offer[static_cast<std::size_t>(code)] = letter && definitions[static_cast<std::size_t>(code - '@')].empty();
  }
  return offer;
}

CharacterOffer SpecialCharacterCandidates() {
  CharacterOffer offer{};
  for (int code = 1; code <= 255; ++code) {
    // GraphicCharacterOffer() in the dot templates leaves out the same codes. What remains is 35
    // to 38, 91 to 96, 123 to 255 and the other control codes.
    const bool fixed = code == 9 || code == 10 || code == 12 || code == 13 || code == 26 || code == 32 ||
                       code == 33 || code == 34;
    const bool apostropheToZ = code >= 39 && code <= 90;
    const bool small = code >= 97 && code <= 122;
    offer[static_cast<std::size_t>(code)] = !fixed && !apostropheToZ && !small;
  }
  return offer;
}

int SampleButtonPointSize(int pointSize) {
  if (pointSize < 5 || pointSize > 40) return 0;
  // 12 points give 9.6 and so 10; the limits 5 and 40 give 4 and 32.
  return static_cast<int>(std::lround(0.8 * pointSize));
}

}  // namespace editor
