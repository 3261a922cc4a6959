// The reporter interface and the bilingual message functions.
//
// The compiler never touches a window.  Everything it tells the user goes
// through the one `tReporter` of the run's state (`Core::Reporter`).  A job ends
// exactly once, through `JobFinished`: it does the reporter's end-of-job work and
// then unwinds the job by throwing `JobStop`, which only the job's runner
// catches.  Nothing of the job runs after it; files are closed by their owners'
// destructors on the way out.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/short_string.h"

struct Core;

// Thrown by `tReporter::JobFinished`; caught only at a job's boundary.
struct JobStop {
  std::int32_t code;
};

// Job-end codes.
enum JobEndCode : std::int32_t {
  kJobNormalEnd = 1,
  kJobMissingInput = 11,
  kJobCannotCreateOutput = 12,
  kJobBadHelpFileName = 21,
  kJobSourceError = 31,
  kJobIndexInconsistent = 33,
  kJobUserBreak = 98,
  kJobNotSupported = 99,
};

// Kinds of `ErrorAtLine`.
enum ErrorKind : Byte {
  kErrorAlways = 0,
  kErrorRepeating = 2,  // not recorded within six lines of the last error
  kWarning = 3,         // ignored under /q and for WordStar 4 sources
};

// One recorded error, as the error list keeps it.
struct ErrorEntry {
  std::string FileName;     // source file of the line
  std::int32_t FileLine = 0;    // line in that file
  std::int32_t JoinedLine = 0;  // line in the joined numbering of all sources
  std::string Text;         // message in the message language
  std::string Display;      // as the error list shows it
};

class tReporter {
 public:
  explicit tReporter(Core& core) : core_(core) {}
  virtual ~tReporter() = default;
  tReporter(const tReporter&) = delete;
  tReporter& operator=(const tReporter&) = delete;

  Core& State() const { return core_; }

  // --- the thirteen operations ---
  virtual void ProgressStep() = 0;
  virtual void ProgressDone() = 0;
  virtual void PassBoundary() {}
  virtual void WriteText(std::string_view text, bool toErrors) = 0;
  virtual void WriteLine(std::string_view text, bool toErrors) = 0;
  // Applies the rules of the error kinds, maps the line back to its source file
  // and hands a recorded error to `AddError`.
  void ErrorAtLine(std::string_view german, std::string_view english, Byte kind);
  virtual void OpenLogFiles() = 0;
  virtual void ShowSuccess() = 0;
  virtual void CloseLogFiles() = 0;
  virtual void NothingToDo() {}
  // Ends the current job: `EndJob(code)`, then unwinds with `JobStop`.
  [[noreturn]] void JobFinished(std::int32_t code);
  [[noreturn]] void FinishJob(std::int32_t ignored);
  virtual void RefreshViews() = 0;

 protected:
  // A recorded error or warning.
  virtual void AddError(const ErrorEntry& entry) = 0;
  // The progress display takes its error colour.
  virtual void ShowErrorColour() = 0;
  // The reporter's end-of-job work (busy indicator, stop button, ...).
  virtual void EndJob(std::int32_t code) = 0;

 private:
  Core& core_;
};

// A reporter that keeps nothing, for runs whose messages nobody reads (the
// windows' readings of a finished run, fuzzing, benchmarks).  The owner makes
// it the run's `Core::Reporter`.
class SilentReporter : public tReporter {
 public:
  using tReporter::tReporter;
  void ProgressStep() override {}
  void ProgressDone() override {}
  void WriteText(std::string_view, bool) override {}
  void WriteLine(std::string_view, bool) override {}
  void OpenLogFiles() override {}
  void ShowSuccess() override {}
  void CloseLogFiles() override {}
  void RefreshViews() override {}

 protected:
  void AddError(const ErrorEntry&) override {}
  void ShowErrorColour() override {}
  void EndJob(std::int32_t) override {}
};

// Error-report state and progress counters.
struct ReporterGlobals {
  tReporter* Reporter = nullptr;
  Byte NoErrorSoFar = 1;
  std::int32_t LastErrorLine = -100;
  Byte ErrorLineOffset = 0;
  Byte Quiet = 0;
  std::uint32_t ProgressCount = 0;
  std::uint32_t ProgressInterval = 1;
  std::uint32_t ProgressTotal = 0;
  Byte ProgressTotalKnown = 0;
  std::string MessageLogName;  // 255
  std::string ErrorLogName;    // 255
};

// The German text when the message language is 1, else the English one.
std::string_view Msg(const Core& c, std::string_view german, std::string_view english);
// `WriteLine` of the text that `Msg` chooses.
void Report(Core& c, std::string_view german, std::string_view english, bool toErrors);

// "a" to "z" changed to "A" to "Z"; every other byte unchanged.
std::string UpperCaseStr(std::string_view text);
// Keyword-table bucket of a word: 170 below three characters, else
// (first mod 16) * 16 + (third mod 16).
inline Byte StringHash8(std::string_view word) {
  if (word.size() < 3) return 0xAA;
  return static_cast<Byte>((Code(word[0]) % 16) * 16 + Code(word[2]) % 16);
}
// Every byte replaced by its entry of `ToggleMarkerTable`.
std::string TranslateString(const Core& c, std::string_view text);
// `MarkerSet` from `MarkerString`.
void BuildMarkerSet(Core& c);
