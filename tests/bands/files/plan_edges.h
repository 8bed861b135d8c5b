// A plan's segments' edges and single frequencies, sorted: what a writer and
// its reader must give back whatever the order and the bands they land in.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "bands/plan_model.h"

namespace tavrimon::plans {

struct PlanEdges {
  std::vector<std::pair<Hertz, Hertz>> segments;
  std::vector<Hertz> singles;
  bool operator==(const PlanEdges&) const = default;
};

inline PlanEdges edgesOf(const Plan& plan) {
  PlanEdges edges;
  for (const Band& band : plan.bands) {
    for (const Segment& segment : band.segments)
      edges.segments.emplace_back(segment.lowerHz, segment.upperHz);
    for (const SingleFrequency& single : band.singles) edges.singles.push_back(single.hz);
  }
  std::sort(edges.segments.begin(), edges.segments.end());
  std::sort(edges.singles.begin(), edges.singles.end());
  return edges;
}

}  // namespace tavrimon::plans
