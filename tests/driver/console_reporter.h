// The headless driver's reporter: every message and error line goes to
// standard output, one line each, so that tests can read them.
//
//   a message line          as it is (a CR in a text ends a line too)
//   a line of the errors    "error: " and the line
//   an error-list entry     "errorlist: " and the entry as the list shows it
//
// Lines are the compiler's bytes, unconverted.
#pragma once

#include <cstdio>
#include <string>

#include "core/core_state.h"

class ConsoleReporter : public tReporter {
 public:
  explicit ConsoleReporter(Core& core, std::FILE* out = stdout);
  ~ConsoleReporter() override;

  void ProgressStep() override;
  void ProgressDone() override {}
  void WriteText(std::string_view text, bool toErrors) override;
  void WriteLine(std::string_view text, bool toErrors) override;
  void OpenLogFiles() override;
  void ShowSuccess() override {}
  void CloseLogFiles() override {}
  void NothingToDo() override;
  void RefreshViews() override {}

 protected:
  void AddError(const ErrorEntry& entry) override;
  void ShowErrorColour() override {}
  void EndJob(std::int32_t code) override;

 private:
  void Put(std::string_view prefix, std::string_view line);
  // Lines begun with WriteText and not yet ended.
  void FlushPending();

  std::FILE* out_;
  std::string pendingMessage_;
  std::string pendingError_;
};
