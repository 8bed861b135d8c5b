// The checks every plan file gets, whatever its format, over the plan its
// reader made: each edge pair the right way round and each segment and
// single frequency inside its band (errors); and what the band-plan programs
// take without a word, as notes (plan_file.h): entries out of order, an
// entry given twice, a stretch of a band that no segment covers. Ranges hold
// both edges; bands may overlap, as the programs' files have them do.
// (Unknown keys, and entries a program would drop, are each reader's own.)
#pragma once

#include <vector>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

// The findings by line, each at the line of the entry it is about.
std::vector<PlanMessage> checkPlan(const Plan& plan);

}  // namespace tavrimon::plans
