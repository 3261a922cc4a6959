// Tables of the output pass.
#pragma once

#include "core/short_string.h"

struct Core;

struct TableRunFields {
  Byte TableOpen = 0;  // a table is being collected
};

// One character of the open table (the reader's `CurChar`).
void ScanTableLine(Core& c);
// The ".TA" dot command: with a title it opens a table, alone it closes it.
void HandleTableCommand(Core& c);
