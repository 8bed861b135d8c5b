// The checks every plan file gets, whatever its format, over the plan its
// reader made: each edge pair the right way round, each segment and single
// frequency inside its band, no two bands overlapping, nothing given twice
// (errors); entries out of order, and a stretch of a band that no segment
// covers (warnings: the ranges still say what they hold). Ranges are [lower, upper): neighbours
// that share an edge are fine. (Unknown keys and entries that do not parse are each reader's own.)
#pragma once

#include <vector>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

// The findings by line, each at the line of the entry it is about.
std::vector<PlanMessage> checkPlan(const Plan& plan);

}  // namespace tavrimon::plans
