#include "external/program_paths.h"

#include "core/core_state.h"

void SnapshotProgramPaths(Core& c, const ProgramPathEdits& edits) {
  c.ProgramPathSnapshot = *c.ProgramPaths;
  ApplyProgramPathEdits(c, edits);
}

void ApplyProgramPathEdits(Core& c, const ProgramPathEdits& edits) {
  for (std::size_t i = 0; i < edits.Programs.size(); ++i)
    if (!edits.Programs[i].empty()) SetCut(c.ProgramPaths->Paths[i], edits.Programs[i], 120);
  if (!edits.CommandProcessor.empty()) SetCut(c.CommandProcessor, edits.CommandProcessor, 120);
}
