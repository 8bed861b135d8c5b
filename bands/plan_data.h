// The six band plans as data, read from the lines their screens print by
// one reader per layout: each plan's title and edition, its bands, their
// segments and single frequencies, and the notes that belong to a band or to
// the whole plan; and what the plans have at a frequency.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// Built once, on first use, from the screens' tables (plan_catalogue.h), with
// the slips of diagram_exceptions.h corrected and a note for each; a plan
// whose screen states no edition says so in its edition.
const std::vector<Plan>& allPlans();

// Where a frequency is: a plan's band holding it, with the segments and single
// frequencies there.
struct Place {
  const Plan* plan;
  const Band* band;
  std::vector<const Segment*> segments;
  std::vector<const SingleFrequency*> singles;
};

// Every plan and band whose range holds hz (normally none or one), with the
// band's segments that contain hz in the plan's order and its single
// frequencies equal to hz.
std::vector<Place> lookUp(Hertz hz);
// The same over `plans` (the built-in ones, plan files, or both).
std::vector<Place> lookUp(std::span<const Plan> plans, Hertz hz);

}  // namespace tavrimon::plans
