// The RTF header tables and the RTF contents page.
//
// Right after the document's information group an RTF file of any of the
// three RTF targets gets its colour table, its font table and, with automatic
// heading enumeration, a style sheet with the list table of numbered
// headings.  The font table gives every font letter with an RTF face its font
// number, which the font switches of the rest of the run use.  The contents
// page lists the headings down to the contents level: numbered and indented
// for plain RTF, as jumps to the topics for Windows help.
#pragma once

struct Core;

// The colour table into `OutFile`; with the colour correction of plain RTF
// black is left out.
void WriteRtfColorTable(Core& c);
// The font table into `OutFile`; numbers the fonts with an RTF face 1, 2, ...
// in letter order (`RtfFontNumber`).
void WriteRtfFontTable(Core& c);
// The heading styles and the list table of numbered headings into `OutFile`.
void WriteRtfStylesheet(Core& c);
// The contents page into `OutFile`.  For Windows help the caller has written
// the header of the contents topic first.
void WriteRtfContentsPage(Core& c);
