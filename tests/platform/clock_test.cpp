/*
 * Checks that a fixed clock repeats the time it was given, the system clock stays within calendar
 * ranges, and a stopwatch counts from its start or its last restart.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

TEST(Clock, FixedClockTellsItsTime) {
  WallTime t{2024, 2, 29, 23, 59, 58, 4};
  WallClock clock = FixedClock(t);
  EXPECT_EQ(clock(), t);
  EXPECT_EQ(clock(), t);
}

TEST(Clock, SystemClockIsPlausible) {
  WallTime now = SystemClock()();
  EXPECT_GE(now.year, 2024);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.weekday, 6);
}

TEST(Clock, StopwatchMeasuresAndRestarts) {
  Stopwatch watch;
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_GE(watch.ElapsedMilliseconds(), 20);
  EXPECT_GE(watch.ElapsedSeconds(), 0.02);
  watch.Restart();
  // Holds as long as fewer than 20 ms pass after the restart.
  EXPECT_LT(watch.ElapsedMilliseconds(), 20);
}

}  // namespace
