// When each sample the tone sink renders is heard, on the steady clock: the
// time line that paces the audio thread. Sample 0 of a stretch is heard when
// the stretch begins, and each one after it 1/rate later; the device's own
// account of what it still holds can only move the line later, never earlier,
// and only when the device fails, so that a device reporting nonsense cannot
// bend it. Owned by the audio thread.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tavrimon {

class SampleTimeline {
 public:
  using Clock = std::chrono::steady_clock;

  SampleTimeline(std::uint32_t sampleRate, std::size_t periodFrames, std::size_t bufferFrames)
      : rate_(sampleRate), period_(periodFrames), buffer_(std::max(bufferFrames, periodFrames)) {}

  // Starts a new line: the next sample rendered is heard `now`.
  void begin(Clock::time_point now) {
    origin_ = now;
    rendered_ = 0;
    lastAccept_.reset();
  }
  // Counts `frames` more samples as rendered.
  void advance(std::size_t frames) { rendered_ += frames; }
  std::uint64_t rendered() const { return rendered_; }

  Clock::time_point heardAt(std::uint64_t sample) const {
    return origin_ + std::chrono::nanoseconds((sample / rate_) * 1'000'000'000 +
                                              (sample % rate_) * 1'000'000'000 / rate_);
  }
  // The earliest moment the next period may be rendered (its ticks run then).
  // While the device takes samples it may run a buffer ahead of being heard,
  // as a device that blocks makes it; once the device has failed it runs on
  // the line itself, as the silent sink does.
  Clock::time_point renderNotBefore() const {
    const std::uint64_t lead = failed_ ? period_ : buffer_;
    const std::uint64_t next = rendered_ + period_;
    return next <= lead ? origin_ : heardAt(next - lead);
  }

  // The device took every sample rendered so far, and says `delay` of them
  // are still to be heard.
  void accepted(Clock::time_point now, std::optional<long> delay) {
    if (!delay) return;
    lastAccept_ = Accept{now, rendered_, std::clamp<long>(*delay, 0, static_cast<long>(buffer_))};
  }
  // The device has failed: what it had taken and not yet played is still to
  // come, so the line goes on from there, never earlier than it stood.
  void deviceFailed() {
    failed_ = true;
    if (!lastAccept_) return;
    const Accept& a = *lastAccept_;
    const Clock::time_point lastHeard =
        a.at + std::chrono::nanoseconds(static_cast<std::int64_t>(a.delay) * 1'000'000'000 / rate_);
    const Clock::duration ahead = heardAt(a.rendered) - origin_;
    origin_ = std::max(origin_, lastHeard - ahead);
  }
  bool failed() const { return failed_; }

 private:
  struct Accept {
    Clock::time_point at;
    std::uint64_t rendered;
    long delay;
  };

  std::uint32_t rate_;
  std::uint64_t period_;
  std::uint64_t buffer_;
  Clock::time_point origin_{};
  std::uint64_t rendered_ = 0;
  std::optional<Accept> lastAccept_;
  bool failed_ = false;
};

}  // namespace tavrimon
