// Byte strings with a fixed capacity.
//
// The compiler keeps its texts as bytes in the source's code page.  Many values
// have a capacity (a file name of 255, a condition word of 30 ...); values read
// from files and the command line are cut to it, never written past it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

using Byte = std::uint8_t;

// The first `capacity` bytes of `text`.
inline std::string Cut(std::string_view text, std::size_t capacity) {
  return std::string(text.substr(0, capacity));
}

// Assigns `text` to `target`, cut to `capacity`.
inline void SetCut(std::string& target, std::string_view text, std::size_t capacity) {
  target.assign(text.substr(0, capacity));
}

// The code of a character as an index into a 256-entry table.
inline unsigned Code(char c) { return static_cast<unsigned char>(c); }
