// The IPF reverse conversion: an IPF source (the tagged input of the OS/2
// help compiler) turned back into Quillo source text in one pass: headings,
// paragraphs, lists, highlighted phrases, index entries, pictures and the
// title become dot commands and toggle characters.
//
// It runs in job 9 and writes `ImportTargetName`.  Everything it tells the
// user goes through the reporter.
#pragma once

struct Core;

// Converts `IpfFileName` with the settings in force.  Stops the job with 99
// for a WordStar 4 source format, 11 when the file cannot be opened, 31 for
// lists nested deeper than the settings' list characters (the text written
// so far is kept) and 12 when the output cannot be written.
void IpfToSource(Core& c);
