// Lists and paragraph indentation: the line-level writer of running text.
//
// The source marks lists and indented paragraphs by layout alone.  A list
// item is a line that begins (after optional blanks) with one of the list
// characters of the settings and at least one blank; the character's place in
// the setting gives the item's level.  A line that begins with blanks is an
// indented paragraph.  `WriteListLine` looks at the start of every source
// line, writes the list and margin markup of the current target and hands
// every character on to `WriteBodyChar`.  `NewParagraph` is the paragraph or
// line break that the dot commands and the heading writer use as well.
//
// The globals of this topic that other topics read live in `OutputGlobals`
// (core/output.h): `ListDepth`, `ParagraphIndent`, `LeftMargin` and
// `RtfIndentWritten`; `PendingBlankLines` is the reader's
// (core/source_buffer.h).  The line state the run driver resets per line
// (`LineStart`, `LineIndent`, `LineListChar`, `LastBlankRun`) and the list
// options of the dot commands (`ListKind`, `AutoIndentLists`) are shared run
// fields (generator/run_state.h); `MarginDepth` and `IndentLevel` too.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/short_string.h"

struct Core;

// List levels: one per character of the list-character setting.
constexpr int kListLevels = 20;

// List kinds (`ListKind`, set by the list dot commands).
enum ListKindValue : std::int32_t {
  kBulletedList = 0,
  kNumberedList = 1,
};
// The kind recorded for a level that an item skipped: no list was opened for
// it, so closing it writes nothing.
constexpr std::int32_t kNoListOpened = -1;

struct ListRunFields {
  // The value of `LineIndent` when the line's list character was counted
  // (its column, counted from 1).
  Byte ListCharIndent = 0;
  // The kind of the innermost open HTML or IPF list.
  std::int32_t OpenListKind = kBulletedList;
  // The kind of every open HTML or IPF list level, outermost first: closing a
  // level writes the end tag of the list that was opened for it.
  std::vector<std::int32_t> OpenListKinds;
  // Item counter per list level 1..20 (entry 0 unused).
  std::array<std::int16_t, kListLevels + 1> ListCounters{};
  // WordStar source only, indexed by level - 1: the list character of each
  // level in order of first use, its `ListCharIndent` and `LineIndent` + 1,
  // all as found at the level's first item (character codes, 0 = unused).
  std::string LevelListChars = std::string(kListLevels, '\0');
  std::string LevelCharIndents = std::string(kListLevels, '\0');
  std::string LevelTextIndents = std::string(kListLevels, '\0');
  // The level worked out for the current line.
  std::int16_t LineListLevel = 0;
};

// One character of running text outside tables and dot-command lines, line
// ends included.
void WriteListLine(Core& c, char ch);
// A line start that is not a list item: the paragraph margin, a list
// continuation line, or the leading blanks written as text.
void ListLevelFromIndent(Core& c);
// A line end, line break or paragraph break by `PendingBlankLines`.
void NewParagraph(Core& c);
// Closes the innermost HTML or IPF list with the end tag of its own kind and
// lowers `ListDepth` by one; nothing when no list is open.
void CloseList(Core& c);
// The end of the run's last page or topic (HTML and IPF): every list still
// open is closed, and for HTML the margin lists too, so that the page ends
// with no list left open.  Nothing when none is open.
void CloseListsAtRunEnd(Core& c);
// Whether `ch` counts as a list character of the source.
bool IsListChar(const Core& c, char ch);
// The RTF indent group of the text that follows ("\li" and "{").
void WriteRtfListIndent(Core& c);
// Ends an open RTF list: the indent goes back to the left margin.
void EndRtfListParagraph(Core& c);
// No list open, no list characters noted, every counter 0.
void ResetListState(Core& c);
// HTML: brings the number of open "<dl>" margin lists to
// (`ParagraphIndent` + `LeftMargin` + 3) div 5.
void WriteMarginList(Core& c);
