#include "app/watch/watch_bands.h"

#include <algorithm>

namespace tavrimon {

std::vector<BandInPlan> bandsInOrder(std::span<const plans::Plan> plans) {
  std::vector<BandInPlan> bands;
  for (const plans::Plan& plan : plans) {
    for (const plans::Band& band : plan.bands) bands.push_back({&plan, &band});
  }
  std::stable_sort(bands.begin(), bands.end(), [](const BandInPlan& a, const BandInPlan& b) {
    return a.band->lowerHz < b.band->lowerHz;
  });
  return bands;
}

BandsAround bandsAround(std::span<const BandInPlan> bands, Hertz hz) {
  BandsAround around;
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const plans::Band& band = *bands[i].band;
    if (!around.holding && plans::holds(band, hz)) around.holding = i;
    if (band.upperHz < hz && (!around.below || band.upperHz > bands[*around.below].band->upperHz)) {
      around.below = i;
    }
    if (band.lowerHz > hz && !around.above) around.above = i;
  }
  return around;
}

}  // namespace tavrimon
