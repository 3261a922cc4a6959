// Code page 850 and ISO 8859-1 against Unicode, for the window side only.
//
// The compiler works on bytes in the source's code page throughout; these
// conversions exist for the boundary to the window toolkit, which wants UTF-8.
// Both code pages are complete: every byte has a character, and converting a
// byte string to UTF-8 and back gives it unchanged.  The control codes 0x00 to
// 0x1F and 0x7F are taken as the control characters of the same number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The Unicode character of a code page 850 byte.
char32_t Cp850ToUnicode(unsigned char byte);
// The code page 850 byte of a Unicode character; nothing when it has none.
std::optional<unsigned char> UnicodeToCp850(char32_t ch);

// The Unicode character of an ISO 8859-1 byte (its own number).
inline char32_t Latin1ToUnicode(unsigned char byte) { return byte; }
// The ISO 8859-1 byte of a Unicode character; nothing above U+00FF.
inline std::optional<unsigned char> UnicodeToLatin1(char32_t ch) {
  if (ch > 0xFF) return std::nullopt;
  return static_cast<unsigned char>(ch);
}

// Byte strings to UTF-8.
std::string Cp850ToUtf8(std::string_view bytes);
std::string Latin1ToUtf8(std::string_view bytes);

// UTF-8 to byte strings.  A character the code page lacks, and every byte of
// a malformed UTF-8 sequence, becomes `replacement`.
std::string Utf8ToCp850(std::string_view utf8, char replacement = '?');
std::string Utf8ToLatin1(std::string_view utf8, char replacement = '?');

}  // namespace platform
