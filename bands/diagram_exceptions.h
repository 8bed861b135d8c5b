// What the scale diagrams say that their grammar cannot carry, kept as data
// beside their lines (entries counted from 0, as SourceLine counts them).
#pragma once

#include <array>

#include "bands/read_scale_diagram.h"

namespace tavrimon::plans {

// 50 MHz: "FM" in the left column (line 31) stands beside the 51.410 to
// 51.590 bracket (opened on line 30), which has no use of its own; it names
// that bracket, not the segment from 51.000 up, which is "All mode".
inline constexpr std::array<NameOfBracket, 1> k50MHzExceptions = {{{30, 29}}};

}  // namespace tavrimon::plans
