// The processing thread: one thread object per job.
#pragma once

#include <QThread>

#include <cstdint>

#include "gui/jobs.h"

struct Core;

class tBearbeitungsThread : public QThread {
 public:
  tBearbeitungsThread(Core& core, JobHooks& hooks, QObject* parent = nullptr);

  // The job code, set before the thread starts.
  int JOB = 0;
  // True while job 10 runs its inner compile.
  bool NestedRun = false;

  // The thread body: the job, then its end.  A stop inside the job ends it
  // there; the job ends exactly once.
  void EXECUTE();
  // The job-end code, once the thread has finished.
  std::int32_t EndCode() const { return endCode_; }

 protected:
  void run() override { EXECUTE(); }

 private:
  Core& core_;
  JobHooks& hooks_;
  std::int32_t endCode_ = 0;
};
