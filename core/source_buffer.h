// The source buffer: every source file of a run joined into one block, read
// through one reader; and the marker characters of the toggles.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"

struct Core;

struct SourceBufferGlobals {
  SourceBufferGlobals() {
    for (unsigned i = 0; i < 256; ++i) ToggleMarkerTable[i] = static_cast<char>(i);
  }
  Byte SourceLoaded = 0;  // the buffer holds a loaded source

  // Reader state.
  char CurChar = 0;
  char PrevChar = 0;
  char PrevPrevChar = 0;
  Byte BlankLineRun = 0;
  Byte PendingBlankLines = 0;
  std::int32_t LineNumber = 1;

  // Marker characters of the twelve toggles.
  std::string MarkerString;  // 20
  std::array<char, 256> ToggleMarkerTable{};
  std::array<Byte, 256> MarkerSet{};
};

// A joined line mapped back to its source file and that file's own line.
struct SourceLocation {
  std::string FileName;
  std::int32_t Line = 0;
};
// Maps a line of the joined numbering back to its file.
SourceLocation MapJoinedLine(const Core& c, std::int32_t joinedLine);
