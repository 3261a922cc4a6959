/*
 * Copies the paths before the edits overwrite them; the other order would lose the project's
 * values.
 */
#include "external/program_paths.h"

#include "core/core_state.h"

void SnapshotProgramPaths(Core& c, const ProgramPathEdits& edits) {
  c.ProgramPathSnapshot = *c.ProgramPaths;
  ApplyProgramPathEdits(c, edits);
}
