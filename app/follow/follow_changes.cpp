/*
 * Turns what the plans hold at each frequency into keys, and reports a change only when they
 * differ from the keys kept last. A second, narrower comparison, without single frequencies and
 * words, chooses the cue.
 */
#include "app/follow/follow_changes.h"

#include <algorithm>

namespace tavrimon {

std::vector<FollowChanges::PlaceKey> FollowChanges::keysOf(const std::vector<plans::Place>& places,
                                                           std::span<const plans::Plan> plans) {
  std::vector<PlaceKey> keys;
  keys.reserve(places.size());
  for (const plans::Place& place : places) {
    const plans::Band* bands = place.plan->bands.data();
    // The indices are pointer differences, so every place must point into the very plans passed
    // here.
    PlaceKey key{static_cast<std::size_t>(place.plan - plans.data()),
                 static_cast<std::size_t>(place.band - bands),
                 {},
                 {},
                 place.plan->title + '\n' + place.plan->edition + '\n' + place.band->name};
    for (const plans::Segment* segment : place.segments) {
      key.segments.push_back(static_cast<std::size_t>(segment - place.band->segments.data()));
      key.words += '\n' + segment->use;
    }
    for (const plans::SingleFrequency* single : place.singles) {
      key.singles.push_back(static_cast<std::size_t>(single - place.band->singles.data()));
      key.words += '\n' + single->use;
    }
    keys.push_back(std::move(key));
  }
  return keys;
}

bool FollowChanges::sameSegments(const std::vector<PlaceKey>& a, const std::vector<PlaceKey>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const PlaceKey& x, const PlaceKey& y) {
                      return x.plan == y.plan && x.band == y.band && x.segments == y.segments;
                    });
}

FollowChange FollowChanges::next(Hertz hz, std::span<const plans::Plan> plans) {
  FollowChange change;
  change.places = plans::lookUp(plans, hz);
  std::vector<PlaceKey> keys = keysOf(change.places, plans);
  // A first frequency outside the plans has empty keys, but last_ is still unset, so it is said
  // too.
  if (last_ && *last_ == keys) return change;
  change.say = true;
  // The first line has nothing to compare with and sounds no cue; nor does a reloaded plan whose
  // words alone differ.
  if (last_ && !sameSegments(*last_, keys))
    change.cue = keys.empty() ? FollowCue::LeftPlans : FollowCue::NewSegment;
  last_ = std::move(keys);
  return change;
}

}  // namespace tavrimon
