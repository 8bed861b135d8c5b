// Frequencies in whole hertz, and the highest one any part of the program
// takes: --at, the rig readers, every plan reader and every writer.
#pragma once

#include <cstdint>

namespace tavrimon {

using Hertz = std::uint64_t;

// The top of the radio spectrum, 3000 GHz.
inline constexpr Hertz kHighestFrequencyHz = 3'000'000'000'000;

}  // namespace tavrimon
