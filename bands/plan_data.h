// The six band plans as data: each plan's title and edition, its bands, their
// segments and single frequencies, and the notes that belong to a band or to
// the whole plan; and what the plans have at a frequency. The build reads
// them from the lines their screens print (screen_plans.h) and writes them
// as constant data (built_in_plan_data.h), so they cannot drift apart.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "bands/plan_lookup.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

// Made once, on first use, from the constant data, in the catalogue's order
// (plan_catalogue.h): as read from the screens' tables, with the slips of
// diagram_exceptions.h corrected and a note for each; a plan whose screen
// states no edition says so in its edition.
const std::vector<Plan>& allPlans();

}  // namespace tavrimon::plans
