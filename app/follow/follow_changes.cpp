#include "app/follow/follow_changes.h"

#include <algorithm>

namespace tavrimon {

std::vector<FollowChanges::PlaceKey> FollowChanges::keysOf(
    const std::vector<plans::Place>& places) {
  std::vector<PlaceKey> keys;
  keys.reserve(places.size());
  for (const plans::Place& place : places)
    keys.push_back({place.band, place.segments, place.singles});
  return keys;
}

bool FollowChanges::sameSegments(const std::vector<PlaceKey>& a, const std::vector<PlaceKey>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const PlaceKey& x, const PlaceKey& y) {
                      return x.band == y.band && x.segments == y.segments;
                    });
}

FollowChange FollowChanges::next(Hertz hz, std::span<const plans::Plan> plans) {
  FollowChange change;
  change.places = plans::lookUp(plans, hz);
  std::vector<PlaceKey> keys = keysOf(change.places);
  if (last_ && *last_ == keys) return change;
  change.say = true;
  if (last_ && !sameSegments(*last_, keys))
    change.cue = keys.empty() ? FollowCue::LeftPlans : FollowCue::NewSegment;
  last_ = std::move(keys);
  return change;
}

}  // namespace tavrimon
