/*
 * Lays a band out as rows of text and writes frequencies in the forms the scale and the radio
 * display use. The band's segments, single frequencies and top edge become one sorted list, which
 * bandScale walks once from low to high, a row for each item. On the way it slips in the marker
 * row and remembers the last edge written, so that a shared edge appears once.
 */
#include "app/watch/band_scale.h"

#include <algorithm>

#include "bands/frequency_text.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

constexpr std::string_view kFirstTick = "┬─ ";
constexpr std::string_view kTick = "├─ ";
constexpr std::string_view kLastTick = "┴─";
constexpr std::string_view kLine = "│  ";
constexpr std::string_view kSingleTick = "── ";
constexpr std::string_view kMarker = "►  ";

// What stands on the scale at one frequency, in the order rows are drawn
// for the same frequency: segments starting there, single frequencies, the
// band's top edge.
struct ScaleItem {
  Hertz hz;
  // 0 for a segment, 1 for a single frequency, 2 for the top edge; it decides between items at the
  // same hz.
  int order;
  // At most one of the two pointers is set; both null means the band's top edge. They point into
  // the band, which must outlive the items.
  const plans::Segment* segment = nullptr;
  const plans::SingleFrequency* single = nullptr;
};

std::vector<ScaleItem> itemsOf(const plans::Band& band) {
  std::vector<ScaleItem> items;
  for (const plans::Segment& segment : band.segments)
    items.push_back({segment.lowerHz, 0, &segment});
  for (const plans::SingleFrequency& single : band.singles)
    items.push_back({single.hz, 1, nullptr, &single});
  items.push_back({band.upperHz, 2});
  // Stable, so segments that start at the same edge keep the plan's order.
  std::stable_sort(items.begin(), items.end(), [](const ScaleItem& a, const ScaleItem& b) {
    return a.hz != b.hz ? a.hz < b.hz : a.order < b.order;
  });
  return items;
}

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Where a segment ends, when no edge of the scale says it: no other segment
// starts there and it is not the band's top.
std::string upperEdgeNote(const plans::Band& band, const plans::Segment& segment) {
  if (segment.upperHz == band.upperHz) return {};
  // Only a gap or an overlap after the segment needs the note; where another segment starts at
  // this edge, that row already shows it.
  for (const plans::Segment& other : band.segments) {
    if (other.lowerHz == segment.upperHz) return {};
  }
  return "  (to " + scaleFrequency(segment.upperHz) + ")";
}

}  // namespace

std::string scaleFrequency(Hertz hz) {
  if (hz < 1'000'000) return frequencyInUnit(hz, FrequencyUnit::kHz);
  std::string text = std::to_string(hz / 1'000'000) + ".";
  std::string fraction = std::to_string(hz % 1'000'000);
  // The remainder loses its leading zeros: 14070000 leaves "70000", padded to "070000" and trimmed
  // to "070", giving "14.070". Unpadded it would read "14.700".
  fraction.insert(0, 6 - fraction.size(), '0');
  while (fraction.size() > 3 && fraction.back() == '0') fraction.pop_back();
  return text + fraction;
}

std::string radioDigits(Hertz hz) {
  if (hz < 1'000'000) return frequencyInUnit(hz, FrequencyUnit::kHz);
  return radioFrequency(hz);
}

std::string radioFrequency(Hertz hz) {
  if (hz < 1'000'000) return frequencyInUnit(hz, FrequencyUnit::kHz) + " kHz";
  const std::string digits = std::to_string(hz);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A dot goes where the digits left are a multiple of three: "14074000" has eight, so dots
    // precede indexes 2 and 5, giving "14.074.000".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += '.';
    text += digits[i];
  }
  return text;
}

std::string markedFrequency(Hertz hz) {
  return std::string(kMarker) + radioFrequency(hz);
}

BandScale bandScale(const plans::Band& band, std::optional<Hertz> radioHz) {
  const std::vector<ScaleItem> items = itemsOf(band);
  std::size_t edgeWidth = 0;
  for (const ScaleItem& item : items)
    edgeWidth = std::max(edgeWidth, scaleFrequency(item.hz).size());
  const std::string noEdge(edgeWidth, ' ');
  // Guards each later use of *radioHz: without a frequency in this band nothing is marked or lit.
  const bool marked = radioHz && plans::holds(band, *radioHz);

  BandScale scale;
  std::optional<Hertz> lastEdge;
  const auto addMarker = [&] {
    // Taken before the push, so the size is the index the marker row will get.
    scale.markerRow = scale.rows.size();
    scale.rows.push_back({noEdge + " " + markedFrequency(*radioHz), true, true});
  };
  // The band's lower edge gets a row of its own unless a segment starts there. front() is valid
  // because itemsOf always adds the top edge.
  if (items.front().segment == nullptr || items.front().hz != band.lowerHz) {
    scale.rows.push_back(
        {padded(scaleFrequency(band.lowerHz), edgeWidth) + " " + std::string(kFirstTick)});
    lastEdge = band.lowerHz;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ScaleItem& item = items[i];
    const bool topEdge = item.segment == nullptr && item.single == nullptr;
    // The marker goes before the first item above the radio's frequency, so it follows an item at
    // exactly that frequency. At the band's top edge no item need be higher, so the last row
    // forces it in.
    if (marked && !scale.markerRow && (item.hz > *radioHz || topEdge)) addMarker();
    if (item.segment != nullptr) {
      const plans::Segment& segment = *item.segment;
      // A second segment from the same lower edge gets blanks and a plain line instead of the edge
      // again. Single frequencies leave lastEdge alone.
      const bool newEdge = lastEdge != segment.lowerHz;
      const std::string_view tick = !lastEdge ? kFirstTick : newEdge ? kTick : kLine;
      const std::string edge =
          newEdge ? padded(scaleFrequency(segment.lowerHz), edgeWidth) : noEdge;
      const bool lit = marked && plans::holds(segment, *radioHz);
      scale.rows.push_back(
          {edge + " " + std::string(tick) + segment.use + upperEdgeNote(band, segment), lit});
      lastEdge = segment.lowerHz;
    } else if (item.single != nullptr) {
      // A single frequency lights only on an exact match to the hertz, while a segment lights over
      // its range.
      const bool lit = marked && item.single->hz == *radioHz;
      scale.rows.push_back({noEdge + " " + std::string(kLine) + std::string(kSingleTick) +
                                scaleFrequency(item.single->hz) + "  " + item.single->use,
                            lit});
    } else {
      scale.rows.push_back(
          {padded(scaleFrequency(band.upperHz), edgeWidth) + " " + std::string(kLastTick)});
    }
  }
  return scale;
}

}  // namespace tavrimon
