// The checks every plan file gets, whatever its format, over the plan its
// reader made: each band and segment in order and inside what holds it, no
// two bands overlapping, nothing given twice; a stretch of a band that no
// segment covers is a warning. Ranges are [lower, upper): neighbours that
// share an edge are fine. (Unknown keys and entries that do not parse are
// each reader's own.)
#pragma once

#include <vector>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

// The findings, in the plan's order, each at the line of the entry it is about.
std::vector<PlanMessage> checkPlan(const Plan& plan);

}  // namespace tavrimon::plans
