// Line drawings: boxes and frames drawn with plain characters between ".LI"
// with its corner, junction and double-line characters and ".LI" alone.
// Inside the block the text is not reflowed and each character on a drawn
// line becomes the box-drawing character of the target: the single and
// double line characters of code page 437 for IPF, "+", "-" and "|" for HTML
// and the RTF family.  The conversion works out from the corners where the
// lines run: every column keeps the state of its vertical line, the current
// line the state of its horizontal one.
//
// Line states (the same numbers for columns and for the row):
//   0 none; 1 from a corner that also began the other direction (a box's
//   left or top edge); 2 from a junction (a branch); 3 from a corner that
//   ended the other direction (a box's right or bottom edge); 4 to 7 the
//   same drawn double (4 counts as none).
//
// Columns beyond 255 have no state: a drawing line reaching past it is
// reported once per block and the characters there are written unchanged.
#pragma once

#include <array>
#include <cstdint>

#include "core/short_string.h"

struct Core;

constexpr int kDrawColumns = 255;

struct LineDrawingRunFields {
  char DrawCornerChar = 0;    // first character after ".LI": corners
  char DrawJunctionChar = 0;  // second: junctions (0 = none)
  char DrawDoubleChar = 0;    // third: the next corner or junction starts double lines (0 = none)
  // Vertical-line state of columns 1 to 255 (entry 0 unused).
  std::array<std::int32_t, kDrawColumns + 1> DrawColumnStates{};
  std::int32_t DrawRowState = 0;     // horizontal-line state at the current position
  std::int16_t DrawRightColumn = 0;  // rightmost column of a right edge; 0 = none
  Byte DrawDoubleNext = 0;           // the double-line character was just read
  Byte DrawSavedFlowing = 1;         // `TextFlowing` when the block opened
  // The character for row state r and column state c is entry 8 * r + c; the
  // digit "0" stands for "no line here".  Set for the target of the run.
  std::array<char, 64> BoxDrawingMap{};
  Byte DrawTooWideReported = 0;  // the block has a line beyond column 255
};

// `BoxDrawingMap` for the target of the run: the box-drawing table for IPF,
// the plain one for HTML and the RTF family.
void SetBoxDrawingMap(Core& c);
// The ".LI" dot command: with characters it opens the block, alone it closes it.
void HandleLineDrawingCommand(Core& c);
// Converts one character of the block in place, at column `ColumnCount`.
void ConvertBoxDrawingChar(Core& c, char& ch);
// The largest column 1 to 255 whose state is a right edge (3 or 7), or 0.
Byte LastDrawingColumn(const Core& c);
// A block still open at a heading or at the end of the run: reported ("line
// drawing end command missing") and closed as ".LI" alone closes it.
void CloseUnendedLineDrawing(Core& c);
