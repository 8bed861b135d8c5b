// The device tone sink's own logic, on a fake PCM device: ticks on their
// time whether the device blocks, never blocks or fails mid-tune; mute and
// its drop; a cut against a drain; a restart between two tunes. Times are
// checked against the steady clock with slack for a shared, loaded machine.
#include "console/tunes/alsa_tone_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string_view>
#include <thread>
#include <vector>

#include "console/tunes/silent_tone_sink.h"
#include "console/tunes/tune_player.h"
#include "tests/support/fake_pcm_device.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using testing::FakePcmDevice;
using testing::FakePcmOptions;
using Clock = std::chrono::steady_clock;
using Pace = FakePcmOptions::Pace;
using Delay = FakePcmOptions::Delay;

constexpr std::string_view kClosingTune = "o2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b";
constexpr long kClosingTuneTicks = 1736;  // 2979.71 ms
constexpr std::string_view kShortTune = "t255l16cdefgab";
constexpr auto kTick = std::chrono::nanoseconds(1'716'421);
constexpr auto kTickSlack = 10 * kTick;  // one tick may come this late on a loaded machine

double ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}
Clock::duration framesToTime(std::uint64_t frames) {
  return std::chrono::nanoseconds(frames * 1'000'000'000 / AlsaToneSink::kSampleRate);
}

// Stands between the sink and the player and notes when each tick ran, and
// at which tick each start came.
class TimedTicks final : public ToneSink, public TickTarget {
 public:
  explicit TimedTicks(ToneSink& inner) : inner_(inner) { times_.reserve(20000); }

  void bindTicks(TickTarget& target) override {
    target_ = &target;
    inner_.bindTicks(*this);
  }
  void startOutput() override {
    starts_.push_back(count_.load());
    inner_.startOutput();
  }
  void setTone(std::uint16_t divisor) override { inner_.setTone(divisor); }
  void setSilent() override { inner_.setSilent(); }
  void stopOutput() override { inner_.stopOutput(); }
  void awaitTick() override { inner_.awaitTick(); }
  void awaitPlayedOut() override { inner_.awaitPlayedOut(); }
  void setMuted(bool muted) override { inner_.setMuted(muted); }

  void tick() override {
    times_.push_back(Clock::now());
    count_.fetch_add(1, std::memory_order_release);
    target_->tick();
  }

  long count() const { return count_.load(std::memory_order_acquire); }
  // Read once output has stopped and been played out.
  const std::vector<Clock::time_point>& times() const { return times_; }
  const std::vector<long>& starts() const { return starts_; }

 private:
  ToneSink& inner_;
  TickTarget* target_ = nullptr;
  std::vector<Clock::time_point> times_;
  std::vector<long> starts_;
  std::atomic<long> count_{0};
};

// The sink on a fake device, with the player on top.
struct Rig {
  explicit Rig(FakePcmOptions options)
      : fake(new FakePcmDevice(options)),
        sink(std::unique_ptr<PcmDevice>(fake)),
        ticks(sink),
        player(ticks) {}
  FakePcmDevice* fake;  // owned by the sink
  AlsaToneSink sink;
  TimedTicks ticks;
  TunePlayer player;

  // Plays `tune` and waits until it has been heard; how long that took.
  Clock::duration playAndDrain(std::string_view tune) {
    const Clock::time_point began = Clock::now();
    player.play(tune);
    player.drain();
    return Clock::now() - began;
  }
};

// Each tick from `first` on runs within slack of its time on the line that
// begins at tick `first`: at most `lead` (plus slack) early, as a device may
// take samples that far ahead of hearing them, and at most slack late. Ticks
// from `tighterFrom` on may be only `tighterLead` early.
void expectTicksOnTime(const std::vector<Clock::time_point>& times, std::size_t first,
                       std::size_t end, Clock::duration lead, std::size_t tighterFrom,
                       Clock::duration tighterLead) {
  ASSERT_LT(first, end);
  ASSERT_LE(end, times.size());
  int reported = 0;
  for (std::size_t k = first; k < end; ++k) {
    const Clock::time_point due = times[first] + tickOffset(k - first);
    const Clock::duration allowedEarly = (k >= tighterFrom ? tighterLead : lead) + kTickSlack;
    const bool onTime = times[k] >= due - allowedEarly && times[k] <= due + kTickSlack;
    if (!onTime && reported++ < 5) {
      ADD_FAILURE() << "tick " << k - first << " ran " << ms(times[k] - due)
                    << " ms from its time (allowed " << -ms(allowedEarly) << " to "
                    << ms(kTickSlack) << ")";
    }
  }
  EXPECT_EQ(reported, 0) << "ticks off their time";
}

struct TimingCase {
  const char* name;
  FakePcmOptions device;
};

void PrintTo(const TimingCase& c, std::ostream* out) {
  *out << c.name;
}

class SinkTimingTest : public ::testing::TestWithParam<TimingCase> {};

// Whatever the device does, the closing tune's ticks keep their schedule and
// play-then-drain (Q to exit) takes the tune's length.
TEST_P(SinkTimingTest, EveryTickOnItsTimeAndTheTuneTakesItsLength) {
  const FakePcmOptions device = GetParam().device;
  Rig rig(device);
  const Clock::duration took = rig.playAndDrain(kClosingTune);

  const std::vector<Clock::time_point>& times = rig.ticks.times();
  ASSERT_EQ(times.size(), static_cast<std::size_t>(kClosingTuneTicks + 1));
  const Clock::duration buffer = framesToTime(device.bufferFrames);
  const Clock::duration period = framesToTime(device.periodFrames);
  // Once the device has failed, and what it held has been heard, ticks run
  // on the line itself: at most a period early.
  std::size_t afterFailure = times.size();
  if (device.failAfterFrames) {
    const std::uint64_t settled =
        *device.failAfterFrames + device.bufferFrames + 2 * device.periodFrames;
    afterFailure = 0;
    while (afterFailure < times.size() &&
           tickSample(afterFailure, AlsaToneSink::kSampleRate) < settled) {
      ++afterFailure;
    }
  }
  expectTicksOnTime(times, 0, times.size(), buffer + period, afterFailure, period);

  const Clock::duration length = tickOffset(kClosingTuneTicks);
  EXPECT_GE(took, length - 3ms) << ms(took) << " ms";
  EXPECT_LE(took, length + period + 40ms) << ms(took) << " ms";
}

FakePcmOptions device(Pace pace, Delay delay, std::optional<std::uint64_t> failAfter = {}) {
  FakePcmOptions options;
  options.pace = pace;
  options.delay = delay;
  options.failAfterFrames = failAfter;
  return options;
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SinkTimingTest,
    ::testing::Values(
        TimingCase{"Blocks", device(Pace::RealTime, Delay::True)},
        TimingCase{"NeverBlocksSaysNoDelay", device(Pace::Instant, Delay::Zero)},
        TimingCase{"NeverBlocksSaysAHugeDelay", device(Pace::Instant, Delay::Huge)},
        TimingCase{"FailsHalfASecondIn", device(Pace::RealTime, Delay::True, 24000)},
        TimingCase{"FailsHalfASecondInWithoutADelay", device(Pace::RealTime, Delay::None, 24000)},
        TimingCase{"FailsHalfASecondInSayingAHugeDelay",
                   device(Pace::RealTime, Delay::Huge, 24000)},
        TimingCase{"FailsOnItsFirstWrite", device(Pace::RealTime, Delay::True, 0)},
        TimingCase{"NeverBlocksAndFailsTwoSecondsIn", device(Pace::Instant, Delay::Zero, 96000)}),
    [](const ::testing::TestParamInfo<TimingCase>& param) {
      return std::string(param.param.name);
    });

// Muting (on suspend) drops what the device holds, so nothing more is heard
// at once, and sends silence while the ticks go on; unmuting sounds again.
TEST(AlsaToneSinkTest, MutingDropsWhatTheDeviceHoldsAndTicksGoOnSilent) {
  Rig rig(device(Pace::RealTime, Delay::True));
  rig.player.play("mbl1o3cccc");  // four seconds of tone, in the background
  std::this_thread::sleep_for(300ms);

  rig.sink.setMuted(true);
  ASSERT_EQ(rig.fake->drops(), 1) << "setMuted(true) returned before the drop";
  const std::size_t droppedAt = rig.fake->dropsAt().front();
  const long ticksMuted = rig.ticks.count();
  std::this_thread::sleep_for(300ms);
  EXPECT_GT(rig.ticks.count() - ticksMuted, 80) << "ticks stopped while muted";
  const std::size_t unmutedAt = rig.fake->samplesTaken();
  rig.sink.setMuted(false);
  std::this_thread::sleep_for(300ms);
  rig.player.shutdown();

  const std::vector<std::int16_t> samples = rig.fake->samples();
  ASSERT_GT(samples.size(), unmutedAt + 4800);
  EXPECT_TRUE(std::any_of(samples.begin(), samples.begin() + static_cast<long>(droppedAt),
                          [](std::int16_t s) { return s != 0; }));
  EXPECT_TRUE(std::all_of(samples.begin() + static_cast<long>(droppedAt),
                          samples.begin() + static_cast<long>(unmutedAt),
                          [](std::int16_t s) { return s == 0; }))
      << "sound while muted";
  EXPECT_TRUE(std::any_of(samples.begin() + static_cast<long>(unmutedAt) + 1920, samples.end(),
                          [](std::int16_t s) { return s != 0; }))
      << "no sound once unmuted";
}

// With nothing playing, or a device that has failed, there is nothing to drop.
TEST(AlsaToneSinkTest, MutingWithNothingToDropReturnsAtOnce) {
  struct Case {
    const char* name;
    FakePcmOptions device;
    bool playing;
  };
  const Case cases[] = {{"idle", device(Pace::RealTime, Delay::True), false},
                        {"failed device", device(Pace::RealTime, Delay::True, 0), true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.device);
    if (c.playing) rig.player.play("mbl1o3cc");
    std::this_thread::sleep_for(100ms);
    const Clock::time_point began = Clock::now();
    rig.sink.setMuted(true);
    EXPECT_LT(Clock::now() - began, 1s);
    EXPECT_EQ(rig.fake->drops(), 0);
    rig.sink.setMuted(false);
    rig.player.shutdown();
  }
}

// A tune that ends by itself is played out (drained); one that the program
// side cuts off is dropped, and no tick runs once stopOutput has returned,
// even while the device is stuck in a write.
TEST(AlsaToneSinkTest, ACutDropsAndStopsTheTicksWhereAnEndDrains) {
  struct Case {
    const char* name;
    FakePcmOptions device;
    bool cut;
  };
  FakePcmOptions stalling = device(Pace::RealTime, Delay::True);
  stalling.stallAtFrame = 48000 / 5;
  stalling.stallFor = 1500ms;
  const Case cases[] = {{"ends by itself", device(Pace::RealTime, Delay::True), false},
                        {"cut off", device(Pace::RealTime, Delay::True), true},
                        {"cut off while the device stalls", stalling, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.device);
    if (!c.cut) {
      rig.playAndDrain(kShortTune);
      // Drained, not dropped, and heard to the end before drain returned.
      EXPECT_EQ(rig.fake->drains(), 1);
      EXPECT_EQ(rig.fake->drops(), 0);
      ASSERT_TRUE(rig.fake->firstHeard());
      const std::size_t taken = rig.fake->samplesTaken();
      EXPECT_GE(Clock::now(), *rig.fake->firstHeard() + framesToTime(taken));
      continue;
    }
    rig.player.play("mbl1o3cccc");
    std::this_thread::sleep_for(400ms);
    const Clock::time_point began = Clock::now();
    rig.player.shutdown();
    EXPECT_LT(Clock::now() - began, 500ms) << "stopOutput waited for the device";
    const long stopped = rig.ticks.count();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(rig.ticks.count(), stopped) << "a tick ran after stopOutput returned";
    rig.sink.awaitPlayedOut();
    EXPECT_EQ(rig.fake->drops(), 1);
    EXPECT_EQ(rig.fake->drains(), 0);
  }
}

// A second tune after the first has ended keeps its own schedule, whether it
// comes once the first has been heard or while the device still plays it out.
TEST(AlsaToneSinkTest, ASecondTuneAfterARestartKeepsItsSchedule) {
  struct Case {
    const char* name;
    FakePcmOptions device;
    bool drainBetween;
  };
  const Case cases[] = {
      {"blocking device, drained between", device(Pace::RealTime, Delay::True), true},
      {"blocking device, while playing out", device(Pace::RealTime, Delay::True), false},
      {"device that never blocks, drained between", device(Pace::Instant, Delay::Zero), true},
      {"device that never blocks, while playing out", device(Pace::Instant, Delay::Zero), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig(c.device);
    const Clock::duration firstTook = rig.playAndDrain(kShortTune);
    if (!c.drainBetween) {
      rig.player.play(kShortTune);
      while (rig.player.running()) rig.sink.awaitTick();
    }
    const Clock::duration secondTook = rig.playAndDrain(kShortTune);
    const std::vector<long>& starts = rig.ticks.starts();
    const std::vector<Clock::time_point>& times = rig.ticks.times();
    ASSERT_EQ(starts.size(), c.drainBetween ? 2u : 3u);
    const Clock::duration lead = framesToTime(c.device.bufferFrames + c.device.periodFrames);
    for (std::size_t s = 0; s < starts.size(); ++s) {
      const std::size_t end =
          s + 1 < starts.size() ? static_cast<std::size_t>(starts[s + 1]) : times.size();
      SCOPED_TRACE(s);
      expectTicksOnTime(times, static_cast<std::size_t>(starts[s]), end, lead, end, lead);
    }
    // Each stretch after a drain readies the device again.
    if (c.drainBetween) {
      EXPECT_EQ(rig.fake->prepares(), 2);
    }
    const Clock::duration length = tickOffset(
        static_cast<std::uint64_t>(times.size() - 1 - static_cast<std::size_t>(starts.back())));
    EXPECT_GE(firstTook, length - 3ms) << ms(firstTook);
    EXPECT_GE(secondTook, length - 3ms) << ms(secondTook);
    EXPECT_LE(secondTook, length + lead + 40ms) << ms(secondTook);
  }
}

}  // namespace
}  // namespace tavrimon
