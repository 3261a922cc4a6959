/*
 * Keeps a run's output in memory so that tests can search it. Text gathers in a pending buffer,
 * one for messages and one for errors, until WriteLine ends the line and stores it. The queries
 * join the stored lines with the pending text.
 */
#include "tests/support/recording_reporter.h"

RecordingReporter::~RecordingReporter() {
  // Another reporter installed since then stays in place.
  if (State().Reporter == this) State().Reporter = nullptr;
}

void RecordingReporter::ProgressStep() {
  ++progressSteps;
  ++State().ProgressCount;
}

void RecordingReporter::WriteText(std::string_view text, bool toErrors) {
  (toErrors ? pendingError_ : pendingMessage_).append(text);
}

void RecordingReporter::WriteLine(std::string_view text, bool toErrors) {
  std::string& pending = toErrors ? pendingError_ : pendingMessage_;
  // WriteText "ab" and then WriteLine "c" store the single line "abc".
  pending.append(text);
  (toErrors ? errors : messages).push_back(pending);
  pending.clear();
}

static std::string Join(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& line : lines) all += line + "\n";
  return all;
}

std::string RecordingReporter::AllMessages() const { return Join(messages) + pendingMessage_; }
std::string RecordingReporter::AllErrors() const {
  // An unfinished line gets no line end, so the first errorList entry follows it directly.
  std::string all = Join(errors) + pendingError_;
  for (const auto& e : errorList) all += e.Display + "\n";
  return all;
}
bool RecordingReporter::MessagesContain(std::string_view text) const {
  return AllMessages().find(text) != std::string::npos;
}
bool RecordingReporter::ErrorsContain(std::string_view text) const {
  return AllErrors().find(text) != std::string::npos;
}
std::vector<std::string> RecordingReporter::ErrorTexts() const {
  std::vector<std::string> texts;
  for (const ErrorEntry& e : errorList) texts.push_back(e.Text);
  return texts;
}

std::int32_t RunAsJob(Core& c, const std::function<void()>& body) {
  try {
    // A JobStop thrown here skips JobFinished, and its code becomes the result; other exceptions
    // pass through to the caller.
    body();
    c.Reporter->JobFinished(kJobNormalEnd);
  } catch (const JobStop& stop) {
    return stop.code;
  }
}
