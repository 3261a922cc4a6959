// The wall clock and a stopwatch.
//
// Code that puts the date or time into its output takes a `WallClock` instead
// of asking the system, so that tests can fix the time (`FixedClock`).
// Durations are measured with `Stopwatch`, which follows the monotonic clock
// and is not disturbed when the wall clock is set.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>

namespace platform {

// A local date and time.
struct WallTime {
  int year = 1970;
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int hour = 0;     // 0 to 23
  int minute = 0;   // 0 to 59
  int second = 0;   // 0 to 60 (leap second)
  int weekday = 4;  // 0 Sunday to 6 Saturday

  friend bool operator==(const WallTime&, const WallTime&) = default;
};

using WallClock = std::function<WallTime()>;

// The system's local time now.
inline WallTime LocalTimeNow() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  WallTime result;
  if (::localtime_r(&now, &parts) == nullptr) return result;
  result.year = parts.tm_year + 1900;
  result.month = parts.tm_mon + 1;
  result.day = parts.tm_mday;
  result.hour = parts.tm_hour;
  result.minute = parts.tm_min;
  result.second = parts.tm_sec;
  result.weekday = parts.tm_wday;
  return result;
}

// The clock of a real run.
inline WallClock SystemClock() { return LocalTimeNow; }

// A clock that always tells `time`, for tests.
inline WallClock FixedClock(WallTime time) {
  return [time] { return time; };
}

// Measures the time since its creation or its last `Restart`.
class Stopwatch {
 public:
  Stopwatch() : start_(std::chrono::steady_clock::now()) {}

  void Restart() { start_ = std::chrono::steady_clock::now(); }

  std::chrono::steady_clock::duration Elapsed() const {
    return std::chrono::steady_clock::now() - start_;
  }
  std::int64_t ElapsedMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
  }
  double ElapsedSeconds() const { return std::chrono::duration<double>(Elapsed()).count(); }

 private:
  std::chrono::steady_clock::time_point start_;
};

}  // namespace platform
