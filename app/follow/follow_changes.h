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
  Fault,       // the transmit guard's verdict has just begun to fault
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
  // A place by its indices into the plans, which stay comparable after a
  // reload has freed the plans the last place was found in, and by its
  // words, so that a plan read again that names it otherwise says it again.
  struct PlaceKey {
    std::size_t plan;
    std::size_t band;
    std::vector<std::size_t> segments;
    std::vector<std::size_t> singles;
    std::string words;
    bool operator==(const PlaceKey&) const = default;
  };
  static bool sameSegments(const std::vector<PlaceKey>& a, const std::vector<PlaceKey>& b);
  static std::vector<PlaceKey> keysOf(const std::vector<plans::Place>& places,
                                      std::span<const plans::Plan> plans);

  std::optional<std::vector<PlaceKey>> last_;  // none before the first frequency
};

}  // namespace tavrimon
