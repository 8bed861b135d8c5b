// A frequency looked up in plans, edges included, narrowest first.
#include "bands/plan_lookup.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace tavrimon::plans {

namespace {

struct Range {
  Hertz lowerHz;
  Hertz upperHz;
};

// Where, among `ranges` holding hz, one ends at hz and another starts there:
// the width of the narrowest of those with an edge at hz; none elsewhere.
std::optional<Hertz> sharedEdgeWidth(const std::vector<Range>& ranges, Hertz hz) {
  bool ends = false;
  bool starts = false;
  std::optional<Hertz> narrowest;
  for (const Range& range : ranges) {
    if (range.lowerHz == range.upperHz || (range.lowerHz != hz && range.upperHz != hz)) continue;
    ends = ends || range.upperHz == hz;
    starts = starts || range.lowerHz == hz;
    narrowest =
        std::min(narrowest.value_or(range.upperHz - range.lowerHz), range.upperHz - range.lowerHz);
  }
  if (!ends || !starts) return std::nullopt;
  return narrowest;
}

bool onEdge(Range range, Hertz hz) {
  return range.lowerHz != range.upperHz && (hz == range.lowerHz || hz == range.upperHz);
}

EdgePlace edgePlace(Range range, Hertz hz, std::optional<Hertz> shared) {
  if (!onEdge(range, hz)) return EdgePlace::Inside;
  if (shared) return EdgePlace::SharedEdge;
  return hz == range.lowerHz ? EdgePlace::LowerEdge : EdgePlace::UpperEdge;
}

// The order of ranges holding hz: the narrowest first, where the two sides
// of a shared edge stand together, as wide as the narrower of them, the one
// above before the one below.
struct Rank {
  Hertz width;
  bool below;
  Hertz ownWidth;
  bool operator<(const Rank& other) const {
    return std::tie(width, below, ownWidth) < std::tie(other.width, other.below, other.ownWidth);
  }
};

Rank rankOf(Range range, Hertz hz, std::optional<Hertz> shared) {
  const Hertz width = range.upperHz - range.lowerHz;
  if (!shared || !onEdge(range, hz)) return {width, false, width};
  return {*shared, range.upperHz == hz, width};
}

// The places of one plan holding hz, before they are put in order.
std::vector<Place> placesIn(const Plan& plan, Hertz hz, std::vector<Range>& held) {
  std::vector<Place> places;
  for (const Band& band : plan.bands) {
    if (!holds(band, hz)) continue;
    Place place{&plan, &band, {}, {}};
    for (const Segment& segment : band.segments) {
      if (!holds(segment, hz)) continue;
      place.segments.push_back(&segment);
      held.push_back({segment.lowerHz, segment.upperHz});
    }
    for (const SingleFrequency& single : band.singles) {
      if (single.hz == hz) place.singles.push_back(&single);
    }
    if (band.assembled && place.segments.empty() && place.singles.empty()) continue;
    if (!band.assembled) held.push_back({band.lowerHz, band.upperHz});
    places.push_back(std::move(place));
  }
  return places;
}

// Puts the place's segments in order and says where hz stands on each.
Rank orderSegments(Place& place, Hertz hz, std::optional<Hertz> shared) {
  std::vector<std::pair<Rank, const Segment*>> ranked;
  for (const Segment* segment : place.segments)
    ranked.emplace_back(rankOf({segment->lowerHz, segment->upperHz}, hz, shared), segment);
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  place.segments.clear();
  for (const auto& [rank, segment] : ranked) {
    place.segments.push_back(segment);
    place.segmentEdges.push_back(edgePlace({segment->lowerHz, segment->upperHz}, hz, shared));
  }
  const Band& band = *place.band;
  if (!band.assembled) {
    place.bandEdge = edgePlace({band.lowerHz, band.upperHz}, hz, shared);
    return rankOf({band.lowerHz, band.upperHz}, hz, shared);
  }
  // An assembled band stands where its first entry does; a single frequency
  // is the narrowest entry of all.
  if (!place.singles.empty() || ranked.empty()) return Rank{0, false, 0};
  return ranked.front().first;
}

}  // namespace

std::vector<Place> lookUp(std::span<const Plan> plans, Hertz hz) {
  std::vector<Place> answers;
  for (const Plan& plan : plans) {
    std::vector<Range> held;
    std::vector<Place> places = placesIn(plan, hz, held);
    const std::optional<Hertz> shared = sharedEdgeWidth(held, hz);
    std::vector<std::pair<Rank, std::size_t>> ranked;
    for (std::size_t i = 0; i < places.size(); ++i)
      ranked.emplace_back(orderSegments(places[i], hz, shared), i);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [rank, i] : ranked) answers.push_back(std::move(places[i]));
  }
  return answers;
}

}  // namespace tavrimon::plans
