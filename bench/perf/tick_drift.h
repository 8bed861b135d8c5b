// Tick drift: the silent sink driven directly, every tick stamped, and the
// same schedule kept by a plain sleep_until loop as the control.
#pragma once

#include <cmath>
#include <cstddef>

namespace tavrimon::perf {

struct Drift {
  double endMs = std::nan("");      // tick n's time from tick 0, less tickOffset(n)
  double largestMs = std::nan("");  // the largest such difference of any tick, either way
  double p999Ms = std::nan("");     // 99.9 % of ticks are no later than this
  double lateTicks = std::nan("");  // ticks later than one tick
};

Drift driftRun(std::size_t ticks);
// The same schedule kept by a plain sleep_until loop, as the control: what
// this machine's timer wake-ups give without any of the program's code.
Drift plainSleepRun(std::size_t ticks);

}  // namespace tavrimon::perf
