// The heading tree and the heading pass.
//
// The heading pass, the first pass of a compile run, reads the whole source
// once and builds one `HeadingNode` per heading command ".1" to ".6", linked
// as first child and next sibling, with the page each heading falls on, its
// number, its chapter identifier and its footnote flags.  It also collects the
// named HTML pages and the headings the navigation buttons point to.  The
// tree stays valid after the run (the contents window reads it) until the next
// heading pass replaces it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"
#include "core/source_buffer.h"

struct Core;

struct HeadingNode {
  SourcePos TextPos = 0;          // where the heading text line begins
  std::uint32_t Number = 0;       // heading number (HeadingCounter)
  std::int32_t TreeIndex = 0;     // position in the JavaScript contents tree
  HeadingNode* FirstChild = nullptr;
  std::int32_t Page = 0;          // output page the heading stands on
  std::int32_t Line = 0;          // line of the heading text
  Byte StartsSplit = 0;           // the heading is the main chapter of a frame split
  Byte HasFootnotes = 0;          // a footnote marker stands in its text (or its page's)
  Byte EmptyTopic = 0;            // fewer than three running-text characters followed it
  std::unique_ptr<std::string> ContextId;  // chapter identifier (".ID", RTF family)
  HeadingNode* NextSibling = nullptr;
  // Its text as the templates of the run write it (the status line of every
  // link to it), collected once.
  CollectedText KeptText;
};

constexpr int kHeadingLevels = 6;
constexpr std::size_t kPageNameCapacity = 80;
// The highest resource and group number the IPF compiler takes: an IPF run
// whose headings or window groups would need more stops.
constexpr std::uint32_t kIpfHighestNumber = 64000;

struct HeadingTreeGlobals {
  // The root node: the first heading of the document (always level 1).
  HeadingNode* HeadingTree = nullptr;
  // Every node of the tree in creation (source) order, owning them, with the
  // level of each.
  std::vector<std::unique_ptr<HeadingNode>> HeadingNodes;
  std::vector<Byte> HeadingNodeLevels;
  // Per level 1..6 (entry 0 unused) the current heading of that level: the
  // deepest heading of the current chain whose level is at most the index.
  // So `LevelCursor[level]` is the heading just placed or walked, and
  // `LevelCursor[level - 1]` its parent, also after a level jump.
  std::array<HeadingNode*, kHeadingLevels + 1> LevelCursor{};
  // Where the walk of the link and output passes stands in `HeadingNodes`.
  std::size_t HeadingWalkIndex = 0;

  Byte DeepestLevel = 0;
  std::int32_t LastPageNumber = 0;
  // Per page (from page 0), 1 when a footnote stands on it; pages past its
  // end have none.
  std::vector<Byte> TopicFootnoteFlags;
  // The named HTML pages are `PageNameList` (core/file_names.h).
  // Per navigation item code 1..15 (entry 0 unused) the heading whose ".ID"
  // word equals the item's name.
  std::array<HeadingNode*, 16> ButtonHeading{};
  Byte DocumentHasSplit = 0;

  // Owned by the run driver: the HTML pages are written without frames.
  Byte NoFramesMode = 0;
};

// The heading pass.  Ends the job itself (31) when the first heading is not
// ".1" or there is no heading, (98) when the user cancels.
void IndexHeadings(Core& c);

// Releases the tree of an earlier run and every list of the heading pass.
void ClearHeadingTree(Core& c);

// The walk of the link and output passes over the tree: for each heading
// they take, at its level, the heading pass's node of that heading (the nodes
// in creation order), with `LevelCursor` set as the heading pass set it.  The
// walk starts over when `LevelCursor[1]` is empty (the passes clear it before
// their first heading).  Null when the pass takes more headings than the
// heading pass did.
HeadingNode* MoveLevelCursor(Core& c, int level);

// The begin and end markers of a ".FU" line whose code has been read, as
// every pass reads them: the first character after the code (one blank
// before it skipped) and the next one, or the line end; none when the line
// ends first (".FU" alone turns the footnotes off).  `next` reads the line's
// next character into `CurChar`, never past the line end, and tells whether
// it is no line end.
struct FootnoteMarkerPair {
  char Begin = 0;
  char End = 0;
};
std::optional<FootnoteMarkerPair> ReadFootnoteMarkers(const Core& c, const std::function<bool()>& next);

// The HTML page `page` is written as a frame set of its text and its
// footnotes (frames are in use and a footnote stands on it): it has no
// anchors of its own, so a link to it from another page carries none.
bool IsFootnoteFrameset(const Core& c, std::int32_t page);

// Stops the job (31) when `number`, of a heading ("\x9A" "berschrift",
// "heading") or a window group ("Fenstergruppe", "window group") of an IPF
// run, is higher than `kIpfHighestNumber`.  The heading pass of an IPF run
// checks its last heading number, before any output is written.
void CheckIpfNumber(Core& c, std::uint32_t number, std::string_view german, std::string_view english);

// True when `word` may name an HTML page: a plain file name (no directory
// part, no drive, not "." or ".."), not one of the generated page names
// ("N" and digits, with "F", "T" or "N" after them) nor a fixed page name of
// the run (INDEX, INDXA, INDXF, INDXI, IDX_W, NOTES, EMPTY), compared without
// regard to ASCII letter case.
bool IsUsablePageName(std::string_view word);
