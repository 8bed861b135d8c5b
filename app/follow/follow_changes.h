// Decides, for each frequency the radio reports, whether the follower says
// anything: a line when the plan, band, segments or single frequencies
// holding it differ from the last ones said, and which cue sounds with it.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "bands/plan_data.h"

namespace tavrimon {

enum class FollowCue {
  None,        // the first line, or a move onto or off a single frequency
  NewSegment,  // into another band or segment of the plans
  LeftPlans,   // out of every band of the plans
};

struct FollowChange {
  bool say = false;
  FollowCue cue = FollowCue::None;
  std::vector<plans::Place> places;  // what the plans have at the frequency
};

class FollowChanges {
 public:
  // The change `hz` makes in `plans` after the frequencies seen before it.
  FollowChange next(Hertz hz, std::span<const plans::Plan> plans);

 private:
  struct PlaceKey {
    const plans::Band* band;
    std::vector<const plans::Segment*> segments;
    std::vector<const plans::SingleFrequency*> singles;
    bool operator==(const PlaceKey&) const = default;
  };
  static bool sameSegments(const std::vector<PlaceKey>& a, const std::vector<PlaceKey>& b);
  static std::vector<PlaceKey> keysOf(const std::vector<plans::Place>& places);

  std::optional<std::vector<PlaceKey>> last_;  // none before the first frequency
};

}  // namespace tavrimon
