#include "gui/job_services.h"

#include "external/program_paths.h"
#include "gui/jobs.h"

void InstallServiceHooks(JobHooks& hooks) {
  // The paths as the load left them; the program settings dialog's fields
  // are the window side's to add.
  hooks.SnapshotProgramPaths = [](Core& c) { SnapshotProgramPaths(c); };
}
