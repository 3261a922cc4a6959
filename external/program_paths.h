// The copy of the program paths that a project load takes, and the rule by
// which the program settings dialog's program fields win over the programs
// a project file names.
//
// Job 2 calls `SnapshotProgramPaths` after a project was read: the project
// writer later writes the programs the project gave from that copy, so that
// a project file gives back what it held, not what the program settings
// hold now.  The dialog's fields come in as a plain record (the window side
// reads them); empty fields, and a dialog that was never shown, change
// nothing.
#pragma once

#include <array>
#include <string>

struct Core;

// The program fields of the program settings dialog: the four compilers and
// the four viewers in the order of `ProgramPathIndex`, and the command
// processor.  An empty field is one the user left empty.
struct ProgramPathEdits {
  std::array<std::string, 8> Programs{};
  std::string CommandProcessor;
};

// `ProgramPathSnapshot` := the program paths in force; then
// `ApplyProgramPathEdits` with `edits`.
void SnapshotProgramPaths(Core& c, const ProgramPathEdits& edits = {});

// Copies every non-empty field of `edits` into its program path (or into
// `CommandProcessor`), cut to 120 characters.
void ApplyProgramPathEdits(Core& c, const ProgramPathEdits& edits);
