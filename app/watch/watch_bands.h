// The bands of every plan in one list, lowest first, and where a frequency
// stands among them: the bands holding it, by the plans' look-up, or the
// nearest below and above.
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
  // Every band holding the frequency, as the look-up names them in each
  // plan; the plan with the narrowest of them first. The first is the
  // radio's band.
  std::vector<std::size_t> holding;
  std::optional<std::size_t> below;  // else the nearest band wholly below it
  std::optional<std::size_t> above;  // and the nearest wholly above it
};

// Where hz stands among `bands`, the bands of `plans` in bandsInOrder's order.
BandsAround bandsAround(std::span<const plans::Plan> plans, std::span<const BandInPlan> bands,
                        Hertz hz);

}  // namespace tavrimon
