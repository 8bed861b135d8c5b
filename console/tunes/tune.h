// The values a tune string is read into: the running settings and the tone
// entries that the tune player queues.
#pragma once

#include <cstdint>

namespace tavrimon {

enum class Articulation : std::uint8_t { Normal, Legato, Staccato };

// One set for the whole run; a tune's commands change it for every later tune.
struct TuneSettings {
  std::uint8_t octave = 4;         // 0 to 6
  std::uint8_t defaultLength = 4;  // 1 to 64, as 1/n of a whole note
  std::uint8_t tempo = 120;        // 32 to 255 quarter notes per minute
  Articulation articulation = Articulation::Normal;
  bool background = false;  // play returns without waiting for the tune
  bool operator==(const TuneSettings&) const = default;
};

// The tone-clock rate that every pitch divides and every tick counts.
inline constexpr std::uint32_t kToneClockHz = 1193180;
// A tick is this many tone-clock periods.
inline constexpr std::uint32_t kTonePeriodsPerTick = 2048;
// The divisor of a silent entry: 1193180 / 65535.
inline constexpr std::uint16_t kSilentDivisor = 18;

// One stretch of output: a tone, or silence for divisor 18.
struct ToneEntry {
  bool counted = false;  // the sounding part of a note, a rest or a pause
  std::uint16_t ticks = 0;
  std::uint16_t divisor = kSilentDivisor;
  bool operator==(const ToneEntry&) const = default;
};

}  // namespace tavrimon
