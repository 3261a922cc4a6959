// Character tables of the editor's code page 850 text: the conversion to and
// from ISO 8859-1 used when a file in that code page is loaded and saved, the
// case conversion, and which characters belong to words.
//
// The conversion is one-to-one: the 96 printable characters of ISO 8859-1
// above 0x9F go to their code page 850 forms, and the 32 ISO codes 0x80 to
// 0x9F to the 32 code page 850 characters that ISO 8859-1 lacks (boxes,
// shades, the florin ...), in ascending order.  So every file saved in the
// code page it was loaded in gets its bytes back.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace editor {

using ByteTable = std::array<unsigned char, 256>;

// ISO 8859-1 to code page 850 and back; each is the other's inverse.
const ByteTable& IsoToCp850();
const ByteTable& Cp850ToIso();
// Every byte of `text` through `table`.
std::string ConvertBytes(std::string_view text, const ByteTable& table);
void ConvertBytesInPlace(std::string& text, const ByteTable& table);

// The capital and small form of a code page 850 character (letters A to Z,
// a to z and the accented letters that have both forms); other characters
// map to themselves.
const ByteTable& UpperCp850();
const ByteTable& LowerCp850();
inline unsigned char ToLowerCp850(unsigned char ch) { return LowerCp850()[ch]; }
// True for a letter (a character that the case conversion changes, or ß)
// or a digit: the characters a word movement passes over.
bool IsWordCharCp850(unsigned char ch);

}  // namespace editor
