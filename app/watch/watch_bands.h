// The bands of every plan in one list, lowest first, and where a frequency
// stands among them: the band holding it, or the nearest below and above.
// The live band view moves through this list with its keys.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "bands/plan_data.h"

namespace tavrimon {

struct BandInPlan {
  const plans::Plan* plan;
  const plans::Band* band;
};

// Every band of `plans`, by lower edge.
std::vector<BandInPlan> bandsInOrder(std::span<const plans::Plan> plans);

struct BandsAround {
  std::optional<std::size_t> holding;  // the band whose range holds the frequency
  std::optional<std::size_t> below;    // else the nearest band wholly below it
  std::optional<std::size_t> above;    // and the nearest wholly above it
};

BandsAround bandsAround(std::span<const BandInPlan> bands, Hertz hz);

}  // namespace tavrimon
