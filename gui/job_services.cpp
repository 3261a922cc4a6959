#include "gui/job_services.h"

#include "gui/jobs.h"
#include "reverse/ipf_to_source.h"
#include "reverse/rtf_to_source.h"

void InstallServiceHooks(JobHooks& hooks) {
  hooks.IpfToSource = [](Core& c) { IpfToSource(c); };
  hooks.ConvertRtfFile = [](Core& c) { ConvertRtfFile(c); };
}
