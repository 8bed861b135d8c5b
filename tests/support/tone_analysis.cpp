/*
 * Walks the samples once from left to right, cutting out each stretch of sound and then measuring
 * its pitch inside those bounds.
 */
#include "tests/support/tone_analysis.h"

namespace tavrimon::testing {

std::vector<HeardTone> tonesIn(const std::vector<std::int16_t>& samples, int sampleRate,
                               int threshold, std::size_t bridge) {
  std::vector<HeardTone> tones;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (std::abs(samples[i]) <= threshold) {
      ++i;
      continue;
    }
    HeardTone tone{i, 0, 0.0};
    std::size_t last = i;
    // With a bridge of 480, a loud sample 480 places after the last one still extends the stretch;
    // one 481 places after starts a new tone.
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
        // The crossing is placed between samples by a straight line: -100 at index 10 and 300 at
        // 11 give 10.25.
        const double at = static_cast<double>(j - 1) +
                          static_cast<double>(-samples[j - 1]) / (samples[j] - samples[j - 1]);
        if (first < 0) first = at;
        latest = at;
        ++crossings;
      }
    }
    // Eleven crossings over 1000 samples are ten periods, so 480 Hz at a rate of 48000. With fewer
    // than two, hertz stays 0.
    if (crossings > 1)
      tone.hertz = (crossings - 1) * static_cast<double>(sampleRate) / (latest - first);
    tones.push_back(tone);
    i = last + 1;
  }
  return tones;
}
}  // namespace tavrimon::testing
