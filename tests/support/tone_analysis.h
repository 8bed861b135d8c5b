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
inline std::vector<HeardTone> tonesIn(const std::vector<std::int16_t>& samples, int sampleRate,
                                      int threshold = 200, std::size_t bridge = 480) {
  std::vector<HeardTone> tones;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (std::abs(samples[i]) <= threshold) {
      ++i;
      continue;
    }
    HeardTone tone{i, 0, 0.0};
    std::size_t last = i;
    for (std::size_t j = i; j < samples.size() && j - last <= bridge; ++j) {
      if (std::abs(samples[j]) > threshold) last = j;
    }
    tone.length = last - tone.start + 1;
    // Pitch: whole periods between the first and the last rising crossing.
    double first = -1;
    double latest = -1;
    int crossings = 0;
    for (std::size_t j = tone.start + 1; j <= last; ++j) {
      if (samples[j - 1] < 0 && samples[j] >= 0) {
        const double at = static_cast<double>(j - 1) +
                          static_cast<double>(-samples[j - 1]) / (samples[j] - samples[j - 1]);
        if (first < 0) first = at;
        latest = at;
        ++crossings;
      }
    }
    if (crossings > 1)
      tone.hertz = (crossings - 1) * static_cast<double>(sampleRate) / (latest - first);
    tones.push_back(tone);
    i = last + 1;
  }
  return tones;
}

}  // namespace tavrimon::testing
