// The six built-in plans read from the lines their screens print, one reader
// per layout: the build's plan-data writer (write_plan_data.cpp) turns them
// into the constant data the program holds (plan_data.h).
#pragma once

#include <vector>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// The plans in the catalogue's order (plan_catalogue.h), with the slips of
// diagram_exceptions.h corrected and a note for each, their text in UTF-8; a
// plan whose screen states no edition says so in its edition. Throws
// std::logic_error, or the readers' PlanReadError, where a screen cannot be
// read or a listed slip is not found.
std::vector<Plan> readScreenPlans();

}  // namespace tavrimon::plans
