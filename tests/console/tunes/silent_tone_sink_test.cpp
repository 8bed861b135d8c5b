#include "console/tunes/silent_tone_sink.h"

#include <gtest/gtest.h>

#include <atomic>

#include "console/tunes/tune_player.h"

namespace tavrimon {
namespace {

TEST(SilentToneSinkTest, TickOffsetsAreExactOverAnyLength) {
  EXPECT_EQ(tickOffset(0).count(), 0);
  EXPECT_EQ(tickOffset(1).count(), 1'716'421);  // 2048/1193180 s, rounded down
  // The closing tune's 1736 ticks: 2979.71 ms.
  EXPECT_EQ(tickOffset(1736).count(), 2'979'708'007);
  // A whole tone-clock second of ticks is exactly 2048 s: no drift accumulates.
  EXPECT_EQ(tickOffset(1193180).count(), 2048LL * 1'000'000'000LL);
  EXPECT_EQ(tickOffset(3 * 1193180 + 1736).count(), 3 * 2048LL * 1'000'000'000LL + 2'979'708'007);
}

// Counts ticks, and stops the sink from inside a tick after `limit` of them.
struct CountingTarget final : TickTarget {
  ToneSink* sink = nullptr;
  int limit = 0;
  std::atomic<int> ticks{0};
  void tick() override {
    if (++ticks == limit) sink->stopOutput();
  }
};

TEST(SilentToneSinkTest, TicksWhileOnAndStopsFromInsideATick) {
  SilentToneSink sink;
  CountingTarget target;
  target.sink = &sink;
  target.limit = 20;
  sink.bindTicks(target);
  sink.startOutput();
  while (target.ticks.load() < 20) sink.awaitTick();
  sink.awaitTick();  // returns at once now that output is off
  EXPECT_EQ(target.ticks.load(), 20);
}

TEST(SilentToneSinkTest, NoTickRunsOnceStopOutputHasReturned) {
  SilentToneSink sink;
  CountingTarget target;
  sink.bindTicks(target);
  for (int round = 0; round < 50; ++round) {
    sink.startOutput();
    sink.awaitTick();
    sink.stopOutput();
    const int stopped = target.ticks.load();
    sink.awaitTick();
    EXPECT_EQ(target.ticks.load(), stopped);
  }
}

TEST(SilentToneSinkTest, DrivesTheTunePlayerThroughATuneToItsEnd) {
  SilentToneSink sink;
  TunePlayer player(sink);
  player.play("t255l64cdefgab");
  player.drain();
  EXPECT_FALSE(player.running());
  EXPECT_EQ(player.queued(), 0);
  player.play("mbt255l64cdefgab");
  player.shutdown();
  EXPECT_FALSE(player.running());
}

}  // namespace
}  // namespace tavrimon
