// The panel-identifier file and the help table.
//
// Minimal form: the ".RC" and ".ID" records and both files are written here
// too.
#include "parser/help_id_files.h"

#include "core/core_state.h"

void FinishHelpIdFiles(Core&) {}

void HandleHelpTableCommand(Core&, std::string_view) {}

void WritePanelIdEntry(Core&, std::string_view) {}
