// Entries grouped into bands by where they lie.
#include "bands/files/entry_bands.h"

#include <algorithm>
#include <numeric>
#include <utility>
#include <variant>
#include <vector>

#include "bands/files/amateur_bands.h"
#include "bands/files/plan_numbers.h"
#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

// Groups a file's entries into bands in one pass, and sorts separately listed frequencies into
// bands that already exist. bandsOfEntries compares an entry's amateur band only with that of the
// entry before it, so the order of its input decides the result. placeSingles looks for a band for
// each frequency, sends those left over through bandsOfEntries, and merges the new bands in
// without changing the order of the old ones.
struct Extent {
  Hertz lowerHz;
  Hertz upperHz;
};

// The edges are put in order so that a reversed segment is still looked up and named by its low
// and high; the segment keeps its own edges.
Extent extentOf(const PlanEntry& entry) {
  if (const auto* segment = std::get_if<Segment>(&entry)) {
    return {std::min(segment->lowerHz, segment->upperHz),
            std::max(segment->lowerHz, segment->upperHz)};
  }
  const Hertz hz = std::get<SingleFrequency>(entry).hz;
  return {hz, hz};
}

const SourceLine& sourceOf(const PlanEntry& entry) {
  if (const auto* segment = std::get_if<Segment>(&entry)) return segment->source;
  return std::get<SingleFrequency>(entry).source;
}

std::string_view useOf(const PlanEntry& entry) {
  if (const auto* segment = std::get_if<Segment>(&entry)) return segment->use;
  return std::get<SingleFrequency>(entry).use;
}

std::string ownBandName(const PlanEntry& entry, Extent extent) {
  const std::string name(trimBlanks(useOf(entry)));
  if (!name.empty()) return name;
  if (extent.lowerHz == extent.upperHz)
    return decimalFromHertz(extent.lowerHz, kMegahertz) + " MHz";
  return bandNameFromEdges(extent.lowerHz, extent.upperHz);
}

}  // namespace

std::vector<Band> bandsOfEntries(std::vector<PlanEntry> entries) {
  std::vector<Band> bands;
  // At most a band an entry: the room is reserved, touched only as bands
  // come, and the bands are never moved as they grow.
  bands.reserve(entries.size());
  const AmateurBand* previous = nullptr;  // the amateur band the last band is
  for (PlanEntry& entry : entries) {
    const Extent extent = extentOf(entry);
    const AmateurBand* amateur = amateurBandHolding(extent.lowerHz, extent.upperHz);
    // Two neighbours outside the amateur bands are both null, yet get a band each. An amateur band
    // met again after something else also starts anew: 7.0-7.1, 9.4-9.9 and 7.1-7.2 MHz make three
    // bands, two of them "40 m".
    if (amateur == nullptr || amateur != previous) {
      Band band{amateur != nullptr ? std::string(amateur->name) : ownBandName(entry, extent),
                extent.lowerHz,
                extent.upperHz,
                {},
                {},
                {},
                sourceOf(entry),
                true};
      bands.push_back(std::move(band));
    }
    previous = amateur;
    // There is a last band even at the first entry: previous starts null, so that entry adds one.
    // The entry is moved from only below, after its name and line were read.
    Band& band = bands.back();
    band.lowerHz = std::min(band.lowerHz, extent.lowerHz);
    band.upperHz = std::max(band.upperHz, extent.upperHz);
    if (auto* segment = std::get_if<Segment>(&entry)) {
      band.segments.push_back(std::move(*segment));
    } else {
      band.singles.push_back(std::move(std::get<SingleFrequency>(entry)));
    }
  }
  return bands;
}

void placeSingles(std::vector<Band>& bands, std::vector<SingleFrequency> singles) {
  std::vector<std::size_t> byLower(bands.size());
  std::iota(byLower.begin(), byLower.end(), std::size_t{0});
  // Indexes are sorted, not the bands, whose order must stay the file's.
  std::stable_sort(byLower.begin(), byLower.end(), [&](std::size_t a, std::size_t b) {
    return bands[a].lowerHz < bands[b].lowerHz;
  });
  std::vector<PlanEntry> unplaced;
  for (SingleFrequency& single : singles) {
    // The band starting nearest below the frequency is the one that can hold it.
    const auto above =
        std::upper_bound(byLower.begin(), byLower.end(), single.hz,
                         [&](Hertz hz, std::size_t i) { return hz < bands[i].lowerHz; });
    // Where above is the first index, every band starts higher and there is none to step back to.
    if (above != byLower.begin() && single.hz <= bands[*(above - 1)].upperHz) {
      bands[*(above - 1)].singles.push_back(std::move(single));
    } else {
      unplaced.emplace_back(std::move(single));
    }
  }
  if (unplaced.empty()) return;
  // Each new band goes before the first band whose lower edge is above its
  // own: the first place where the running highest lower edge passes it.
  std::vector<Hertz> highestLower(bands.size());
  // Bands may be out of order, and the running maximum gives the binary search the rising list it
  // needs: lower edges 7, 3, 14 become 7, 7, 14, so a new band at 10 goes in at index 2.
  for (std::size_t i = 0; i < bands.size(); ++i)
    highestLower[i] = std::max(bands[i].lowerHz, i == 0 ? Hertz{0} : highestLower[i - 1]);
  std::vector<std::pair<std::size_t, Band>> added;
  for (Band& band : bandsOfEntries(std::move(unplaced))) {
    const auto at = std::upper_bound(highestLower.begin(), highestLower.end(), band.lowerHz);
    // The place counts old bands only, so it stays right however many new ones go in.
    added.emplace_back(static_cast<std::size_t>(at - highestLower.begin()), std::move(band));
  }
  std::stable_sort(added.begin(), added.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Band> merged;
  merged.reserve(bands.size() + added.size());
  auto next = added.begin();
  // i runs one past the last old band so that new bands belonging at the end are written too.
  for (std::size_t i = 0; i <= bands.size(); ++i) {
    for (; next != added.end() && next->first == i; ++next)
      merged.push_back(std::move(next->second));
    if (i < bands.size()) merged.push_back(std::move(bands[i]));
  }
  bands = std::move(merged);
}

}  // namespace tavrimon::plans
