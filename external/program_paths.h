// The copy of the program paths that a project load takes.
//
// Job 2 calls `SnapshotProgramPaths` after a project was read: the project
// writer later writes the programs the project gave from that copy, so that
// a project file gives back what it held, not what the program settings
// hold now.  Then the program settings dialog's program fields win over the
// programs the project set (`ApplyProgramPathEdits`, external/program_entries).
#pragma once

#include "external/program_entries.h"

struct Core;

// `ProgramPathSnapshot` := the program paths in force; then
// `ApplyProgramPathEdits` with the dialog's fields `edits` (all empty while
// the dialog was never shown: nothing changes).
void SnapshotProgramPaths(Core& c, const ProgramPathEdits& edits = {});
