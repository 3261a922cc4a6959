// A fresh compiler state for one test: the core with its start values and a
// reporter that records what it is given; `TestRun` adds a run state of the
// output generator that `c.Run` points at.
#pragma once

#include <string>

#include "core/core_state.h"
#include "core/startup.h"
#include "generator/run_state.h"
#include "tests/support/recording_reporter.h"

struct TestCore {
  Core c;
  RecordingReporter rep{c};

  TestCore() { InitCoreUnit(c); }
  TestCore(const TestCore&) = delete;
  TestCore& operator=(const TestCore&) = delete;
};

struct TestRun : TestCore {
  GeneratorRunState g;

  TestRun() { c.Run = &g; }
};

// The bytes that `write` puts into the output file, which starts anew in
// memory.
template <class Write>
std::string WrittenBy(Core& c, Write&& write) {
  c.OutFile.CreateInMemory();
  write();
  return c.OutFile.Contents();
}
