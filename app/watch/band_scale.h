// A band as a scale, in the look of the 50 to 432 MHz pages: every segment
// in order with its lower edge and a tick on the left and its use beside it,
// the single frequencies at their place, the band's top edge last; and a
// marker row at the radio's frequency. Pure: rows of code-page-437 text.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bands/plan_data.h"

namespace tavrimon {

struct ScaleRow {
  std::string text;     // code page 437, from the scale's left edge
  bool lit = false;     // a segment or single frequency holding the radio's frequency
  bool marker = false;  // the radio's frequency itself
};

struct BandScale {
  std::vector<ScaleRow> rows;
  std::optional<std::size_t> markerRow;
};

// The scale of `band`, with the marker when `radioHz` is in it.
BandScale bandScale(const plans::Band& band, std::optional<Hertz> radioHz);

// `hz` in MHz as the scale writes an edge: at least three decimals, more
// where it needs them ("14.070", "145.1875"); below 1 MHz in kHz ("472").
std::string scaleFrequency(Hertz hz);
// `hz` as a radio shows it, dots between the groups of three: "14.074.000";
// below 1 MHz in kHz: "475.5 kHz".
std::string radioFrequency(Hertz hz);
// The same without a unit, for the block digits: "14.074.000", "475.5".
std::string radioDigits(Hertz hz);
// The marker and the frequency after it, as the marker row writes them (code page 437).
std::string markedFrequency(Hertz hz);

}  // namespace tavrimon
