// The transmit guard at the rig, for --follow and --watch: the signal from
// the rig's mode and passband, or from what the command line sets over them,
// judged against the plans at each reading; and whether the verdict says
// something else than the last one did (another finding, edge, mode or
// width: not a distance that only moved with the dial), and whether a fault
// has just begun.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/follow/rig_events.h"
#include "app/guard/signal_request.h"
#include "app/guard/transmit_verdict.h"

namespace tavrimon {

struct RigGuardSettings {
  SignalRequest request;  // its mode none: the rig's
  std::string licence;    // empty: none asked
};

struct RigGuardJudgement {
  std::optional<TransmitVerdict> verdict;  // none without a mode the guard knows
  bool changed = false;                    // says something else than the last
  bool faultBegun = false;                 // faults now, did not at the last
};

class RigGuard {
 public:
  explicit RigGuard(RigGuardSettings settings) : settings_(std::move(settings)) {}

  RigGuardJudgement judge(const RigReading& reading, std::span<const plans::Plan> plans);
  const RigGuardSettings& settings() const { return settings_; }

 private:
  struct FindingKey {
    FindingKind kind;
    Hertz edgeHz;
    bool lowerEdge;
    bool operator==(const FindingKey&) const = default;
  };
  struct VerdictKey {
    const SignalMode* mode = nullptr;
    Hertz widthHz = 0;
    std::vector<FindingKey> findings;
    bool faulted = false;
    bool operator==(const VerdictKey&) const = default;
  };

  RigGuardSettings settings_;
  std::optional<VerdictKey> last_;  // none before the first reading, or without a signal
  bool judgedOnce_ = false;
};

// The guard's settings from the command line's --mode, --width and
// --licence, or none when none of them is given; a problem is said in
// `problem` (and none returned).
std::optional<RigGuardSettings> rigGuardSettings(std::string_view mode, std::string_view width,
                                                 std::string_view licence, std::string& problem);

}  // namespace tavrimon
