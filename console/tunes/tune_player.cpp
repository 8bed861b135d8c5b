#include "console/tunes/tune_player.h"

#include <thread>

namespace tavrimon {

namespace {

// The shared counters, unpacked from and packed into one atomic word.
struct Shared {
  std::uint64_t head = 0;       // index of the oldest entry
  std::uint64_t count = 0;      // entries queued
  std::uint64_t waiting = 0;    // counted entries queued
  std::uint64_t ticksLeft = 0;  // ticks still to go of the entry sounding
  bool running = false;         // ticks arrive and the sink is on
  bool stopping = false;        // a tick has cleared running and is stopping the sink

  static Shared unpack(std::uint64_t word) {
    return {word & 0x3F,           (word >> 6) & 0x3F,      (word >> 12) & 0x3F,
            (word >> 18) & 0xFFFF, ((word >> 34) & 1) != 0, ((word >> 35) & 1) != 0};
  }
  std::uint64_t pack() const {
    return head | count << 6 | waiting << 12 | ticksLeft << 18 |
           static_cast<std::uint64_t>(running) << 34 | static_cast<std::uint64_t>(stopping) << 35;
  }
};

}  // namespace

TunePlayer::TunePlayer(ToneSink& sink) : sink_(sink) {
  sink_.bindTicks(*this);
}

void TunePlayer::play(std::string_view tune) {
  queuedThisPlay_ = false;
  readTune(tune, settings_, *this);
  if (queuedThisPlay_) startOutput();
  if (settings_.background) return;
  for (;;) {
    const Shared s = Shared::unpack(state_.load(std::memory_order_acquire));
    if ((s.waiting | s.ticksLeft) < 2) return;
    awaitTick();
  }
}

void TunePlayer::drain() {
  for (;;) {
    const Shared s = Shared::unpack(state_.load(std::memory_order_acquire));
    if (!s.running && !s.stopping) break;
    awaitTick();
  }
  if (waitHook_) waitHook_();
  sink_.awaitPlayedOut();
}

void TunePlayer::shutdown() {
  std::uint64_t word = state_.load(std::memory_order_acquire);
  Shared next;
  do {
    next = Shared{};
    next.stopping = Shared::unpack(word).stopping;
  } while (!state_.compare_exchange_weak(word, next.pack(), std::memory_order_acq_rel));
  sink_.stopOutput();
}

void TunePlayer::tick() {
  std::uint64_t word = state_.load(std::memory_order_acquire);
  for (;;) {
    Shared s = Shared::unpack(word);
    if (!s.running) return;
    if (s.ticksLeft > 0 && --s.ticksLeft > 0) {
      if (state_.compare_exchange_weak(word, s.pack(), std::memory_order_acq_rel)) return;
      continue;
    }
    if (s.count == 0) {
      // The last entry has ended: output stops. The sink is stopped before
      // `stopping` clears, so a play that starts output again comes after it.
      s.running = false;
      s.stopping = true;
      if (!state_.compare_exchange_weak(word, s.pack(), std::memory_order_acq_rel)) continue;
      sink_.stopOutput();
      state_.fetch_and(~(std::uint64_t{1} << 35), std::memory_order_release);
      return;
    }
    const ToneEntry entry = ring_[s.head];
    s.head = (s.head + 1) % kQueueSize;
    --s.count;
    if (entry.counted) --s.waiting;
    s.ticksLeft = entry.ticks;
    if (!state_.compare_exchange_weak(word, s.pack(), std::memory_order_acq_rel)) continue;
    if (entry.divisor == kSilentDivisor) {
      sink_.setSilent();
    } else {
      sink_.setTone(entry.divisor);
    }
    return;
  }
}

int TunePlayer::waiting() const {
  return static_cast<int>(Shared::unpack(state_.load(std::memory_order_acquire)).waiting);
}
int TunePlayer::ticksLeft() const {
  return static_cast<int>(Shared::unpack(state_.load(std::memory_order_acquire)).ticksLeft);
}
int TunePlayer::queued() const {
  return static_cast<int>(Shared::unpack(state_.load(std::memory_order_acquire)).count);
}
bool TunePlayer::running() const {
  return Shared::unpack(state_.load(std::memory_order_acquire)).running;
}

// Places one entry at the tail, waiting for room while the ring is full.
void TunePlayer::place(const ToneEntry& entry) {
  std::uint64_t word = state_.load(std::memory_order_acquire);
  for (;;) {
    Shared s = Shared::unpack(word);
    if (s.count == kQueueSize) {
      if (queuedThisPlay_) startOutput();
      awaitTick();
      word = state_.load(std::memory_order_acquire);
      continue;
    }
    // The slot past the tail is the program side's alone until count covers it.
    ring_[(s.head + s.count) % kQueueSize] = entry;
    ++s.count;
    if (entry.counted) ++s.waiting;
    if (state_.compare_exchange_weak(word, s.pack(), std::memory_order_acq_rel)) break;
  }
  queuedThisPlay_ = true;
}

// Sets running and starts the sink, unless output already runs.
void TunePlayer::startOutput() {
  std::uint64_t word = state_.load(std::memory_order_acquire);
  for (;;) {
    Shared s = Shared::unpack(word);
    if (s.running) return;
    if (s.stopping) {
      // A tick is between clearing running and stopping the sink: a moment.
      std::this_thread::yield();
      word = state_.load(std::memory_order_acquire);
      continue;
    }
    s.running = true;
    s.ticksLeft = 0;
    if (state_.compare_exchange_weak(word, s.pack(), std::memory_order_acq_rel)) break;
  }
  sink_.startOutput();
}

void TunePlayer::awaitTick() {
  if (waitHook_) waitHook_();
  sink_.awaitTick();
}

}  // namespace tavrimon
