// The picker's tables: which codes it offers, where their buttons go, what
// its label says and how large a font sample is drawn.
#include "editor/character_picker_table.h"

#include <gtest/gtest.h>

#include "tests/support/test_core.h"

namespace editor {
namespace {

// Builds offers, which hold one flag per character code, and checks the cells LayOutPickerGrid
// makes of them: code, left, top, width and height. The grid starts at x = 5 and steps by 26 in
// character mode and by 76 in font mode, one more than a single button is wide. Offers come from a
// plain code list or from the functions that derive them from font definitions, and cells are
// compared in the order of placement. The label, the hint and the sample size are checked apart
// from the grid.
CharacterOffer Offer(std::initializer_list<int> codes) {
  CharacterOffer offer{};
  // The code is used directly as a subscript, so a negative int would wrap to a huge index here.
  for (int code : codes) offer[static_cast<std::size_t>(code)] = true;
  return offer;
}

std::vector<int> Codes(const std::vector<PickerCell>& cells) {
  std::vector<int> codes;
  for (const PickerCell& cell : cells) codes.push_back(cell.Code);
  return codes;
}

TEST(CharacterPickerTable, SixCharactersFillTheFirstRowAndTheDefaultFontButtonComesFirst) {
  const CharacterOffer offer = Offer({65, 66, 67, 68, 69, 70});
  // The width is a margin of 5 plus 16 columns of 26, so all six buttons stay in one row, at 5,
  // 31, 57, 83, 109 and 135.
  const std::vector<PickerCell> plain = LayOutPickerGrid(PickerMode::Character, offer, false, 5 + 16 * 26);
  ASSERT_EQ(plain.size(), 6u);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(plain[i], (PickerCell{static_cast<unsigned char>(65 + i), 5 + 26 * i, 0, 25, 25}));

  const std::vector<PickerCell> withDefault = LayOutPickerGrid(PickerMode::Character, offer, true, 5 + 16 * 26);
  ASSERT_EQ(withDefault.size(), 7u);
  // The button spans two cells and the gap between them, 25 + 1 + 25 = 51, so the next one starts
  // two steps on, at 57.
  EXPECT_EQ(withDefault[0], (PickerCell{kDefaultFontCode, 5, 0, 51, 25}));
  EXPECT_EQ(withDefault[1], (PickerCell{65, 5 + 2 * 26, 0, 25, 25}));
}

TEST(CharacterPickerTable, RowsFollowTheAreaWidthAndATwoCellButtonNeverHangsOver) {
  const CharacterOffer offer = Offer({1, 2, 3, 35, 36});
  // Three columns: 1, 2, 3 | the default button moves to the next row | 35, 36.
  const std::vector<PickerCell> cells = LayOutPickerGrid(PickerMode::Character, offer, true, 5 + 3 * 26);
  // The default button is placed by its code 32, after 1, 2 and 3 and before 35.
  EXPECT_EQ(Codes(cells), (std::vector<int>{1, 2, 3, 32, 35, 36}));
  EXPECT_EQ(cells[3], (PickerCell{32, 5, 26, 51, 25}));
  EXPECT_EQ(cells[4], (PickerCell{35, 5 + 2 * 26, 26, 25, 25}));
  // The double button and 35 use up the three columns of row two, so 36 opens row three at 2 * 26
  // = 52.
  EXPECT_EQ(cells[5], (PickerCell{36, 5, 52, 25, 25}));
  // Narrower than one cell: one column.
  EXPECT_EQ(LayOutPickerGrid(PickerMode::Character, offer, false, 0)[2].Top, 52);
}

TEST(CharacterPickerTable, FontModeShowsTheDefinedLettersAsSamples) {
  FontDefinitionArray definitions{};
  definitions[FontLetterIndex('@')] = "10";
  definitions[FontLetterIndex('A')] = "12 Times";
  // A definition that names no size still makes its letter a defined one.
  definitions[FontLetterIndex('z')] = "Red";
  const CharacterOffer offer = DefinedFontLetters(definitions);
  const std::vector<PickerCell> cells = LayOutPickerGrid(PickerMode::Font, offer, true, 5 + 6 * 76);
  EXPECT_EQ(Codes(cells), (std::vector<int>{32, '@', 'A', 'z'}));
  EXPECT_EQ(cells[0], (PickerCell{32, 5, 0, 151, 35}));
  // The double button takes columns 0 and 1, @ and A take 2 and 3, so z stands in column 4, at
  // 309.
  EXPECT_EQ(cells[3], (PickerCell{'z', 5 + 4 * 76, 0, 75, 35}));
  // Character codes outside the font letters are never placed in font mode.
  CharacterOffer wide = offer;
  wide[35] = true;
  wide[200] = true;
  EXPECT_EQ(Codes(LayOutPickerGrid(PickerMode::Font, wide, false, 500)), (std::vector<int>{'@', 'A', 'z'}));
}

TEST(CharacterPickerTable, TheOffers) {
  const CharacterOffer candidates = SpecialCharacterCandidates();
  for (int code : {0, 9, 10, 12, 13, 26, 32, 33, 34, 39, 48, 57, 65, 90, 97, 122})
    EXPECT_FALSE(candidates[static_cast<std::size_t>(code)]) << code;
  // The codes up to 123 are direct neighbours of refused ones, so a range that is off by one shows
  // here.
  for (int code : {1, 8, 11, 14, 25, 27, 31, 35, 38, 91, 96, 123, 126, 127, 200, 255})
    EXPECT_TRUE(candidates[static_cast<std::size_t>(code)]) << code;

  FontDefinitionArray definitions{};
  definitions[FontLetterIndex('A')] = "10";
  definitions[FontLetterIndex('b')] = "12";
  const CharacterOffer free = FreeFontLetters(definitions);
  EXPECT_FALSE(free['A']);
  EXPECT_TRUE(free['B']);
  EXPECT_FALSE(free['b']);
  EXPECT_TRUE(free['z']);
  // @ can hold a definition, as the font mode test shows, but it is not handed out as a free
  // letter.
  for (int code : {'@', '[', '_', '`', '{', '1'}) EXPECT_FALSE(free[static_cast<std::size_t>(code)]) << code;
  const CharacterOffer defined = DefinedFontLetters(definitions);
  EXPECT_TRUE(defined['A']);
  EXPECT_TRUE(defined['b']);
  EXPECT_FALSE(defined['B']);
}

TEST(CharacterPickerTable, TheLabelInBothLanguages) {
  TestCore t;
  struct Case {
    int language;
    PickerMode mode;
    unsigned char choice;
    const char* text;
  };
  const Case cases[] = {
      {0, PickerMode::Font, 0, "no font selected"},
      {1, PickerMode::Font, 0, "keine Schrift ausgew\x84hlt"},
      {0, PickerMode::Font, 'B', "Font B selected"},
      {1, PickerMode::Font, 'B', "Schrift B ausgew\x84hlt"},
      {0, PickerMode::Font, 32, "default font selected"},
      {0, PickerMode::Character, 0, "no character selected"},
      {1, PickerMode::Character, 0, "kein Buchstabe ausgew\x84hlt"},
      {0, PickerMode::Character, '#', "Character # (ASCII dec value 35) selected"},
      {1, PickerMode::Character, 0xAF, "Buchstabe \xAF (ASCII Dezimalwert 175) ausgew\x84hlt"},
  };
  for (const Case& c : cases) {
    // One core serves every case, so the language has to be read at each call and not kept from
    // the first.
    t.c.IniSettings.Language = c.language;
    EXPECT_EQ(PickerLabelText(t.c, c.mode, c.choice), c.text);
  }
  EXPECT_EQ(CharacterButtonHint(200), "ASCII 200");
}

// A sample is drawn at four fifths of the size, rounded down: 13 gives 10. Sizes below 5 or above
// 40 give 0.
TEST(CharacterPickerTable, SampleSizes) {
  EXPECT_EQ(SampleButtonPointSize(10), 8);
  EXPECT_EQ(SampleButtonPointSize(13), 10);
  EXPECT_EQ(SampleButtonPointSize(5), 4);
  EXPECT_EQ(SampleButtonPointSize(40), 32);
  EXPECT_EQ(SampleButtonPointSize(4), 0);
  EXPECT_EQ(SampleButtonPointSize(41), 0);
  EXPECT_EQ(SampleButtonPointSize(0), 0);
}

}  // namespace
}  // namespace editor
