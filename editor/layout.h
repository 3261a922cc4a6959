// How a paragraph of saved text is broken into display lines.
//
// The break is greedy and depends only on where a line starts, so a reflow
// can stop as soon as it meets a line that is already where it belongs.  A
// line ends after a blank: after the last blank at or before the column
// behind the margin, together with the blanks that follow it.  A word longer
// than the margin keeps its line to itself up to its blank; a run without
// any blank is cut at 250 characters.  No break ever adds or drops a
// character: joining the pieces gives the paragraph back.
//
// Hanging indentation: with an indent character, the position of the last
// one in the paragraph's first display line (below the margin) is the
// paragraph's indentation width, and every continuation line is shown with
// that many indent characters in front.
#pragma once

#include <cstddef>
#include <string_view>

namespace editor {

struct LayoutRules {
  int margin = 250;           // the wrap margin in columns
  int maxLine = 255;          // no display line is longer (a blank-less run is cut at maxLine - 5)
  unsigned char indent = 0;   // the hanging-indentation character; 0 for none
};

// The end (exclusive) of the display line that starts at `start` of
// `paragraph` behind `prefix` indent characters: `paragraph.size()` when the
// rest fits.  Always greater than `start` unless `start` is the end.
std::size_t NextBreak(std::string_view paragraph, std::size_t start, int prefix, const LayoutRules& rules);

// The indentation width of a paragraph whose first display line is
// `firstLine` (0 without an indent character).
int IndentWidth(std::string_view firstLine, const LayoutRules& rules);

}  // namespace editor
