#include "app/follow/follow_changes.h"

namespace tavrimon {

std::vector<FollowChanges::PlaceKey> FollowChanges::keysOf(
    const std::vector<plans::Place>& places) {
  std::vector<PlaceKey> keys;
  keys.reserve(places.size());
  for (const plans::Place& place : places) keys.push_back({place.band, place.segments});
  return keys;
}

FollowChange FollowChanges::next(plans::Hertz hz) {
  return next(hz, plans::allPlans());
}

FollowChange FollowChanges::next(plans::Hertz hz, std::span<const plans::Plan> plans) {
  FollowChange change;
  change.places = plans::lookUp(plans, hz);
  std::vector<PlaceKey> keys = keysOf(change.places);
  if (last_ && *last_ == keys) return change;
  const bool first = !last_;
  change.say = true;
  if (!first) change.cue = keys.empty() ? FollowCue::LeftPlans : FollowCue::NewSegment;
  last_ = std::move(keys);
  return change;
}

}  // namespace tavrimon
