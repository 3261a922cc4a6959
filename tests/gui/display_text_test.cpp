// The caret notation, the special characters of the settings and source
// texts of an ISO source shown in code page 850.
#include "gui/display_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"

namespace {

TEST(DisplayText, CharToCaretTextTable) {
  Core c;
  InitCoreUnit(c);
  struct Case {
    bool wordStar;
    char ch;
    std::string text;
  } cases[] = {
      {true, '\x01', "^A"},  {true, '\x1A', "^Z"}, {true, '\x1B', "\x1B"},
      {true, 'a', "a"},      {true, '\0', "^@"},   {false, '\x01', "\x01"},
      {true, '\x84', "\x84"},  // a code above 127 is no control character
  };
  for (const Case& k : cases) {
    c.IniSettings.WordStarFormat = k.wordStar ? 1 : 0;
    EXPECT_EQ(CharToCaretText(c, k.ch), k.text) << int(k.ch);
  }
}

TEST(DisplayText, CaretTextToCharTable) {
  struct Case {
    const char* text;
    char ch;
  } cases[] = {
      {"^A", '\x01'}, {"^Z", '\x1A'}, {"^Qx", '\x11'},
      {"^a", '^'},  // a small letter: the caret itself
      {"^", '^'},   {"^1", '^'},     {"x", 'x'},
      {"", '\0'},
  };
  for (const Case& k : cases) EXPECT_EQ(CaretTextToChar(k.text), k.ch) << k.text;
}

TEST(DisplayText, SpecialCharsOfTheSettings) {
  Core c;
  InitCoreUnit(c);
  c.IniSettings.ListChars = "*-";
  c.IniSettings.IndexFilter = "'";
  c.IniSettings.ExtendedLetters = "\x84\x94";
  c.IniSettings.Toggles = "~";
  c.IniSettings.IndexChar = '#';
  for (char ch : std::string("*-'\x84\x94~#")) EXPECT_TRUE(IsSpecialChar(c, ch)) << int(ch);
  for (char ch : std::string("a.+ ")) EXPECT_FALSE(IsSpecialChar(c, ch)) << int(ch);
}

TEST(DisplayText, ConvertStringCharsTable) {
  Core c;
  InitCoreUnit(c);
  struct Case {
    bool iso;
    std::string text;
    std::string shown;
  } cases[] = {
      {true, "Gr\xFC\xDF" "e \xC4", "Gr\x81\xE1" "e \x8E"},  // ü ß Ä from ISO
      {true, "plain", "plain"},
      {false, "Gr\x81\xE1" "e", "Gr\x81\xE1" "e"},  // already code page 850
      {true, "", ""},
  };
  for (const Case& k : cases) {
    c.IniSettings.IsoCodepage = k.iso ? 1 : 0;
    EXPECT_EQ(ConvertStringChars(c, k.text), k.shown) << k.text;
    EXPECT_EQ(ConvertStringChars2(c, k.text), k.shown) << k.text;
  }
}

}  // namespace
