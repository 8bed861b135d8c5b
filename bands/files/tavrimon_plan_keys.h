// The keys each table of the program's own plan format takes, for both of
// its readers: toml++'s walk says any other key, the layout reader leaves the
// layout at it.
#pragma once

#include <array>
#include <string_view>

namespace tavrimon::plans {

inline constexpr std::array<std::string_view, 10> kTopKeys = {
    "title", "edition", "region", "country", "segment", "frequency", "author", "source", "band", "note"};
inline constexpr std::array<std::string_view, 3> kSourceKeys = {"document", "address", "date"};
inline constexpr std::array<std::string_view, 6> kBandKeys = {"name",    "lower",   "upper",
                                                              "grouped", "segment", "frequency"};
inline constexpr std::array<std::string_view, 8> kSegmentKeys = {
    "lower", "upper", "use", "modes", "max_bandwidth", "licence_classes", "step", "colour"};
inline constexpr std::array<std::string_view, 3> kFrequencyKeys = {"at", "use", "mode"};
inline constexpr std::array<std::string_view, 4> kNoteKeys = {"heading", "text", "bands", "plan"};

}  // namespace tavrimon::plans
