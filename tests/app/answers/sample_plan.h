// Small plans built by hand, for the text and JSON forms before and apart
// from the real plans. The sample plan: one band with overlapping segments,
// single frequencies inside and outside them, a note with a heading and one
// without. The other sample plan: a band inside the first one's, so that a
// frequency can be in both plans at once.
#pragma once

#include "bands/plan_data.h"

namespace tavrimon::testing {

inline plans::Plan samplePlan() {
  plans::Plan plan{};
  plan.id = "144";
  plan.menuLetter = 'D';
  plan.title = "IARU Region 1 2 m plan";
  plan.edition = "as adopted at the Sample Conference";
  plans::Band band{};
  band.name = "2 m";
  band.lowerHz = 144'000'000;
  band.upperHz = 146'000'000;
  band.segments = {
      {144'000'000, 144'150'000, "CW", {"sample", 0}},
      {144'000'000, 146'000'000, "All modes, ±5 kHz", {"sample", 1}},
      {144'050'000, 144'060'000, "CW centre", {"sample", 2}},
  };
  band.singles = {
      {144'050'000, "CW calling", {"sample", 3}},
      {145'500'000, "FM calling", {"sample", 4}},
  };
  band.notes = {0, 1};
  plan.bands.push_back(band);
  plan.notes = {
      {"N1 Beacons", {"Beacons keep to their", "segment.", "1) One item", "2) Another"}},
      {"", {"An unnamed note."}},
  };
  plan.planNotes = {1};
  return plan;
}

inline plans::Plan otherSamplePlan() {
  plans::Plan plan{};
  plan.id = "2m-low";
  plan.menuLetter = 'X';
  plan.title = "Sample society's 2 m plan";
  plans::Band band{};
  band.name = "2 m low";
  band.lowerHz = 144'000'000;
  band.upperHz = 144'500'000;
  band.segments = {{144'025'000, 144'100'000, "Telegraphy", {"other", 0}}};
  plan.bands.push_back(band);
  return plan;
}

}  // namespace tavrimon::testing
