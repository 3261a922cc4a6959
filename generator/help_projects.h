// The project files of the help compilers: the HTML Help project (.HHP) and
// the Windows help project (.HPJ).  Both are short text files of fixed
// layout, written through a file of their own (not `OutFile`); their full
// names go to `HhpFileName` and `HpjFileName` for the compiler run.  Neither
// may replace an input of the run, and a file that cannot be created or
// written stops the job (12).
#pragma once

struct Core;

// The HTML Help project in the target directory, after the last page and the
// report page of an HTML Help run.
void WriteHhpFile(Core& c);
// The Windows help project beside the RTF file (Windows help 3 and 4).
void WriteHpjFile(Core& c);
