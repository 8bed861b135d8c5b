// A tone sink for tests: ticks run only when the program side waits for one
// (or when the test calls runTick), and every call is recorded with the tick
// on which it came, counted from the first tick after output started.
#pragma once

#include <cstdint>
#include <vector>

#include "console/tunes/tone_sink.h"

namespace tavrimon::testing {

struct SinkCall {
  enum class Kind { Start, Tone, Silent, Stop } kind;
  long tick;  // ticks run before this call since the most recent start; -1 before any
  std::uint16_t divisor = 0;
  bool operator==(const SinkCall&) const = default;
};

class ManualToneSink final : public ToneSink {
 public:
  void bindTicks(TickTarget& target) override { target_ = &target; }
  void startOutput() override {
    on_ = true;
    ticksSinceStart_ = 0;
    calls.push_back({SinkCall::Kind::Start, ticksRun, 0});
  }
  void setTone(std::uint16_t divisor) override {
    calls.push_back({SinkCall::Kind::Tone, ticksRun, divisor});
  }
  void setSilent() override { calls.push_back({SinkCall::Kind::Silent, ticksRun, 0}); }
  void stopOutput() override {
    on_ = false;
    calls.push_back({SinkCall::Kind::Stop, ticksRun, 0});
  }
  void awaitTick() override {
    ++awaits;
    if (on_) runTick();
  }

  // Runs one tick now, as the tick source would; returns false when output is off.
  bool runTick() {
    if (!on_ || target_ == nullptr) return false;
    currentTick = ticksRun;
    target_->tick();
    ++ticksRun;
    ++ticksSinceStart_;
    return true;
  }
  // Runs ticks until output stops; returns how many ran.
  long runUntilStopped(long limit = 1'000'000) {
    long ran = 0;
    while (on_ && ran < limit && runTick()) ++ran;
    return ran;
  }
  bool on() const { return on_; }

  std::vector<SinkCall> calls;
  long ticksRun = 0;      // ticks run in all
  long currentTick = -1;  // index of the tick running or last run
  long awaits = 0;

 private:
  TickTarget* target_ = nullptr;
  bool on_ = false;
  long ticksSinceStart_ = 0;
};

}  // namespace tavrimon::testing
