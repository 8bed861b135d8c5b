// What plans have at a frequency, by the rule the band-plan programs follow:
// a range holds both its edges; every band and segment holding the
// frequency is named, the narrowest first; where one ends at the frequency
// and another starts there, the frequency is at their edge: the two stand
// together, the one above first, where the narrower of them would. An assembled band (plan_model.h) is named only where
// one of its entries holds the frequency.
#pragma once

#include <span>
#include <vector>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// Where a frequency stands on a range that holds it: inside, on its lower
// or upper edge, or on an edge it shares with another range of the plan.
enum class EdgePlace { Inside, LowerEdge, UpperEdge, SharedEdge };

// Where a frequency is: a plan's band holding it (or, for an assembled band,
// holding an entry that holds it), with the segments there that hold it and
// the single frequencies equal to it; and where it stands on each.
struct Place {
  const Plan* plan;
  const Band* band;
  std::vector<const Segment*> segments;
  std::vector<const SingleFrequency*> singles;
  EdgePlace bandEdge = EdgePlace::Inside;    // Inside for an assembled band
  std::vector<EdgePlace> segmentEdges = {};  // one per segment
};

// Every place of `plans` holding hz: the plans in their order, and in each
// its places and their segments by the rule above.
std::vector<Place> lookUp(std::span<const Plan> plans, Hertz hz);

}  // namespace tavrimon::plans
