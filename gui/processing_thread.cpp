#include "gui/processing_thread.h"

tBearbeitungsThread::tBearbeitungsThread(Core& core, JobHooks& hooks, QObject* parent)
    : QThread(parent), core_(core), hooks_(hooks) {}

void tBearbeitungsThread::EXECUTE() { endCode_ = ExecuteJob(core_, JOB, hooks_, Run); }
