#include "console/tunes/tone_renderer.h"

#include "console/tunes/tune.h"

namespace tavrimon {

namespace {

// The polynomial band-limited step: the correction that rounds a square
// wave's jump at phase 0 over the sample on each side of it, so that the high
// notes do not alias.
double polyBlep(double phase, double increment) {
  if (phase < increment) {
    const double t = phase / increment;
    return t + t - t * t - 1.0;
  }
  if (phase > 1.0 - increment) {
    const double t = (phase - 1.0) / increment;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

}  // namespace

ToneRenderer::ToneRenderer(std::uint32_t sampleRate, TickTarget& target)
    : sampleRate_(sampleRate), target_(target) {}

void ToneRenderer::start() {
  sample_ = 0;
  ticks_ = 0;
  nextTickSample_ = 0;
  ticking_ = true;
  setSilent();
}

void ToneRenderer::stop() {
  ticking_ = false;
  setSilent();
}

void ToneRenderer::setTone(std::uint16_t divisor) {
  if (divisor <= kSilentDivisor) {
    setSilent();
    return;
  }
  // Each tone starts on a rising edge, as the PC speaker's does.
  if (increment_ == 0.0) phase_ = 0.0;
  increment_ = static_cast<double>(kToneClockHz) / (static_cast<double>(divisor) * sampleRate_);
}

void ToneRenderer::setSilent() {
  increment_ = 0.0;
  phase_ = 0.0;
}

std::size_t ToneRenderer::render(std::span<std::int16_t> out) {
  std::size_t ticked = 0;
  for (std::int16_t& sample : out) {
    if (ticking_ && sample_ == nextTickSample_) {
      target_.tick();  // may change the tone, or stop
      ++ticks_;
      nextTickSample_ = tickSample(ticks_, sampleRate_);
    }
    if (ticking_) ++ticked;
    sample = nextSample();
    ++sample_;
  }
  return ticked;
}

std::int16_t ToneRenderer::nextSample() {
  if (increment_ == 0.0) return 0;
  double value = phase_ < 0.5 ? 1.0 : -1.0;
  value += polyBlep(phase_, increment_);
  double falling = phase_ + 0.5;
  if (falling >= 1.0) falling -= 1.0;
  value -= polyBlep(falling, increment_);
  phase_ += increment_;
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<std::int16_t>(value * kAmplitude);
}

}  // namespace tavrimon
