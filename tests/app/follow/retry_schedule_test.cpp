/*
 * Checks the retry back-off: waits double from 250 ms to 4 s, stop at 5 s instead of 8 s, and
 * restart at 250 ms after reset().
 */
#include "app/follow/retry_schedule.h"

#include <gtest/gtest.h>

namespace tavrimon {
namespace {

using std::chrono::milliseconds;

TEST(RetryScheduleTest, WaitsGrowToFiveSecondsAndStartAgainAfterASuccess) {
  RetrySchedule schedule;
  for (const int expected : {250, 500, 1000, 2000, 4000, 5000, 5000, 5000}) {
    EXPECT_EQ(schedule.nextWait(), milliseconds(expected));
  }
  schedule.reset();
  EXPECT_EQ(schedule.nextWait(), milliseconds(250));
  EXPECT_EQ(schedule.nextWait(), milliseconds(500));
}

}  // namespace
}  // namespace tavrimon
