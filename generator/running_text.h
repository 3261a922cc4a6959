// Running text: the two layers between the line writer and the link emitter,
// and the end of an automatic link that runs over several words.
//
// `WriteBodyChar` keeps the column of the current output line, expands tabs,
// breaks long output lines of flowing text and, inside a line drawing, pads
// short lines, keeps markers from shifting the drawing's columns and sends
// each character through the box-drawing conversion.  `WriteCharOrFootnote`
// below it rewrites a pending IPF highlight, recognises the two footnote
// markers and writes the footnote of the current target, drops the text of a
// Windows-help footnote from the running text (it becomes a popup topic of
// its own) and writes the picture that a character stands for.
//
// A footnote that is never ended is closed at the next heading and at the end
// of the run (`CloseUnendedFootnote`), so that it cannot take in the rest of
// the document; an end marker that closes nothing is reported and writes
// nothing.
#pragma once

#include <cstdint>

#include "core/short_string.h"
#include "core/source_buffer.h"

struct Core;

// One Windows-help footnote of the current topic, in source order.
struct FootnoteRecord {
  // The first character of the footnote text: the reader position just
  // behind the begin marker.
  ::SourcePos SourcePos = 0;
  std::int32_t Number = 0;  // the footnote's number in the run
  // Where the footnote text stops when it was closed without its end marker
  // (at a heading or at the end of the run); 0 when the text runs to its end
  // marker.
  ::SourcePos EndPos = 0;
  // The source line of the begin marker, where the topic's messages belong.
  std::int32_t Line = 0;
};

struct RunningTextRunFields {
  // Column of the last character written in the current output line.
  std::int16_t ColumnCount = 0;
  // A footnote is open (IPF, the RTF family, HTML script footnotes); the link
  // emitter makes no links while it is set.
  Byte InsideFootnote = 0;
  // Where the open automatic link ends in the source; 0 when none is open.
  SourcePos LinkEndPos = 0;
};

// The character is none of the twelve marker characters of `MarkerString`.
bool IsPlainChar(const Core& c, char ch);
// "Footnote begin marker missing" and "Footnote end marker missing", errors
// at the current line.
void ReportFootnoteBeginMissing(Core& c);
void ReportFootnoteEndMissing(Core& c);
// For the copiers of a footnote's text to its footnote page or popup topic:
// whether `CurChar` is to be left out.  It is at the keyword marker: the
// expression behind it is reported (`ReportIndexMarkerInFootnote`) and stays
// plain text of the footnote (the colon of the colon form is taken here); and
// at the colon or semicolon that closes such an expression, whose place
// `markedEnd` keeps from one call to the next (`kNoMarkedEnd` before the
// first).
inline constexpr SourcePos kNoMarkedEnd = static_cast<SourcePos>(-1);
bool LeaveOutIndexMarker(Core& c, SourcePos& markedEnd);

// One character of running text; the character 0 only ends the word that
// the link emitter is collecting.
void WriteBodyChar(Core& c, char ch);
// One character below the column layer: footnote markers and in-text
// graphics, everything else to the link emitter.
void WriteCharOrFootnote(Core& c, char ch);
// Closes the open automatic link once its end has been reached (the reader
// stands at or behind `LinkEndPos`).
void CloseLinkSpan(Core& c);
// A footnote still open is reported ("Footnote end marker missing") and
// closed with the target's closing text.  Called when a heading starts and at
// the end of the output pass.
void CloseUnendedFootnote(Core& c);
