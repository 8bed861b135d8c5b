// The bands of a plan file whose entries carry none (gqrx, SDR#, AetherSDR):
// its ranges and single frequencies, in the file's order, grouped into bands.
#pragma once

#include <variant>
#include <vector>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// A range of a file (its segment) or an entry whose two edges are equal.
using PlanEntry = std::variant<Segment, SingleFrequency>;

// An entry joins the band before it when it overlaps or touches that band, or
// when both lie in one amateur band; otherwise it starts a band. A band runs
// from its lowest edge to its highest (one hertz past a single frequency at
// its top, so that the band holds it) and is named after the amateur band it
// lies in ("20 m"), else by its edges ("5.9-6.2 MHz"). The file's order is
// kept, so the plan's checks still see entries out of order.
std::vector<Band> bandsOfEntries(std::vector<PlanEntry> entries);

// Single frequencies listed apart from the ranges (AetherSDR's spots), each
// put in the band that holds it (of bands that overlap, the one starting
// nearest below it); those no band holds are grouped into bands of their own
// as above, each placed before the first band whose lower edge is above its.
void placeSingles(std::vector<Band>& bands, std::vector<SingleFrequency> singles);

}  // namespace tavrimon::plans
