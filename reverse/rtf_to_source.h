// The RTF reverse conversion: a Windows help source (topics, footnotes,
// popup topics, graphics references and the contents file beside it) or a
// plain RTF document turned back into Quillo source text.
//
// It runs in job 9, reads the RTF file twice (an analysis pass and a writing
// pass) and writes the source to `ImportTargetName`; with popup topics it
// also leaves "QLPOPUP.TXT", their texts, beside the source.  Everything it
// tells the user goes through the reporter; a stop ends the job at once.
#pragma once

struct Core;

// The job-9 entry: converts `RtfFileName` with the settings in force, in
// plain mode when `PlainRtfImport` is set.  Stops the job with 11 when the
// file cannot be opened, 31 when a help topic exceeds the topic buffer and
// 12 when an output cannot be written.
void ConvertRtfFile(Core& c);
