/*
 * Collects pieces of text in two buffers, one for messages and one for errors, until a CR or
 * WriteLine completes a line, which Put prints. The constructor installs the reporter in the core
 * and the destructor takes it out again, so the core must outlive it. EndJob and the destructor
 * print unfinished lines.
 */
#include "tests/driver/console_reporter.h"

#include "gui/jobs.h"

ConsoleReporter::ConsoleReporter(Core& core, std::FILE* out) : tReporter(core), out_(out) {
  core.Reporter = this;
}

ConsoleReporter::~ConsoleReporter() {
  FlushPending();
  // Another reporter may have been installed since; its registration must stay.
  if (State().Reporter == this) State().Reporter = nullptr;
}

void ConsoleReporter::Put(std::string_view prefix, std::string_view line) {
  std::fwrite(prefix.data(), 1, prefix.size(), out_);
  std::fwrite(line.data(), 1, line.size(), out_);
  std::fputc('\n', out_);
  std::fflush(out_);
}

void ConsoleReporter::FlushPending() {
  if (!pendingMessage_.empty()) Put("", pendingMessage_);
  if (!pendingError_.empty()) Put("error: ", pendingError_);
  pendingMessage_.clear();
  pendingError_.clear();
}

void ConsoleReporter::ProgressStep() { ++State().ProgressCount; }

// With "x" pending, the text "abc\rde" prints "xabc" and keeps "de" for the next call.
void ConsoleReporter::WriteText(std::string_view text, bool toErrors) {
  std::string& pending = toErrors ? pendingError_ : pendingMessage_;
  // The output of the target's compiler ends its lines with CR.
  for (std::size_t cr; (cr = text.find('\r')) != std::string_view::npos; text.remove_prefix(cr + 1)) {
    pending.append(text.substr(0, cr));
    Put(toErrors ? "error: " : "", pending);
    pending.clear();
  }
  pending.append(text);
}

void ConsoleReporter::WriteLine(std::string_view text, bool toErrors) {
  std::string& pending = toErrors ? pendingError_ : pendingMessage_;
  pending.append(text);
  Put(toErrors ? "error: " : "", pending);
  pending.clear();
}

void ConsoleReporter::OpenLogFiles() { CreateLogFiles(State()); }

void ConsoleReporter::NothingToDo() { WriteLine(NothingToDoNotice(State()), false); }

void ConsoleReporter::AddError(const ErrorEntry& entry) { Put("errorlist: ", entry.Display); }

void ConsoleReporter::EndJob(std::int32_t) { FlushPending(); }
