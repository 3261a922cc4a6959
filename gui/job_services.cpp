#include "gui/job_services.h"

#include "external/program_paths.h"
#include "gui/jobs.h"

void InstallServiceHooks(JobHooks& hooks) {
  // The program settings dialog, once it is there, adds its program fields
  // on the window side.
  hooks.SnapshotProgramPaths = [](Core& c) { SnapshotProgramPaths(c); };
}
