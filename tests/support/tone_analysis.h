// Reading tones back out of recorded samples: where each stretch of sound
// begins and ends, and its pitch from the rising zero crossings.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tavrimon::testing {

struct HeardTone {
  std::size_t start = 0;   // first sounding sample
  std::size_t length = 0;  // samples from the first to the last sounding sample
  double hertz = 0.0;
};

// The stretches of sound in `samples`: runs of samples above `threshold`,
// where gaps shorter than `bridge` samples (inside a low note's half-waves)
// do not end a stretch.
std::vector<HeardTone> tonesIn(const std::vector<std::int16_t>& samples, int sampleRate,
                               int threshold = 200, std::size_t bridge = 480);

}  // namespace tavrimon::testing
