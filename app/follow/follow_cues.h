// The tunes of the follower's cues. Each sets every setting it relies on, as
// settings carry over between tunes, and plays in the background so that
// following never waits for it: a short high tone for another place in the
// plans, a lower double tone for leaving them, and for the transmit guard's
// fault three quick tones falling, which no other cue uses.
#pragma once

#include <string_view>

#include "app/follow/follow_changes.h"

namespace tavrimon {

inline constexpr std::string_view kNewSegmentCue = "MBMNT120O5L16C";
inline constexpr std::string_view kLeftPlansCue = "MBMNT120O3L16CP16C";
inline constexpr std::string_view kGuardFaultCue = "MBMNT180O4L32GP32EP32C";

constexpr std::string_view cueTune(FollowCue cue) {
  switch (cue) {
    case FollowCue::LeftPlans:
      return kLeftPlansCue;
    case FollowCue::Fault:
      return kGuardFaultCue;
    default:
      return kNewSegmentCue;
  }
}

}  // namespace tavrimon
