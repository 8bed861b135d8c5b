/*
 * Turns the segments and frequencies read from a plan into bands, and holds lookups and checks for
 * notes and colours. Loose entries go through addEntries in a scratch band, are put back in file
 * order and then grouped. They land ahead of the existing bands, so a BandsByName built before
 * addLooseEntries would hold shifted places.
 */
#include "bands/files/tavrimon_plan_entries.h"

#include <algorithm>
#include <iterator>
#include <variant>

#include "bands/files/entry_bands.h"
#include "bands/files/plan_colour.h"

namespace tavrimon::plans {

void addEntries(Band& band, std::vector<Segment> segments,
                std::vector<SingleFrequency> frequencies) {
  const std::size_t given = band.singles.size();
  for (Segment& segment : segments) {
    if (segment.lowerHz != segment.upperHz) {
      band.segments.push_back(std::move(segment));
      continue;
    }
    band.singles.push_back(
        {segment.lowerHz, std::move(segment.use), segment.source,
         segment.modes.empty() ? std::string() : std::move(segment.modes.front())});
  }
  // Equal-edge segments at 14074000 and 7040000 come out as 7040000, 14074000; singles held before
  // the call stay put.
  std::stable_sort(band.singles.begin() + static_cast<std::ptrdiff_t>(given), band.singles.end(),
                   [](const SingleFrequency& a, const SingleFrequency& b) { return a.hz < b.hz; });
  for (SingleFrequency& single : frequencies) band.singles.push_back(std::move(single));
}

void addLooseEntries(std::vector<Segment> segments, std::vector<SingleFrequency> frequencies,
                     Plan& plan) {
  Band loose{"", 0, 0, {}, {}, {}};
  addEntries(loose, std::move(segments), std::move(frequencies));
  if (loose.segments.empty() && loose.singles.empty()) return;
  std::vector<PlanEntry> entries;
  for (Segment& segment : loose.segments) entries.emplace_back(std::move(segment));
  for (SingleFrequency& single : loose.singles) entries.emplace_back(std::move(single));
  // Ranges were gathered before singles, so the source line restores file order; on a shared line
  // the stable sort leaves ranges first.
  std::stable_sort(entries.begin(), entries.end(), [](const PlanEntry& a, const PlanEntry& b) {
    const auto line = [](const PlanEntry& e) {
      return std::visit([](const auto& entry) { return entry.source.line; }, e);
    };
    return line(a) < line(b);
  });
  std::vector<Band> grouped = bandsOfEntries(std::move(entries));
  plan.bands.insert(plan.bands.begin(), std::make_move_iterator(grouped.begin()),
                    std::make_move_iterator(grouped.end()));
}

BandsByName::BandsByName(const Plan& plan) {
  // The keys are views into the bands' own names, so moving or renaming a band would leave them
  // dangling.
  for (std::size_t i = 0; i < plan.bands.size(); ++i) places_[plan.bands[i].name].push_back(i);
}

std::span<const std::size_t> BandsByName::named(std::string_view name) const {
  const auto found = places_.find(name);
  if (found == places_.end()) return {};
  return found->second;
}

PlanMessage secondBandNamed(const Band& band) {
  return {PlanSeverity::Warning, band.source.line, band.source.column,
          "a second band is named \"" + band.name + "\""};
}

// The own format writes the '#' always.
bool isPlanColour(std::string_view text) {
  return text.starts_with('#') && readHexColour(text).has_value();
}

std::optional<std::vector<std::string>> noteTextLines(std::string_view text) {
  std::vector<std::string> lines;
  while (text.ends_with('\n')) text.remove_suffix(1);
  // Inner blank lines stay: "a\n\nb\n" gives "a", "", "b". The last line has no line feed, hence
  // both clamps to the size.
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  for (const std::string& line : lines) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and count
    // as control characters.
    if (std::any_of(line.begin(), line.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }))
      return std::nullopt;
  }
  return lines;
}

}  // namespace tavrimon::plans
