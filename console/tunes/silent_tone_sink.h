// A tone sink without sound: a timer thread that calls tick every
// 2048/1193180 s on absolute deadlines while output is on, so every timing
// holds exactly as with a sound device, and sleeps while output is off.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "console/tunes/tone_sink.h"

namespace tavrimon {

// The time from the first tick to tick `n`, exact to the nanosecond, so that
// ticks keep their rate over any length of output.
constexpr std::chrono::nanoseconds tickOffset(std::uint64_t n) {
  constexpr std::uint64_t kNanosecondsPerTick = 2048ULL * 1'000'000'000ULL;  // per 1193180 ticks
  constexpr std::uint64_t kRate = 1193180;
  return std::chrono::nanoseconds((n / kRate) * kNanosecondsPerTick +
                                  (n % kRate) * kNanosecondsPerTick / kRate);
}

class SilentToneSink final : public ToneSink {
 public:
  SilentToneSink();
  ~SilentToneSink() override;
  SilentToneSink(const SilentToneSink&) = delete;
  SilentToneSink& operator=(const SilentToneSink&) = delete;

  void bindTicks(TickTarget& target) override { target_ = &target; }
  void startOutput() override;
  void setTone(std::uint16_t) override {}
  void setSilent() override {}
  void stopOutput() override;
  void awaitTick() override;

 private:
  void run();

  TickTarget* target_ = nullptr;
  std::atomic<bool> on_{false};          // shared: set by startOutput, cleared by stopOutput
  std::atomic<bool> quit_{false};        // shared: set once, by the destructor
  std::atomic<bool> inTick_{false};      // shared: raised by the timer thread while it runs a tick
  std::atomic<std::uint32_t> wake_{0};   // shared: bumped to wake the sleeping timer thread
  std::atomic<std::uint32_t> ticks_{0};  // shared: bumped after every tick and at every stop
  std::thread thread_;
};

}  // namespace tavrimon
