// A reporter for tests: keeps every line, error and job end it is given.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/core_state.h"

class RecordingReporter : public tReporter {
 public:
  explicit RecordingReporter(Core& core) : tReporter(core) { core.Reporter = this; }
  ~RecordingReporter() override;

  // Messages as the main window shows them: WriteText continues the current
  // line, WriteLine ends a message.
  std::vector<std::string> messages;  // messages output
  std::vector<std::string> errors;    // errors output
  std::vector<ErrorEntry> errorList;  // recorded ErrorAtLine entries
  std::vector<std::int32_t> jobEnds;  // codes passed to JobFinished
  int progressSteps = 0;
  int progressDone = 0;
  int successShown = 0;
  int errorColourShown = 0;
  int logOpens = 0;
  int refreshes = 0;
  int nothingToDo = 0;

  void ProgressStep() override;
  void ProgressDone() override { ++progressDone; }
  void WriteText(std::string_view text, bool toErrors) override;
  void WriteLine(std::string_view text, bool toErrors) override;
  void OpenLogFiles() override { ++logOpens; }
  void ShowSuccess() override { ++successShown; }
  void CloseLogFiles() override {}
  void NothingToDo() override { ++nothingToDo; }
  void RefreshViews() override { ++refreshes; }

  // Every message and error line joined by "\n", for substring tests.
  std::string AllMessages() const;
  std::string AllErrors() const;
  bool MessagesContain(std::string_view text) const;
  bool ErrorsContain(std::string_view text) const;
  // The texts of the recorded ErrorAtLine entries, in the message language.
  std::vector<std::string> ErrorTexts() const;

 protected:
  void AddError(const ErrorEntry& entry) override { errorList.push_back(entry); }
  void ShowErrorColour() override { ++errorColourShown; }
  void EndJob(std::int32_t code) override { jobEnds.push_back(code); }

 private:
  std::string pendingMessage_;
  std::string pendingError_;
};

// Runs `body` as a job: a stop inside it ends it with its code; a body that
// returns ends with code 1.  Returns the job-end code.
std::int32_t RunAsJob(Core& c, const std::function<void()>& body);
