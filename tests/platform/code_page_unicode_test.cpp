/*
 * Checks the conversions between code page 850, ISO 8859-1, Unicode and UTF-8 in both directions.
 * Fixed points pin single table entries, and a round trip over all 256 byte values shows that no
 * two bytes share a character. Where a character has no counterpart, the single-character
 * functions answer with nullopt and the string functions put a replacement character in its place.
 */
#include "platform/code_page_unicode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace platform;

namespace {

std::string AllBytes() {
  std::string bytes;
  // The counter is an int: an unsigned char would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

TEST(CodePages, Cp850FixedPoints) {
  struct Case {
    unsigned char byte;
    char32_t ch;
    const char* utf8;
  } cases[] = {
      {0x00, 0x0000, ""},  {0x0A, 0x000A, "\n"},   {0x1F, 0x001F, "\x1F"},
      {0x41, 0x0041, "A"}, {0x7F, 0x007F, "\x7F"}, {0x80, 0x00C7, "Ç"},
      {0x81, 0x00FC, "ü"}, {0x82, 0x00E9, "é"},    {0x84, 0x00E4, "ä"},
      {0x8E, 0x00C4, "Ä"}, {0x94, 0x00F6, "ö"},    {0x99, 0x00D6, "Ö"},
      {0x9A, 0x00DC, "Ü"}, {0x9E, 0x00D7, "×"},    {0x9F, 0x0192, "ƒ"},
      {0xB0, 0x2591, "░"}, {0xC4, 0x2500, "─"},    {0xCD, 0x2550, "═"},
      {0xD5, 0x0131, "ı"}, {0xE1, 0x00DF, "ß"},    {0xF0, 0x00AD, "\u00AD"},
      {0xF2, 0x2017, "‗"}, {0xFE, 0x25A0, "■"},    {0xFF, 0x00A0, "\u00A0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp850ToUnicode(c.byte), c.ch) << int(c.byte);
    EXPECT_EQ(UnicodeToCp850(c.ch), c.byte) << int(c.byte);
    // A C string ends at its first NUL, so byte 0 is checked through the single-character
    // functions alone.
    if (c.byte != 0) {
      EXPECT_EQ(Cp850ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8) << int(c.byte);
    }
  }
  // The literal is split after \xE1 because a hex escape takes every hex digit that follows, and
  // the "e" would become part of it.
  EXPECT_EQ(Cp850ToUtf8("Gr\x94\xE1" "e \x84nderung"), "Größe änderung");
}

TEST(CodePages, BothTablesRoundTripOverAllBytes) {
  const std::string all = AllBytes();
  EXPECT_EQ(Utf8ToCp850(Cp850ToUtf8(all)), all);
  EXPECT_EQ(Utf8ToLatin1(Latin1ToUtf8(all)), all);

  std::set<char32_t> seen;
  for (int i = 0; i < 256; ++i) {
    unsigned char byte = static_cast<unsigned char>(i);
    char32_t ch = Cp850ToUnicode(byte);
    EXPECT_TRUE(seen.insert(ch).second) << "two bytes give U+" << std::hex << static_cast<unsigned>(ch);
    EXPECT_EQ(UnicodeToCp850(ch), byte);
    EXPECT_EQ(Latin1ToUnicode(byte), char32_t(i));
    EXPECT_EQ(UnicodeToLatin1(char32_t(i)), byte);
  }
  // Code page 850 holds every character of ISO 8859-1.
  for (char32_t ch = 0xA0; ch <= 0xFF; ++ch) EXPECT_TRUE(seen.count(ch)) << std::hex << static_cast<unsigned>(ch);
}

TEST(CodePages, Latin1FixedPoints) {
  EXPECT_EQ(Latin1ToUtf8("\xE4\xDF\xD7\xA0"), "äß×\u00A0");
  EXPECT_EQ(Utf8ToLatin1("Größe"), "Gr\xF6\xDF" "e");
  EXPECT_EQ(Utf8ToLatin1("\u0131 \u2500"), "? ?");  // not in ISO 8859-1
}

TEST(CodePages, CharactersOutsideTheCodePageAndBadUtf8) {
  struct Case {
    std::string utf8;
    std::string cp850;
  } cases[] = {
      {"€", "?"},                 // not in code page 850
      {"a\xFF" "b", "a?b"},       // invalid byte
      {"\xC3", "?"},              // cut sequence
      {"\xC3(", "?("},            // bad continuation byte
      {"\xC0\x80", "??"},         // overlong NUL
      {"\xED\xA0\x80", "???"},    // surrogate
      {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
      {"😀", "?"},                // four bytes, valid, not in the code page
      {"x\u00E4y", "x\x84y"},
  };
  // Each byte that belongs to no valid sequence gives one replacement, so the surrogate ED A0 80
  // gives three. A valid character gives just one however long it is, as the four-byte emoji
  // shows.
  for (const Case& c : cases) EXPECT_EQ(Utf8ToCp850(c.utf8), c.cp850) << c.utf8;
  EXPECT_EQ(Utf8ToCp850("€", '_'), "_");
  EXPECT_EQ(UnicodeToCp850(0x20AC), std::nullopt);
  EXPECT_EQ(UnicodeToLatin1(0x100), std::nullopt);
}

}  // namespace
