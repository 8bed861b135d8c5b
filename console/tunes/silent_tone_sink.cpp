#include "console/tunes/silent_tone_sink.h"

#include "console/tunes/quiet_thread.h"

namespace tavrimon {

SilentToneSink::SilentToneSink() : thread_(startQuietThread([this] { run(); })) {}

SilentToneSink::~SilentToneSink() {
  quit_.store(true);
  on_.store(false);
  wake_.fetch_add(1);
  wake_.notify_all();
  thread_.join();
}

void SilentToneSink::startOutput() {
  on_.store(true, std::memory_order_release);
  wake_.fetch_add(1, std::memory_order_release);
  wake_.notify_all();
}

// Called from the program side, it also waits out a tick in progress, so that
// no tick runs once it has returned; from inside a tick it only clears on_.
void SilentToneSink::stopOutput() {
  on_.store(false);
  if (std::this_thread::get_id() == thread_.get_id()) return;
  while (inTick_.load()) std::this_thread::yield();
}

void SilentToneSink::awaitTick() {
  const std::uint32_t seen = ticks_.load(std::memory_order_acquire);
  if (!on_.load(std::memory_order_acquire)) return;
  ticks_.wait(seen, std::memory_order_acquire);
}

void SilentToneSink::run() {
  using Clock = std::chrono::steady_clock;
  while (!quit_.load()) {
    const std::uint32_t wake = wake_.load(std::memory_order_acquire);
    if (!on_.load(std::memory_order_acquire)) {
      wake_.wait(wake, std::memory_order_acquire);
      continue;
    }
    const Clock::time_point first = Clock::now();
    for (std::uint64_t n = 0; on_.load(std::memory_order_acquire); ++n) {
      std::this_thread::sleep_until(first + tickOffset(n));
      // inTick_ is raised before on_ is looked at, so a stopOutput that has
      // cleared on_ either stops this tick or waits for it to end.
      inTick_.store(true);
      if (!on_.load()) {
        inTick_.store(false);
        break;
      }
      target_->tick();
      inTick_.store(false);
      ticks_.fetch_add(1, std::memory_order_release);
      ticks_.notify_all();
    }
    ticks_.fetch_add(1, std::memory_order_release);
    ticks_.notify_all();
  }
}

}  // namespace tavrimon
