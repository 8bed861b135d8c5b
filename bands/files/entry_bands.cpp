// Entries grouped into bands by where they lie.
#include "bands/files/entry_bands.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

#include "bands/files/amateur_bands.h"
#include "bands/files/plan_numbers.h"
#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

struct Extent {
  Hertz lowerHz;
  Hertz upperHz;
};

Extent extentOf(const PlanEntry& entry) {
  if (const auto* segment = std::get_if<Segment>(&entry)) {
    return {std::min(segment->lowerHz, segment->upperHz),
            std::max(segment->lowerHz, segment->upperHz)};
  }
  const Hertz hz = std::get<SingleFrequency>(entry).hz;
  return {hz, hz == std::numeric_limits<Hertz>::max() ? hz : hz + 1};
}

bool joins(const Band& band, Extent entry) {
  if (entry.lowerHz <= band.upperHz && entry.upperHz >= band.lowerHz) return true;
  const AmateurBand* amateur = amateurBandHolding(band.lowerHz, band.upperHz);
  return amateur != nullptr && amateur == amateurBandHolding(entry.lowerHz, entry.upperHz);
}

std::string bandName(const Band& band) {
  if (const AmateurBand* amateur = amateurBandHolding(band.lowerHz, band.upperHz))
    return std::string(amateur->name);
  if (band.segments.empty() && band.singles.size() == 1)
    return decimalFromHertz(band.singles.front().hz, kMegahertz) + " MHz";
  return bandNameFromEdges(band.lowerHz, band.upperHz);
}

}  // namespace

std::vector<Band> bandsOfEntries(std::vector<PlanEntry> entries) {
  std::vector<Band> bands;
  for (PlanEntry& entry : entries) {
    const Extent extent = extentOf(entry);
    if (bands.empty() || !joins(bands.back(), extent)) {
      bands.push_back(Band{{}, extent.lowerHz, extent.upperHz, {}, {}, {}});
    }
    Band& band = bands.back();
    band.lowerHz = std::min(band.lowerHz, extent.lowerHz);
    band.upperHz = std::max(band.upperHz, extent.upperHz);
    if (auto* segment = std::get_if<Segment>(&entry)) {
      band.segments.push_back(std::move(*segment));
    } else {
      band.singles.push_back(std::move(std::get<SingleFrequency>(entry)));
    }
  }
  for (Band& band : bands) band.name = bandName(band);
  return bands;
}

void placeSingles(std::vector<Band>& bands, std::vector<SingleFrequency> singles) {
  std::vector<PlanEntry> unplaced;
  for (SingleFrequency& single : singles) {
    const auto holder = std::find_if(bands.begin(), bands.end(), [&](const Band& band) {
      return single.hz >= band.lowerHz && single.hz < band.upperHz;
    });
    if (holder != bands.end()) {
      holder->singles.push_back(std::move(single));
    } else {
      unplaced.emplace_back(std::move(single));
    }
  }
  for (Band& band : bandsOfEntries(std::move(unplaced))) {
    const auto above = std::find_if(bands.begin(), bands.end(), [&](const Band& other) {
      return other.lowerHz > band.lowerHz;
    });
    bands.insert(above, std::move(band));
  }
}

}  // namespace tavrimon::plans
