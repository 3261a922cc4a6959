#include "gui/job_services.h"

#include "gui/jobs.h"

void InstallServiceHooks(JobHooks& hooks) { (void)hooks; }
