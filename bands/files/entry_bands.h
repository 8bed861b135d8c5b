// The bands of a plan file whose entries carry none (gqrx, SDR#, AetherSDR):
// its ranges and single frequencies, in the file's order, grouped into bands.
#pragma once

#include <variant>
#include <vector>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// A range of a file (its segment) or an entry whose two edges are equal.
using PlanEntry = std::variant<Segment, SingleFrequency>;

// Consecutive entries that lie in one amateur band make one band named after
// it ("20 m"), from their lowest edge to their highest; every other entry is
// a band of its own, with its edges and named by its use (by its edges where
// it has none), so that no band reaches past what an entry holds. Every band
// is assembled (plan_model.h) and gives its first entry's line. The file's
// order is kept, so the plan's checks still see entries out of order.
std::vector<Band> bandsOfEntries(std::vector<PlanEntry> entries);

// Single frequencies listed apart from the ranges (AetherSDR's spots), each
// put in the band that holds it (edges included; of bands that overlap, the
// one starting nearest below it); those no band holds are made bands as
// above, each placed before the first band whose lower edge is above its.
void placeSingles(std::vector<Band>& bands, std::vector<SingleFrequency> singles);

}  // namespace tavrimon::plans
