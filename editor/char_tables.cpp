/*
 * Maps single bytes through four 256-entry tables: code page 850 to and from ISO 8859-1, and to
 * capitals and small letters. Each pair is built on first use from the platform's Unicode mapping
 * and kept in a function-local static, so the references handed out stay valid. Conversion never
 * changes a text's length.
 */
#include "editor/char_tables.h"

#include "platform/code_page_unicode.h"

namespace editor {

namespace {

struct ConversionTables {
  ByteTable toCp850{};
  ByteTable toIso{};
  ConversionTables() {
    std::array<bool, 256> isoTaken{};
    for (unsigned code = 0; code < 256; ++code) {
      const char32_t ch = platform::Cp850ToUnicode(static_cast<unsigned char>(code));
      if (code < 0x80) {
        toIso[code] = static_cast<unsigned char>(code);
      } else if (ch >= 0xA0 && ch <= 0xFF) {
        toIso[code] = static_cast<unsigned char>(ch);
      } else {
        continue;
      }
      isoTaken[toIso[code]] = true;
    }
    // The characters without an ISO form take the free ISO codes in order.
    unsigned freeIso = 0x80;
    // Must follow the first loop, which marks the ISO codes already taken. The florin, 0x9F, gets
    // the first free code, 0x80; the shade 0xB0 gets 0x81.
    for (unsigned code = 0x80; code < 0x100; ++code) {
      const char32_t ch = platform::Cp850ToUnicode(static_cast<unsigned char>(code));
      if (ch >= 0xA0 && ch <= 0xFF) continue;
      while (freeIso < 0x100 && isoTaken[freeIso]) ++freeIso;
      toIso[code] = static_cast<unsigned char>(freeIso);
      isoTaken[freeIso] = true;
    }
    // Fills the whole inverse only because `toIso` uses every code once; a duplicate would leave
    // some entry at 0.
    for (unsigned code = 0; code < 256; ++code) toCp850[toIso[code]] = static_cast<unsigned char>(code);
  }
};

const ConversionTables& Conversions() {
  static const ConversionTables tables;
  return tables;
}

// The other case of a Unicode letter of the Latin-1 range, or the letter.
char32_t OtherCase(char32_t ch, bool toUpper) {
  // 0xD7 and 0xF7 are the multiplication and division signs, which have no case. 0xFF stays out
  // because 32 less is 0xDF, a different letter.
  const bool upper = (ch >= 'A' && ch <= 'Z') || (ch >= 0xC0 && ch <= 0xDE && ch != 0xD7);
  const bool lower = (ch >= 'a' && ch <= 'z') || (ch >= 0xE0 && ch <= 0xFE && ch != 0xF7);
  if (toUpper && lower) return ch - 32;
  if (!toUpper && upper) return ch + 32;
  return ch;
}

struct CaseTables {
  ByteTable upper{};
  ByteTable lower{};
  CaseTables() {
    for (unsigned code = 0; code < 256; ++code) {
      // Stays in force where the other case has no code page 850 form.
      upper[code] = lower[code] = static_cast<unsigned char>(code);
      const char32_t ch = platform::Cp850ToUnicode(static_cast<unsigned char>(code));
      if (const auto up = platform::UnicodeToCp850(OtherCase(ch, true))) upper[code] = *up;
      if (const auto down = platform::UnicodeToCp850(OtherCase(ch, false))) lower[code] = *down;
    }
  }
};

const CaseTables& Cases() {
  static const CaseTables tables;
  return tables;
}

constexpr unsigned char kSharpS850 = 0xE1;

}  // namespace

const ByteTable& IsoToCp850() { return Conversions().toCp850; }
const ByteTable& Cp850ToIso() { return Conversions().toIso; }

std::string ConvertBytes(std::string_view text, const ByteTable& table) {
  std::string out(text);
  ConvertBytesInPlace(out, table);
  return out;
}

void ConvertBytesInPlace(std::string& text, const ByteTable& table) {
  // Without the cast to unsigned char, a signed char of 0x80 or more would give a wrong index.
  for (char& ch : text) ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
}

const ByteTable& UpperCp850() { return Cases().upper; }
const ByteTable& LowerCp850() { return Cases().lower; }

bool IsWordCharCp850(unsigned char ch) {
  if (ch >= '0' && ch <= '9') return true;
  return ch == kSharpS850 || UpperCp850()[ch] != ch || LowerCp850()[ch] != ch;
}

}  // namespace editor
