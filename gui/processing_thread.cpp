/*
 * Runs one job in its own thread at the chosen priority and keeps what `ExecuteJob` returns.
 */
#include "gui/processing_thread.h"

#include "platform/thread_priority.h"

tBearbeitungsThread::tBearbeitungsThread(Core& core, JobHooks& hooks, QObject* parent)
    : QThread(parent), core_(core), hooks_(hooks) {}

void tBearbeitungsThread::EXECUTE() {
  platform::SetThisThreadPriorityLevel(PriorityLevel);
  endCode_ = ExecuteJob(core_, JOB, hooks_, Run);
}
