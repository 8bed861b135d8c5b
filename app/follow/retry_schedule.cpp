/*
 * Hands out the current wait and doubles the stored one: 4000 ms is followed by 5000, not 8000.
 */
#include "app/follow/retry_schedule.h"

#include <algorithm>

namespace tavrimon {

std::chrono::milliseconds RetrySchedule::nextWait() {
  const std::chrono::milliseconds wait = next_;
  next_ = std::min(next_ * 2, kLongestWait);
  return wait;
}

}  // namespace tavrimon
