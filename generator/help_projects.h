// The project files of the help compilers: the HTML Help project (.HHP) and
// the Windows help project (.HPJ).
#pragma once

struct Core;

// The HTML Help project beside the pages of the run.
void WriteHhpFile(Core& c);
// The Windows help project beside the RTF file.
void WriteHpjFile(Core& c);
