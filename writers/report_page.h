// The project report page of an HTML run.
#pragma once

struct Core;

// Writes the whole report page into `OutFile` and closes it.
void WriteProjectReport(Core& c);
