// How the own format's entries go into a plan, whichever reader read them
// (toml++, or the reader of the layout the writer writes): a segment of equal
// edges is a single frequency, and the entries given outside any band are
// grouped into bands as a file of entries is.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

// A band's entries, as its file gives them, into it: each segment a range,
// or, where its edges are equal, a single frequency (its mode the first of
// its modes), these in order of frequency (of one frequency, in the file's
// order); then the single frequencies given as such, in the file's order.
void addEntries(Band& band, std::vector<Segment> segments,
                std::vector<SingleFrequency> frequencies);

// The entries given outside any band (segment = [...] and frequency = [...]
// at the top level), taken as addEntries takes a band's, grouped into bands
// in the file's order and put before the plan's bands.
void addLooseEntries(std::vector<Segment> segments, std::vector<SingleFrequency> frequencies,
                     Plan& plan);

// The plan's bands by name, for the notes that name them: each name found
// at once, however many bands and notes a file gives. It holds the names'
// places in plan.bands, so the plan's bands stay as they are while it is used.
class BandsByName {
 public:
  explicit BandsByName(const Plan& plan);
  // The places in plan.bands of the bands named `name`, in order; none where
  // no band is.
  std::span<const std::size_t> named(std::string_view name) const;

 private:
  std::unordered_map<std::string_view, std::vector<std::size_t>> places_;
};

// The warning on a [[band]] named as one before it (other formats' files
// name bands alike, as SDR++'s "Shortwave Broadcast" again and again).
PlanMessage secondBandNamed(const Band& band);

// Whether `text` is a colour as the format writes it: "#RRGGBB" or "#AARRGGBB".
bool isPlanColour(std::string_view text);

// A note's text given as one string: its lines, split at line feeds (those
// at its end dropped); none where a line holds a control character.
std::optional<std::vector<std::string>> noteTextLines(std::string_view text);

}  // namespace tavrimon::plans
