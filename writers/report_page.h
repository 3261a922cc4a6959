// The project report page of an HTML run.
//
// At the end of every run of the two HTML targets one page beside the target
// directory links to the generated files and tells the author what the run
// produced: statistics, the state of the graphics files, the counter
// overrides and the external links used.  Its texts are German or English by
// the language setting.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

struct Core;

struct ReportPageGlobals {
  // The clock the page takes its date from; the system's local time when
  // empty.  Tests fix it.
  platform::WallClock ReportClock;
  // The monotonic clock of the run's duration; `steady_clock` when empty.
  std::function<std::chrono::steady_clock::time_point()> MonotonicClock;
  // The monotonic moment the run began, taken with the start time of day.
  // Without it the duration is the time of day now minus the start time.
  std::optional<std::chrono::steady_clock::time_point> RunStartMonotonic;
};

// Takes the monotonic start of the run; the run driver calls it where it
// sets `StartHour` and the other start fields.
void MarkRunStart(Core& c);

// The run's duration so far in hundredths of a second.
std::int64_t RunDurationHundredths(Core& c);

// Writes the whole report page into `OutFile` and closes it.
void WriteProjectReport(Core& c);

// The text of the language setting into `OutFile`: German (kept in code
// page 850) converted for an ISO 8859-1 source, English as it stands, both
// through the HTML character writer.
void WriteLangText(Core& c, std::string_view german, std::string_view english);

// The number in decimal, with a leading "0" below 10.
std::string TwoDigits(int number);

// The graphics section of the page into `OutFile`.
void WriteGraphicsReport(Core& c);
