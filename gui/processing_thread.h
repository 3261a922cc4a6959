// The processing thread: one thread object per job, never reused.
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
  // The priority level of the program settings (0 idle to 5 highest, 3
  // normal), set before the thread starts; the thread takes it first.
  int PriorityLevel = 3;
  // The run state of the job (its `NestedRun` is true while job 10 runs its
  // inner compile); the parameters are set before the thread starts.
  JobRunState Run;

  // The thread body: the job, then its end.  A stop inside the job ends it
  // there; the job ends exactly once.
  void EXECUTE();
  // The code of the stop that ended the job in this thread, once it has
  // finished.
  std::int32_t EndCode() const { return endCode_; }

 protected:
  void run() override { EXECUTE(); }

 private:
  Core& core_;
  JobHooks& hooks_;
  std::int32_t endCode_ = 0;
};
