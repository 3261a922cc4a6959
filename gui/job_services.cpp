#include "gui/job_services.h"

#include "external/upload_batch.h"
#include "gui/jobs.h"

void InstallServiceHooks(JobHooks& hooks) {
  hooks.WriteUploadBatch = [](Core& c, const std::string& compareDir, const std::string& htmlDir, Byte ftpMode) {
    WriteUploadBatch(c, compareDir, htmlDir, ftpMode);
  };
}
