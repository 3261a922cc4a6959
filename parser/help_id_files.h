// The panel-identifier file and the help table that a run writes for
// programmers.
#pragma once

#include <string_view>

struct Core;

// At the end of every compile run, after the target's output file is
// closed: closes the panel-identifier file and writes the help table.
void FinishHelpIdFiles(Core& c);
// ".RC" in the output pass: records one help-table entry; `argument` is the
// text after the code and one optional blank.
void HandleHelpTableCommand(Core& c, std::string_view argument);
// ".ID" in the output pass (IPF, the RTF targets, HTML Help): writes one
// constant of the panel-identifier file.
void WritePanelIdEntry(Core& c, std::string_view argument);
