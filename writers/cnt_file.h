// The Windows help contents file: the base help file, the title and one line
// per heading, books for headings with subheadings and pages for the others,
// each page with the topic it opens.
#pragma once

struct Core;

// Writes the contents file beside the RTF file (the first source file's name
// with the extension "CNT").  The file is created through the run's checks:
// a name that would replace an input of the run, or a file that cannot be
// created or written, stops the job (12).
void WriteCntFile(Core& c);
