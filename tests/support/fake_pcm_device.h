// A PCM device for tests. It either plays at the real sample rate from a
// buffer of its own (starting once the buffer is full, and making writes
// wait for room, as a sound card does) or takes every sample at once (as
// ALSA's null device does). It can stall a write, fail for good once it has
// taken a number of frames, and report its delay truly, not at all, or
// wrongly. It records every sample it takes and every call.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "console/tunes/pcm_device.h"

namespace tavrimon::testing {

struct FakePcmOptions {
  enum class Pace { RealTime, Instant };
  enum class Delay { True, None, Zero, Huge };
  Pace pace = Pace::RealTime;
  Delay delay = Delay::True;
  std::size_t periodFrames = 480;   // 10 ms at 48 kHz
  std::size_t bufferFrames = 4800;  // 100 ms
  // Once this many frames have been taken in all, every call fails.
  std::optional<std::uint64_t> failAfterFrames;
  // The write that takes frame `stallAtFrame` first waits `stallFor`.
  std::optional<std::uint64_t> stallAtFrame;
  std::chrono::milliseconds stallFor{0};
};

class FakePcmDevice final : public PcmDevice {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr long kRate = 48000;

  explicit FakePcmDevice(FakePcmOptions options) : options_(options) {
    samples_.reserve(20 * kRate);
  }

  std::size_t periodFrames() const override { return options_.periodFrames; }
  std::size_t bufferFrames() const override { return options_.bufferFrames; }

  void prepare() override {
    std::lock_guard lock(mutex_);
    ++prepares_;
    empty();
  }

  bool write(std::span<const std::int16_t> frames) override {
    std::unique_lock lock(mutex_);
    if (failed_) return false;
    std::size_t take = frames.size();
    const std::uint64_t taken = samples_.size();
    if (options_.stallAtFrame && *options_.stallAtFrame >= taken &&
        *options_.stallAtFrame < taken + take) {
      options_.stallAtFrame.reset();
      lock.unlock();
      std::this_thread::sleep_for(options_.stallFor);
      lock.lock();
    }
    if (options_.failAfterFrames && taken + take > *options_.failAfterFrames) {
      take = static_cast<std::size_t>(*options_.failAfterFrames - taken);
      failed_ = true;
    }
    if (options_.pace == FakePcmOptions::Pace::RealTime) queue(take, lock);
    samples_.insert(samples_.end(), frames.begin(), frames.begin() + static_cast<long>(take));
    return !failed_;
  }

  std::optional<long> delay() override {
    std::lock_guard lock(mutex_);
    if (failed_) return std::nullopt;
    switch (options_.delay) {
      case FakePcmOptions::Delay::True:
        return queued(Clock::now());
      case FakePcmOptions::Delay::None:
        return std::nullopt;
      case FakePcmOptions::Delay::Zero:
        return 0;
      case FakePcmOptions::Delay::Huge:
        return 100 * kRate;
    }
    return std::nullopt;
  }

  void drop() override {
    std::lock_guard lock(mutex_);
    ++drops_;
    dropsAt_.push_back(samples_.size());
    empty();
  }

  void drain() override {
    std::unique_lock lock(mutex_);
    ++drains_;
    if (failed_ || options_.pace == FakePcmOptions::Pace::Instant) return;
    if (!playing_ && pending_ > 0) startPlaying(Clock::now());
    const Clock::time_point end = queueEnd_;
    lock.unlock();
    std::this_thread::sleep_until(end);
    lock.lock();
    empty();
  }

  // What the device took, in order, over all stretches.
  std::vector<std::int16_t> samples() const {
    std::lock_guard lock(mutex_);
    return samples_;
  }
  std::size_t samplesTaken() const {
    std::lock_guard lock(mutex_);
    return samples_.size();
  }
  // How many samples had been taken at each drop.
  std::vector<std::size_t> dropsAt() const {
    std::lock_guard lock(mutex_);
    return dropsAt_;
  }
  int prepares() const {
    std::lock_guard lock(mutex_);
    return prepares_;
  }
  int drops() const {
    std::lock_guard lock(mutex_);
    return drops_;
  }
  int drains() const {
    std::lock_guard lock(mutex_);
    return drains_;
  }
  // When the first sample it played began to be heard (real-time pace).
  std::optional<Clock::time_point> firstHeard() const {
    std::lock_guard lock(mutex_);
    return firstHeard_;
  }

 private:
  static Clock::duration framesToTime(long frames) {
    return std::chrono::nanoseconds(frames * 1'000'000'000 / kRate);
  }
  long queued(Clock::time_point now) const {
    if (!playing_) return pending_;
    return std::max<long>(0, static_cast<long>((queueEnd_ - now).count() * kRate / 1'000'000'000));
  }
  void startPlaying(Clock::time_point now) {
    playing_ = true;
    queueEnd_ = now + framesToTime(pending_);
    if (!firstHeard_) firstHeard_ = now;
  }
  // Takes `frames` into the buffer, waiting for room once it plays.
  void queue(std::size_t frames, std::unique_lock<std::mutex>& lock) {
    const long n = static_cast<long>(frames);
    const long buffer = static_cast<long>(options_.bufferFrames);
    if (!playing_) {
      pending_ += n;
      if (pending_ >= buffer) startPlaying(Clock::now());
      return;
    }
    const Clock::time_point room = queueEnd_ - framesToTime(buffer - n);
    lock.unlock();
    std::this_thread::sleep_until(room);
    lock.lock();
    queueEnd_ = std::max(queueEnd_, Clock::now()) + framesToTime(n);
  }
  void empty() {
    playing_ = false;
    pending_ = 0;
  }

  mutable std::mutex mutex_;
  FakePcmOptions options_;
  bool failed_ = false;
  bool playing_ = false;
  long pending_ = 0;  // taken before playing began
  Clock::time_point queueEnd_{};
  std::optional<Clock::time_point> firstHeard_;
  std::vector<std::int16_t> samples_;
  std::vector<std::size_t> dropsAt_;
  int prepares_ = 0;
  int drops_ = 0;
  int drains_ = 0;
};

}  // namespace tavrimon::testing
