// The code-page tables.
#include "core/code_pages.h"

#include "core/core_state.h"
#include "platform/code_page_unicode.h"

namespace {

constexpr Byte kCentSign850 = 0xBD;
constexpr Byte kNoBreakSpace850 = 0xFF;

// The ISO 8859-1 form of a code of 128 or above in the published code page
// 850, or 0 for a box, shade or block character, the florin, the dotless i,
// the double low line and the square.
Byte UpperHalfForm(unsigned code) {
  const char32_t ch = platform::Cp850ToUnicode(static_cast<unsigned char>(code));
  return ch >= 0xA0 && ch <= 0xFF ? static_cast<Byte>(ch) : 0;
}

}  // namespace

int Cp850Latin1Code(Byte code) {
  if (code < 0x80) return code == 0x15 ? 0xA7 : code;
  const Byte iso = UpperHalfForm(code);
  return iso == 0 ? -1 : iso;
}

void InitCodepageTable(Core& c) {
  auto& toIso = c.Cp850ToIsoTable;
  for (unsigned i = 0; i < 256; ++i) toIso[i] = static_cast<Byte>(i);
  for (unsigned code = 0x80; code < 0x100; ++code) {
    const Byte iso = UpperHalfForm(code);
    // The cent sign and the no-break space keep their own codes.
    if (iso != 0 && code != kCentSign850 && code != kNoBreakSpace850) toIso[code] = iso;
  }
  toIso[0x15] = 0xA7;  // shown as the section sign in code page 850
  toIso[0xBF] = 0xAC;  // the box corner becomes the not sign, as 0xAA does

  auto& toCp850 = c.IsoToCp850Table;
  toCp850.fill(0);
  // The lowest IBM code wins, but an entry that an unchanged code set to
  // itself gives way to a later real mapping.
  for (unsigned code = 0; code < 256; ++code) {
    const Byte iso = toIso[code];
    if (toCp850[iso] == 0 || toCp850[iso] == iso) toCp850[iso] = static_cast<Byte>(code);
  }
}
