// Turns the tick and the tone into samples: ticks run on the exact sample
// positions of every 2048/1193180 s at the output's rate (no drift over any
// length), and the tone is a band-limited square wave at 1193180/divisor Hz.
// Pure: it fills buffers, and its owner sends them to a device.
#pragma once

#include <cstdint>
#include <span>

#include "console/tunes/tone_sink.h"

namespace tavrimon {

// The sample, counted from the first tick's, on which tick `n` falls at `sampleRate`.
constexpr std::uint64_t tickSample(std::uint64_t n, std::uint32_t sampleRate) {
  constexpr std::uint64_t kClock = 1193180;
  const std::uint64_t perClockSecond =
      std::uint64_t{sampleRate} * 2048;  // samples per 1193180 ticks
  return (n / kClock) * perClockSecond + (n % kClock) * perClockSecond / kClock;
}

class ToneRenderer {
 public:
  static constexpr std::int16_t kAmplitude = 6000;  // of 32767: a moderate loudness

  ToneRenderer(std::uint32_t sampleRate, TickTarget& target);

  // Starts a stretch of output: the next sample is the first tick's, silent.
  void start();
  // Ends the stretch: no more ticks, and silence from the next sample on.
  void stop();
  void setTone(std::uint16_t divisor);
  void setSilent();
  // Fills `out`, running each tick on its sample first. Returns how many
  // samples were rendered before the stretch ended (all of them if it goes on).
  std::size_t render(std::span<std::int16_t> out);
  bool ticking() const { return ticking_; }

 private:
  std::int16_t nextSample();

  std::uint32_t sampleRate_;
  TickTarget& target_;
  std::uint64_t sample_ = 0;  // samples since start
  std::uint64_t ticks_ = 0;   // ticks run since start
  std::uint64_t nextTickSample_ = 0;
  double phase_ = 0.0;      // position in the current period, 0 to 1
  double increment_ = 0.0;  // periods per sample; 0 while silent
  bool ticking_ = false;
};

}  // namespace tavrimon
