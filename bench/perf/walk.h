// A walk: start, every page of every band, more visits of one page, Q; each
// response timed and its bytes kept.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "bench/perf/model.h"

namespace tavrimon::perf {

struct StepResult {
  double responseMs = std::nan("");
  double lastByteMs = std::nan("");
  std::string bytes;
};

struct Walk {
  double startMs = std::nan("");
  std::string firstMenuBytes;
  std::vector<StepResult> steps;
  double peakMiB = std::nan("");
  double quitMs = std::nan("");
};
Walk walkRun(const std::vector<Press>& script, const std::vector<TextScreen>& screens);

}  // namespace tavrimon::perf
