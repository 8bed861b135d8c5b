/*
 * Stamps the arrival of ticks and compares the stamps with the schedule given by tickOffset.
 * driftRun lets the silent sink call a target and waits until the last stamp is in; plainSleepRun
 * fills the same kind of list by sleeping. Both hand it to driftOf, so the two results compare
 * directly.
 */
#include "bench/perf/tick_drift.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "bench/perf/figures.h"
#include "console/tunes/silent_tone_sink.h"

namespace tavrimon::perf {
namespace {

class StampingTarget final : public tavrimon::TickTarget {
 public:
  StampingTarget(tavrimon::ToneSink& sink, std::size_t ticks) : sink_(sink), at_(ticks + 1) {}
  void tick() override {
    at_[count_] = Clock::now();
    // This stamp fills at_, so the output has to stop here: a further tick would write past the
    // end. Storing done_ afterwards makes the stamps visible to the thread leaving wait().
    if (++count_ == at_.size()) {
      sink_.stopOutput();
      done_.store(true);
      done_.notify_all();
    }
  }
  void wait() { done_.wait(false); }
  const std::vector<Clock::time_point>& stamps() const { return at_; }

 private:
  tavrimon::ToneSink& sink_;
  std::vector<Clock::time_point> at_;
  std::size_t count_ = 0;  // timer thread only
  std::atomic<bool> done_{false};
};

Drift driftOf(const std::vector<Clock::time_point>& at, std::size_t ticks) {
  Drift drift;
  double largest = 0;
  std::vector<double> offsets;
  for (std::size_t n = 0; n < at.size(); ++n) {
    const double off = millis(at[n] - at[0] - tavrimon::tickOffset(n));
    if (std::abs(off) > std::abs(largest)) largest = off;
    offsets.push_back(off);
  }
  drift.endMs = millis(at[ticks] - at[0] - tavrimon::tickOffset(ticks));
  drift.largestMs = largest;
  drift.lateTicks = static_cast<double>(
      std::count_if(offsets.begin(), offsets.end(), [](double off) { return off > kTickMs; }));
  std::sort(offsets.begin(), offsets.end());
  // With 10,001 offsets the index is 10001 * 999 / 1000 = 9990, which leaves the ten latest above
  // it.
  drift.p999Ms = offsets[offsets.size() * 999 / 1000];
  return drift;
}

}  // namespace

Drift driftRun(std::size_t ticks) {
  tavrimon::SilentToneSink sink;
  StampingTarget target(sink, ticks);
  sink.bindTicks(target);
  sink.startOutput();
  target.wait();
  return driftOf(target.stamps(), ticks);
}

Drift plainSleepRun(std::size_t ticks) {
  std::vector<Clock::time_point> at(ticks + 1);
  const Clock::time_point first = Clock::now();
  for (std::size_t n = 0; n < at.size(); ++n) {
    // Deadlines count from first, so one late wake-up does not push back the later ones.
    std::this_thread::sleep_until(first + tavrimon::tickOffset(n));
    at[n] = Clock::now();
  }
  return driftOf(at, ticks);
}

}  // namespace tavrimon::perf
