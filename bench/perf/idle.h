// Idle cost: what the program spends at the menu after its tone, or inside
// a page, while no key comes.
#pragma once

#include <cmath>
#include <vector>

#include "bench/perf/figures.h"
#include "console/screen/text_screen.h"

namespace tavrimon::perf {

struct Idle {
  double cpuMs = std::nan("");
  double voluntary = std::nan("");
  double involuntary = std::nan("");
  double bytes = std::nan("");
};

// Idle for `period` at the menu after its tone, or inside the 70 MHz page.
Idle idleRun(bool inPage, const std::vector<TextScreen>& screens, Clock::duration period);

}  // namespace tavrimon::perf
