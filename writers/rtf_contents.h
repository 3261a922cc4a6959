// The RTF header tables, the RTF contents page and the Windows help
// contents file.
#pragma once

struct Core;

// The colour table, the font table and the style sheet of an RTF file, into
// `OutFile`.
void WriteRtfColorTable(Core& c);
void WriteRtfFontTable(Core& c);
void WriteRtfStylesheet(Core& c);
// The contents page of an RTF file, into `OutFile`.
void WriteRtfContentsPage(Core& c);
// The Windows help contents file beside the RTF file.
void WriteCntFile(Core& c);
