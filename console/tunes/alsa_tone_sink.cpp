#include "console/tunes/alsa_tone_sink.h"

#include <unistd.h>

#include <algorithm>

#include "console/tunes/alsa_pcm_device.h"
#include "console/tunes/quiet_thread.h"

namespace tavrimon {

namespace {

using Clock = std::chrono::steady_clock;

// Where output stands. Idle: off, the audio thread asleep. Running: ticks
// run. Draining: the tune ended inside a tick and the device plays out what
// it holds. Cut: the program side stopped output and the audio thread has
// yet to drop what is queued. Quitting: the sink is going; the thread ends.
enum class Phase : std::uint64_t { Idle, Running, Draining, Cut, Quitting };

constexpr std::uint64_t kStretchMask = 0x3FF;  // started and finished count modulo 1024
constexpr std::uint64_t kMuteMask = 0xFF;      // mute requests and drops modulo 256
constexpr int kTicksShift = 48;                // ticks in the top bits, modulo 65536

// The shared phase, flags and counters, unpacked from and packed into one atomic word.
struct Shared {
  Phase phase = Phase::Idle;
  bool inTick = false;             // the audio thread is running a period's ticks
  bool muted = false;              // the program side wants silence
  bool dropPending = false;        // a cut whose queue the audio thread has not yet dropped
  std::uint64_t started = 0;       // stretches the program side started
  std::uint64_t finished = 0;      // the latest stretch fully heard (or dropped)
  std::uint64_t muteRequests = 0;  // bumped by each setMuted(true)
  std::uint64_t mutesDone = 0;     // the latest request whose queue the audio thread dropped
  std::uint64_t ticks = 0;         // bumped after every period's ticks

  static Shared unpack(std::uint64_t word) {
    return {static_cast<Phase>(word & 0x7), ((word >> 3) & 1) != 0,     ((word >> 4) & 1) != 0,
            ((word >> 5) & 1) != 0,         (word >> 6) & kStretchMask, (word >> 16) & kStretchMask,
            (word >> 26) & kMuteMask,       (word >> 34) & kMuteMask,   word >> kTicksShift};
  }
  std::uint64_t pack() const {
    return static_cast<std::uint64_t>(phase) | static_cast<std::uint64_t>(inTick) << 3 |
           static_cast<std::uint64_t>(muted) << 4 | static_cast<std::uint64_t>(dropPending) << 5 |
           (started & kStretchMask) << 6 | (finished & kStretchMask) << 16 |
           (muteRequests & kMuteMask) << 26 | (mutesDone & kMuteMask) << 34 |
           (ticks & 0xFFFF) << kTicksShift;
  }
};

Shared look(const std::atomic<std::uint64_t>& word) {
  return Shared::unpack(word.load(std::memory_order_acquire));
}

// Applies `change` to the shared word in one step and wakes its waiters;
// `change` returns false to leave the word as it is. True when it changed.
template <typename Change>
bool update(std::atomic<std::uint64_t>& word, Change change) {
  std::uint64_t seen = word.load(std::memory_order_acquire);
  for (;;) {
    Shared s = Shared::unpack(seen);
    if (!change(s)) return false;
    if (word.compare_exchange_weak(seen, s.pack(), std::memory_order_acq_rel)) {
      word.notify_all();
      return true;
    }
  }
}

// Whether stretch `finished` is `wanted` or one after it, on counters that wrap.
bool reached(std::uint64_t finished, std::uint64_t wanted) {
  return ((finished - wanted) & kStretchMask) < kStretchMask / 2;
}

// The sink whose ticks this thread is running, if any.
thread_local const AlsaToneSink* ticking = nullptr;

}  // namespace

std::unique_ptr<AlsaToneSink> AlsaToneSink::open(const std::string& name) {
  std::unique_ptr<PcmDevice> pcm = AlsaPcmDevice::open(name, kSampleRate, kLatencyMicroseconds);
  if (!pcm) return nullptr;
  return std::make_unique<AlsaToneSink>(std::move(pcm));
}

AlsaToneSink::AlsaToneSink(std::unique_ptr<PcmDevice> pcm)
    : pcm_(std::move(pcm)),
      period_(pcm_->periodFrames()),
      timeline_(kSampleRate, pcm_->periodFrames(), pcm_->bufferFrames()) {}

AlsaToneSink::~AlsaToneSink() {
  update(state_, [](Shared& s) {
    s.phase = Phase::Quitting;
    return true;
  });
  if (thread_.joinable()) thread_.join();
}

void AlsaToneSink::bindTicks(TickTarget& target) {
  renderer_.emplace(kSampleRate, target);
  thread_ = startQuietThread([this] { run(); });
}

void AlsaToneSink::startOutput() {
  startRequested_.store(Clock::now().time_since_epoch().count());
  update(state_, [](Shared& s) {
    if (s.phase == Phase::Running || s.phase == Phase::Quitting) return false;
    s.phase = Phase::Running;
    ++s.started;
    return true;
  });
}

// Both come from inside a tick, on the audio thread.
void AlsaToneSink::setTone(std::uint16_t divisor) {
  renderer_->setTone(divisor);
}
void AlsaToneSink::setSilent() {
  renderer_->setSilent();
}

void AlsaToneSink::stopOutput() {
  if (ticking == this) {
    // The tune has ended: the rest of the period is silence, and the device
    // plays out what it holds.
    renderer_->stop();
    update(state_, [](Shared& s) {
      if (s.phase != Phase::Running) return false;
      s.phase = Phase::Draining;
      return true;
    });
    return;
  }
  // The program side cuts output off: what is queued is dropped, and no tick
  // runs once this has returned.
  update(state_, [](Shared& s) {
    if (s.phase != Phase::Running && s.phase != Phase::Draining) return false;
    s.phase = Phase::Cut;
    s.dropPending = true;
    return true;
  });
  for (std::uint64_t word = state_.load(std::memory_order_acquire); Shared::unpack(word).inTick;
       word = state_.load(std::memory_order_acquire)) {
    state_.wait(word, std::memory_order_acquire);
  }
}

void AlsaToneSink::awaitTick() {
  std::uint64_t seen = state_.load(std::memory_order_acquire);
  const std::uint64_t ticks = Shared::unpack(seen).ticks;
  while (Shared::unpack(seen).phase == Phase::Running) {
    state_.wait(seen, std::memory_order_acquire);
    seen = state_.load(std::memory_order_acquire);
    if (Shared::unpack(seen).ticks != ticks) return;
  }
}

void AlsaToneSink::awaitPlayedOut() {
  const std::uint64_t wanted = look(state_).started;
  for (std::uint64_t word = state_.load(std::memory_order_acquire);;
       word = state_.load(std::memory_order_acquire)) {
    const Shared s = Shared::unpack(word);
    if (s.phase == Phase::Quitting || reached(s.finished, wanted)) return;
    state_.wait(word, std::memory_order_acquire);
  }
}

void AlsaToneSink::setMuted(bool muted) {
  std::uint64_t request = 0;
  update(state_, [&](Shared& s) {
    s.muted = muted;
    if (muted) s.muteRequests = (s.muteRequests + 1) & kMuteMask;
    request = s.muteRequests;
    return true;
  });
  if (!muted) return;
  // The audio thread drops what the device holds at its next period, at most
  // a period away; when output is off there is nothing to drop.
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(100);
  for (;;) {
    const Shared s = look(state_);
    if (s.mutesDone == request || (s.phase != Phase::Running && s.phase != Phase::Draining) ||
        Clock::now() >= deadline) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

void AlsaToneSink::run() {
  audioThreadId_.store(static_cast<int>(gettid()));
  for (;;) {
    const std::uint64_t word = state_.load(std::memory_order_acquire);
    const Shared s = Shared::unpack(word);
    if (s.phase == Phase::Quitting) return;
    if (s.phase == Phase::Cut || s.dropPending) {
      acknowledgeCut();
    } else if (s.phase == Phase::Running) {
      playStretch(s.started);
    } else {
      state_.wait(word, std::memory_order_acquire);
    }
  }
}

// Plays from startOutput until output stops, then until the device has played out.
void AlsaToneSink::playStretch(std::uint64_t serving) {
  if (!timeline_.failed()) pcm_->prepare();
  timeline_.begin(Clock::now());
  latencyMeasured_ = false;
  renderer_->start();
  for (;;) {
    std::this_thread::sleep_until(timeline_.renderNotBefore());
    if (!enterTicks()) break;
    ticking = this;
    const std::size_t ticked = renderer_->render(period_);
    ticking = nullptr;
    leaveTicks();
    const std::uint64_t heardEnd = timeline_.rendered() + ticked;
    timeline_.advance(period_.size());
    honourMute();
    sendPeriod();
    if (renderer_->ticking()) continue;
    // Output stopped inside a tick. A play that started it again meanwhile
    // goes on in a new stretch without a gap; otherwise the device plays out.
    const Shared s = look(state_);
    if (s.phase == Phase::Running && !s.dropPending) {
      serving = s.started;
      renderer_->start();
      continue;
    }
    if (s.phase == Phase::Draining) {
      finishStretch(heardEnd, serving);
      return;
    }
    break;
  }
  // Cut off by the program side, or the sink is going: what is queued is dropped.
  renderer_->stop();
  if (!timeline_.failed()) pcm_->drop();
}

// Raises inTick, unless output has been cut meanwhile; then no tick may run.
bool AlsaToneSink::enterTicks() {
  return update(state_, [](Shared& s) {
    if (s.phase != Phase::Running || s.dropPending) return false;
    s.inTick = true;
    return true;
  });
}

// Lowers inTick and counts the period's ticks, waking the program side's waits.
void AlsaToneSink::leaveTicks() {
  update(state_, [](Shared& s) {
    s.inTick = false;
    ++s.ticks;
    return true;
  });
}

// While muted the periods are silence; the first muted one first drops what
// the device still holds, so that nothing more is heard at once.
void AlsaToneSink::honourMute() {
  const Shared seen = look(state_);
  if (!seen.muted) return;
  std::fill(period_.begin(), period_.end(), std::int16_t{0});
  if (seen.mutesDone == seen.muteRequests) return;
  if (!timeline_.failed()) {
    pcm_->drop();
    pcm_->prepare();
  }
  update(state_, [&](Shared& s) {
    s.mutesDone = seen.muteRequests;
    return true;
  });
}

// Sends the period to the device, until it fails; then the time line alone paces.
void AlsaToneSink::sendPeriod() {
  if (timeline_.failed()) return;
  if (!pcm_->write(period_)) {
    timeline_.deviceFailed();
    return;
  }
  const std::optional<long> delay = pcm_->delay();
  timeline_.accepted(Clock::now(), delay);
  if (!latencyMeasured_ && delay && timeline_.rendered() >= 2 * pcm_->bufferFrames()) {
    measureStartLatency(*delay);
    latencyMeasured_ = true;
  }
}

// Of what has been rendered, all but the device's delay has been heard by
// now; so the stretch's first sample left the device that much earlier.
void AlsaToneSink::measureStartLatency(long delay) {
  const std::int64_t now = Clock::now().time_since_epoch().count();
  const std::int64_t heard = static_cast<std::int64_t>(timeline_.rendered()) - delay;
  const std::int64_t firstOut = now - heard * 1'000'000'000 / kSampleRate;
  startLatency_.store((firstOut - startRequested_.load()) / 1000);
}

// The device plays out what it holds, and the time line says when the
// stretch's last sample is heard, whichever comes later.
void AlsaToneSink::finishStretch(std::uint64_t heardEnd, std::uint64_t serving) {
  if (!timeline_.failed()) pcm_->drain();
  std::this_thread::sleep_until(timeline_.heardAt(heardEnd));
  update(state_, [&](Shared& s) {
    if (s.phase == Phase::Quitting || s.phase == Phase::Cut) return false;
    if (s.phase == Phase::Draining) s.phase = Phase::Idle;
    s.finished = serving;  // a stretch started meanwhile follows from the run loop
    return true;
  });
}

// After a cut, the stretches up to the newest have ended; if a play started
// output again meanwhile, the newest is yet to play.
void AlsaToneSink::acknowledgeCut() {
  update(state_, [](Shared& s) {
    if (s.phase == Phase::Quitting) return false;
    s.dropPending = false;
    if (s.phase == Phase::Running) {
      s.finished = (s.started - 1) & kStretchMask;
    } else {
      s.phase = Phase::Idle;
      s.finished = s.started;
    }
    return true;
  });
}

}  // namespace tavrimon
