// Links to chapters: wherever the compiler refers to a heading (contents
// lists, the contents tree, the RTF contents page, subtopic lists, the link
// to the next or the parent chapter) it writes one link in the syntax of the
// current target with the heading's own text from the source.  Beside it:
// the placement of IPF windows when the author has split the screen.
#pragma once

#include <cstdint>
#include <string>

#include "core/short_string.h"

struct Core;
struct HeadingNode;

// One link to the heading into `OutFile`.  `ipfWindow` asks for the IPF
// window attributes of a split (links of contents and subtopic lists);
// `group` names the HTML frame the link opens in (0 = the default frame).
void WriteHeadingLink(Core& c, const HeadingNode* node, Byte ipfWindow, std::uint32_t group);

// The window level of a heading of `level` inside the split in force: the
// level counted from the heading that began the split; 1 outside a split.
Byte HeadingWindowLevel(const Core& c, int level);

// The IPF attributes that place window `window` of the split in force: the
// ":h" attributes with `headingForm`, else those of a link; empty outside a
// split.  In a three-window split a heading without subheadings takes
// window 4 in place of window 2.
std::string IpfWindowAttributes(const Core& c, const HeadingNode* node, int window,
                                bool headingForm);
