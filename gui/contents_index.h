// What the contents window (TForm3) and the index window (TForm4) show of
// the last finished run, without any window: the outline of the heading
// tree with the heading the editor's cursor stands under, the rows of the
// index with the first row of each letter, the expression Copy inserts, the
// places a heading leads to, and the layout of the index window's letter
// buttons.
//
// Everything reads the `Core` of the last finished run (TForm1::LastRun),
// never the one a running job builds; its heading nodes and keyword entries
// live as long as that run is the last one.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/source_buffer.h"
#include "parser/index_output.h"

struct Core;
struct HeadingNode;
struct KeywordEntry;

// --- The contents outline ---

struct OutlineItem {
  const HeadingNode* Node = nullptr;
  std::string Text;  // the heading's text, code page 850
  int Parent = -1;   // the item of the heading above, -1 on the first level
  int Level = 1;
};

struct ContentsOutline {
  std::vector<OutlineItem> Items;  // depth first, in source order
  // The last heading before the target line, and the items to expand so
  // that it shows (its parents and itself); -1 and none without a target.
  int Selected = -1;
  std::vector<int> Expanded;
};

// The outline of the run's heading tree.  `targetLine` (a line of the
// joined source, 0 for none) selects the last heading that lies before it.
ContentsOutline BuildContentsOutline(Core& run, std::int32_t targetLine);

// --- Where a heading leads ---

// The source file (made absolute) and its line of the heading.
SourceLocation HeadingSource(const Core& run, const HeadingNode& node);
// The page file of the heading in the HTML directory, made absolute.
std::string HeadingPageFile(Core& run, const HeadingNode& node);
// The address the browser gets: the page file, followed by "#hd" and the
// heading's number when `passPageLocation`.
std::string HeadingPageAddress(Core& run, const HeadingNode& node, bool passPageLocation);

// --- The index ---

// The 26 letter buttons "A" to "Z", and the other group ("[") that has no
// button but a first row of its own.
constexpr int kIndexLetterButtons = 26;

struct IndexRow {
  std::string Text;  // code page 850
  const KeywordEntry* Entry = nullptr;
};

struct IndexRows {
  std::vector<IndexRow> Rows;
  // By group, "A" at 0 to "[" at 26: the row of the group's first entry, -1
  // for a group without rows.
  std::array<int, kIndexGroupCount> LetterFirstRow{};
  // The letter buttons with entries.
  std::array<bool, kIndexLetterButtons> LetterUsed{};
};

// The rows of the run's index: a single word as it stands; a phrase as
// "head, rest" when the next entry has the same head and this the first of
// them, "    rest" for the later ones of such a run, else "head, rest"
// for a turned entry and "head rest" for others; a turned entry's row ends
// in a blank.  Entries that lead outside the project are not listed.
IndexRows BuildIndexRows(Core& run);

// The text Copy inserts for an entry: its words in the order the source
// writes them (a turned entry's head behind the rest), with the source's
// first letters, followed by one blank.
std::string IndexCopyExpression(const KeywordEntry& entry);

// --- The index window's layout (pixels of its client area) ---

struct PixelRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
};

struct IndexLayout {
  int ButtonsPerRow = 1;
  int LetterRows = 1;
  std::array<PixelRect, kIndexLetterButtons> Letters{};
  PixelRect List;
  PixelRect Buttons;  // the fixed buttons along the bottom
};

// Letter buttons of 22 x 22 pixels on a grid of 23 from the top left, as many
// to a row as the width takes (at least one, however narrow the window),
// the list below them, the fixed buttons in the 78 pixels at the bottom.
// No size is negative.
IndexLayout LayOutIndexWindow(int clientWidth, int clientHeight);
