// The run driver: one compile run from the project's state to the finished
// target.
//
// `Generate` loads the sources, runs the heading pass, the link pass and the
// output pass, writes the target's opening and ending, the project files and
// the panel-identifier file, and reports the result.  It owns the run's
// `GeneratorRunState` (generator/run_state.h) and points `Core::Run` at it
// for the length of the run; the target's condition words are in
// `DefineList` for the same time.  Both are undone on every exit, a stopped
// run included.
//
// Every output file of a run is created and closed through the checked
// helpers below: a file that cannot be created or written stops the job with
// code 12, so no result message stands over a missing or short file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/short_string.h"

struct Core;
class tOutputFile;

// What a run sets and leaves behind beside the run state.
struct GeneratorGlobals {
  std::string HeadExtension;  // 5: ".HEAD" or ".HEA", letter case by the settings
  std::string ChmName;        // 255: the compiled HTML Help file, without directory
  // The clock at the start of the run.
  std::uint16_t StartHour = 0;
  std::uint16_t StartMinute = 0;
  std::uint16_t StartSecond = 0;
  std::uint16_t StartHundredth = 0;
  // The heading text the output pass collects: its first 255 characters, and
  // the count of every character added.
  std::string HeadingText;
  std::int32_t HeadingTextCount = 0;
  // A centring command came while a heading was open.
  Byte CenterAfterHeading = 0;
  // Statistics of the report page.
  std::int64_t HtmlBytesTotal = 0;
  std::int32_t HtmlFileCount = 0;
  std::int32_t GraphicsUsedCount = 0;
  std::int32_t InternalLinkCount = 0;
  std::int32_t ExternalLinkCount = 0;
};

// One compile run of the project in force; with `AnalyseOnly` only the two
// indexing passes, after which the job ends (code 1).  Stops end the job
// through the reporter.
void Generate(Core& c);

// The effective target flags from the project's target, when it names one.
// No setting changes: what a target decides of the settings (the colour
// correction of rtftextcc, the contents of "/internal") holds inside
// `Generate` only.
void SetTargetFlags(Core& c);

// The first step of every run: error state, case tables, extensions, fonts,
// word endings, navigation items, frames mode and the HTML prefix.
void InitRun(Core& c);

// `ChmName` from the main source's name.
void ChmFileName(Core& c);

// Creates `file` as `name` ("\" counts as "/").  When it cannot be created:
// the stop message on the errors output and the job ends with code 12.
void CreateOutputChecked(Core& c, tOutputFile& file, const std::string& name);
// Closes `file`, which puts it in place.  When a write, the close or that
// failed: the stop message and the job ends with code 12 (the old file at the
// name stays as it was).  A file that is not open is only checked.
void CloseOutputChecked(Core& c, tOutputFile& file);
// Stops the job (12): the target file `name` could not be created, or could
// not be written, for the system's reason `error` (an errno value).  The
// message names the file's full path and the reason.
[[noreturn]] void StopCreateFailure(Core& c, const std::string& name, int error);
[[noreturn]] void StopWriteFailure(Core& c, const std::string& name, int error);
// Stops the job (12) when a write to `file` has failed so far.
void CheckOutputWritten(Core& c, tOutputFile& file);
