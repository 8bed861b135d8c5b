#include "app/watch/watch_bands.h"

#include <algorithm>
#include <map>

#include "bands/plan_lookup.h"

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

BandsAround bandsAround(std::span<const plans::Plan> plans, std::span<const BandInPlan> bands,
                        Hertz hz) {
  BandsAround around;
  std::vector<plans::Place> places = plans::lookUp(plans, hz);
  // The look-up names each plan's bands in its order (the narrowest first,
  // the one above first at a shared edge); the plans go by their narrowest
  // band holding hz, so that the radio's band is the narrowest of all.
  std::map<const plans::Plan*, Hertz> narrowest;
  for (const plans::Place& place : places) {
    const Hertz width = place.band->upperHz - place.band->lowerHz;
    const auto [at, fresh] = narrowest.try_emplace(place.plan, width);
    if (!fresh) at->second = std::min(at->second, width);
  }
  std::stable_sort(places.begin(), places.end(),
                   [&narrowest](const plans::Place& a, const plans::Place& b) {
                     return narrowest[a.plan] < narrowest[b.plan];
                   });
  for (const plans::Place& place : places) {
    const auto at = std::find_if(bands.begin(), bands.end(),
                                 [&place](const BandInPlan& b) { return b.band == place.band; });
    if (at != bands.end()) around.holding.push_back(static_cast<std::size_t>(at - bands.begin()));
  }
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const plans::Band& band = *bands[i].band;
    if (band.upperHz < hz && (!around.below || band.upperHz > bands[*around.below].band->upperHz)) {
      around.below = i;
    }
    if (band.lowerHz > hz && !around.above) around.above = i;
  }
  return around;
}

}  // namespace tavrimon
