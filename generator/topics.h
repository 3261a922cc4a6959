// Topic start and end.
//
// In the output pass every heading command reaches `StartHeading`.  It closes
// the topic that was open (lists, line drawings, tables, the open link),
// writes into the parent topic the list of its subtopics and the link to the
// next chapter, starts a new HTML page (with a frame set when a window split
// or footnotes need one), and opens the heading in the syntax of the target.
// The heading text is the source line after the command: the main loop writes
// it as running text and collects it in `HeadingText`; `EndHeadingLine`
// closes the heading and writes the heading paragraph that the ".DP" options
// ask for.  For the RTF family the topic header (topic marker, context
// footnote, browse sequence) is written here, and the footnotes collected in
// a topic become popup topics of their own after it.
//
// The walk over the heading tree follows `LevelCursor` (generator/heading_tree.h)
// in the order the heading pass created the nodes.  The level of the heading
// being written is `CurrentLevel` (parser/link_pass.h), shared with the link
// emitter.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/short_string.h"

struct Core;
struct HeadingNode;

struct TopicRunFields {
  HeadingNode* CurrentHeading = nullptr;   // the heading being written
  // The page being ended is the frame set of a window split: no last-line bar.
  Byte SplitBarSuppressed = 0;
  // The current page is a subchapter page in the second window of a split.
  Byte SplitHeadingOnlyPage = 0;
  Byte SplitHeadingStarted = 0;  // the heading being written began a frame split
  // Plain RTF: the heading number per level 1..6 (entry 0 unused); the RTF
  // contents page resets it when it starts.
  std::array<std::int32_t, 7> LevelCounters{};
};

// A heading command ".1" to ".6" of the output pass (after the interpreter
// has closed a heading line still open).
void StartHeading(Core& c, int level);
// Closes the heading line; `dropLast` removes the character that the main
// loop collected from the first line after the heading text.  The caller
// clears `InHeading` first.
void EndHeadingLine(Core& c, Byte dropLast);
// The heading paragraph of the ".DP" options, part of `EndHeadingLine`.
void WriteHeadingParagraph(Core& c, Byte dropLast);
// The main-chapter link line: the link text and a link to the parent heading.
void WriteMainChapterLink(Core& c);
// "Smith, John" becomes "John Smith"; a text without a comma is unchanged.
void SwapCommaParts(std::string& text);
// The start of an RTF topic: topic marker, context footnote ("#") and browse
// sequence ("+").  Without `contextId` the context is `prefix` and `number`
// (the number left out when it is 0).
void WriteRtfTopicHeader(Core& c, std::string_view prefix, std::uint32_t number,
                         const std::string* contextId);
// The footnotes of the topic that just ended, each as a popup topic of its
// own; empties `FootnoteList`.
void WriteRtfFootnoteTopics(Core& c);
