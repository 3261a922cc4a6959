// The window split: the table of windows that the split command fills and
// that the heading writers read.
#pragma once

#include <array>

#include "core/short_string.h"

struct Core;

// One window of a split, in per cent of the screen.
struct SplitWindow {
  Byte HeightPercent = 0;
  Byte WidthPercent = 0;
  Byte LeftSide = 0;  // 1 at the left edge, 0 at the right
  Byte TopSide = 0;   // 1 at the top, 0 at the bottom
};

struct FrameSplitGlobals {
  // Windows 1 to 4 (entry 0 unused); window 4 is the copy of window 2 that a
  // heading without subheadings of a three-window split takes.
  std::array<SplitWindow, 5> FrameSplitTable{};
  Byte WindowCount = 0;  // 2 or 3 once a split command was read
};

// The ".WA"/".FA" command: reads the words in `WordArray` (filled by the
// caller from the command's argument), fills `FrameSplitTable` and
// `WindowCount` and sets `SplitPending`.  An unknown word, a number without
// "hori" or "verti" before it, or no number at all is reported and leaves the
// table and `SplitPending` as they were; a per-cent value outside 10 to 90 is
// reported and used, kept within 1 to 99.
void HandleFrameSplitCommand(Core& c);
