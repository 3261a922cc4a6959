// Tables of the output pass.
//
// The author writes a table as plain text between ".TA title" (or ".TA NO")
// and ".TA" alone.  Each source line is a row as it would look in a
// fixed-width font: two or more blanks (or one blank at the start of a line)
// separate cells, and the columns are found from where the text of all rows
// lines up.  A cell ending in the join character, or in a single hyphen after
// a word, goes on in the cell below; a cell holding only a double quote
// belongs to the cell above.
//
// While a table is open the main loop hands every character to
// `ScanTableLine`, which records the cells as source positions only; the
// closing command writes the whole table (`WriteTable`), reading each cell's
// text again from the source buffer, as an HTML table with spans and
// alignment, an IPF table with column widths or an RTF table with cell edges.
//
// The stores are fixed: 2000 character positions per line and 200 table
// columns, and RTF cell edges and IPF widths of at most 255 positions.  Text
// beyond them is reported ("table too wide") and never written past a store.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "core/short_string.h"
#include "core/source_buffer.h"

struct Core;

constexpr int kTablePositions = 2000;  // character positions 1..2000 of a table line
constexpr int kTableColumns = 200;     // table columns 1..200
constexpr int kTableWidthLimit = 255;  // widths and cell edges are bytes

// One cell of the open table, in source order (row by row, left to right).
struct TableCell {
  std::int16_t Row = 0;          // `TableRow` of its line
  std::int16_t FirstColumn = 0;  // position of its first character, from 1
  std::int16_t LastColumn = 0;   // position of its last character; 0 while open
  SourcePos StartPos = 0;        // its first character
  SourcePos EndPos = 0;          // its last character
  TableCell* Continuation = nullptr;  // the later cell that goes on with its text
  TableCell* Next = nullptr;          // next cell in source order
  Byte OwnCell = 1;  // 1: a cell of its own; 0: a continuation or a ditto mark
  std::int32_t ColSpan = 1;  // table columns the cell covers
  std::int32_t RowSpan = 1;  // table rows the cell covers
};

struct TableRunFields {
  Byte TableOpen = 0;      // a table is being collected
  std::string TableTitle;  // 255; the text after ".TA" (at most 199 characters)
  // The cells of the open table: `TableCells` is the first, `TableCellCursor`
  // the last appended; `TableCellStore` owns them (a new table empties it).
  TableCell* TableCells = nullptr;
  TableCell* TableCellCursor = nullptr;
  std::deque<TableCell> TableCellStore;
  std::int16_t TableRow = 0;     // row of the line being read; the ".TA" line ends row 0
  std::int16_t TableColumn = 0;  // characters read so far on the current line
  // Per position 0..2000 the number of rows whose text occupies it.  Counted
  // in 32 bits so that a table of more than 255 rows keeps its profile.
  std::array<std::int32_t, kTablePositions + 1> ColumnUse{};
  // "table too wide" was reported for the open table.
  Byte TableTooWideReported = 0;
};

// A blank for tables: the blank or `HardSpaceChar`.
bool IsCellBlank(const Core& c, char ch);
// The ".TA" dot command: with a title it opens a table, alone it closes and
// writes it.  A misplaced command stops the job (31).
void HandleTableCommand(Core& c);
// One character of the open table (the reader's `CurChar`, line ends
// included).
void ScanTableLine(Core& c);
// Writes the table collected so far into `OutFile`; the reader is left as
// it was.
void WriteTable(Core& c);
// A table still open at a heading or at the end of the run: reported
// ("Tables end command missing"), written as far as it was read, and closed.
void CloseUnendedTable(Core& c);
