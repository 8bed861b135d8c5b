/*
 * Checks when the tune player returns to its caller, when its tones change and when output stops,
 * against a sink whose ticks run under the test's control. Each test plays tunes into the sink,
 * runs ticks itself or lets a waiting play or drain run them, and then reads the recorded calls
 * back as ticks and divisors. Settings, queue and output state live in one player, so a second
 * play within a test continues from where the first left them.
 */
#include "console/tunes/tune_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/screen/illegal_function_call.h"
#include "tests/support/manual_tone_sink.h"

namespace tavrimon {
namespace {

using testing::ManualToneSink;
using testing::SinkCall;
using Kind = SinkCall::Kind;

constexpr std::string_view kClosingTune = "o2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b";

// The sink is declared before the player that is built on it, so it exists first and is destroyed
// last.
struct TunePlayerTest : ::testing::Test {
  ManualToneSink sink;
  TunePlayer player{sink};

  // The tone changes the sink saw, as (tick, divisor) with 18 for silence.
  std::vector<std::pair<long, int>> toneChanges() const {
    std::vector<std::pair<long, int>> changes;
    // A rest that follows a tail adds its own pair although the output is already silent, so the
    // result has one pair for each entry begun.
    for (const SinkCall& call : sink.calls) {
      if (call.kind == Kind::Tone) changes.emplace_back(call.tick, call.divisor);
      if (call.kind == Kind::Silent) changes.emplace_back(call.tick, 18);
    }
    return changes;
  }
  // Gives the tick of the first stop, or -1 when output never stopped, which no expected tick can
  // equal.
  long stopTick() const {
    for (const SinkCall& call : sink.calls) {
      if (call.kind == Kind::Stop) return call.tick;
    }
    return -1;
  }
};

TEST_F(TunePlayerTest, MenuToneReturnsBeforeItsFirstTickAndSoundsForItsLength) {
  player.play("b");
  EXPECT_EQ(sink.ticksRun, 0);
  // A note counts once in waiting() but twice in queued(), because its sounding part and its tail
  // are separate entries.
  EXPECT_EQ(player.waiting(), 1);
  EXPECT_EQ(player.queued(), 2);
  ASSERT_TRUE(sink.on());
  sink.runUntilStopped();
  EXPECT_EQ(toneChanges(), (std::vector<std::pair<long, int>>{{0, 603}, {262, 18}}));
  EXPECT_EQ(stopTick(), 299);
  EXPECT_FALSE(player.running());
  EXPECT_EQ(player.queued(), 0);
}

TEST_F(TunePlayerTest, ClosingTuneReturnsDuringItsLastRestAndDrainsAfterItsTail) {
  player.play(kClosingTune);
  // Returns during tick 1662: ticks 0 to 1662 have run.
  EXPECT_EQ(sink.ticksRun, 1663);
  // The last rest spans ticks 1588 to 1662. In its final tick only the last note still waits, and
  // that is the moment a foreground play returns.
  EXPECT_EQ(player.waiting(), 1);
  EXPECT_EQ(player.ticksLeft(), 1);
  player.drain();
  EXPECT_EQ(stopTick(), 1736);
  EXPECT_FALSE(sink.on());

  // Every note and rest starts on the tick the tune's table gives; a note's
  // silent tail follows its sounding part (115 ticks for length 9, else 64).
  struct Row {
    long start;
    int divisor;  // 18 for a rest
    long sounding;
  };
  // The first row becomes (0, 2415) and (115, 18). Its tail of 16 ticks ends at 131, where the
  // rest starts, and 75 ticks later, at 206, the next note begins.
  const Row rows[] = {{0, 2415, 115},  {131, 18, 0},     {206, 2415, 64},  {279, 2711, 64},
                      {352, 2711, 64}, {425, 18, 0},     {500, 3224, 64},  {573, 18, 0},
                      {648, 3224, 64}, {721, 18, 0},     {796, 3224, 64},  {869, 3615, 64},
                      {942, 3615, 64}, {1015, 3615, 64}, {1088, 18, 0},    {1163, 4830, 115},
                      {1294, 18, 0},   {1369, 4830, 64}, {1442, 5423, 64}, {1515, 5423, 64},
                      {1588, 18, 0},   {1663, 4830, 64}};
  std::vector<std::pair<long, int>> expected;
  for (const Row& row : rows) {
    expected.emplace_back(row.start, row.divisor);
    if (row.divisor != 18) expected.emplace_back(row.start + row.sounding, 18);
  }
  EXPECT_EQ(toneChanges(), expected);
  // The 15 notes give two changes each and the 7 rests one each: 30 + 7 = 37.
  EXPECT_EQ(expected.size(), 37u);
}

TEST_F(TunePlayerTest, SecondToneWhileTheFirstSoundsIsAppendedWithoutAGap) {
  player.play("b");
  // One tick makes the first tone begin, so that it no longer counts as waiting when the second is
  // placed.
  sink.runTick();
  player.play("b");
  // Returns during the last tick of the first tone's sounding part.
  EXPECT_EQ(sink.ticksRun, 262);
  EXPECT_EQ(player.waiting(), 1);
  EXPECT_EQ(player.ticksLeft(), 1);
  sink.runUntilStopped();
  // The first tone takes 262 + 37 = 299 ticks, so the second repeats the same pattern 299 ticks
  // later.
  EXPECT_EQ(toneChanges(),
            (std::vector<std::pair<long, int>>{{0, 603}, {262, 18}, {299, 603}, {561, 18}}));
  EXPECT_EQ(stopTick(), 598);
}

TEST_F(TunePlayerTest, ClosingTuneFollowsAMenuToneStillSounding) {
  player.play("b");
  for (int i = 0; i < 100; ++i) sink.runTick();
  player.play(kClosingTune);
  player.drain();
  const auto changes = toneChanges();
  ASSERT_GE(changes.size(), 3u);
  // Entries 0 and 1 are the menu tone and its tail, so entry 2 is the first note of the closing
  // tune.
  EXPECT_EQ(changes[2], (std::pair<long, int>{299, 2415}));
  EXPECT_EQ(stopTick(), 299 + 1736);
  // A single start shows that the second tune joined the running output instead of restarting it.
  EXPECT_EQ(std::count_if(sink.calls.begin(), sink.calls.end(),
                          [](const SinkCall& call) { return call.kind == Kind::Start; }),
            1);
}

TEST_F(TunePlayerTest, ShutdownCutsOffAtOnceAndDiscardsTheQueue) {
  // Background mode makes play return at once, which leaves notes in the queue for shutdown to
  // discard.
  player.play("mbcdefg");
  for (int i = 0; i < 10; ++i) sink.runTick();
  player.shutdown();
  EXPECT_FALSE(sink.on());
  EXPECT_FALSE(sink.runTick());
  EXPECT_EQ(player.queued(), 0);
  EXPECT_EQ(player.waiting(), 0);
  EXPECT_EQ(player.ticksLeft(), 0);
  EXPECT_FALSE(player.running());
  player.drain();  // nothing left to wait for
}

TEST_F(TunePlayerTest, SettingsOnlyTuneStartsNothingAndKeepsItsSettings) {
  player.play("o2l16");
  EXPECT_TRUE(sink.calls.empty());
  EXPECT_EQ(player.settings().octave, 2);
  EXPECT_EQ(player.settings().defaultLength, 16);
  player.play("b");
  sink.runUntilStopped();
  // In the default octave this b would have divisor 603; 2415 shows that octave 2 outlived the
  // first tune.
  EXPECT_EQ(toneChanges().front(), (std::pair<long, int>{0, 2415}));
}

TEST_F(TunePlayerTest, FullQueueStartsOutputAndWaitsForRoom) {
  // 39 rests of one entry each, in background mode: the 39th waits until the
  // first has begun, and output began when the queue first filled.
  std::string rests;
  for (int i = 0; i < 39; ++i) rests += "n0";
  player.play("mbt255l64" + rests);
  ASSERT_FALSE(sink.calls.empty());
  EXPECT_EQ(sink.calls.front(), (SinkCall{Kind::Start, 0, 0}));
  EXPECT_EQ(sink.ticksRun, 1);
  // One of the 39 rests has begun and left the queue, so the other 38 fill it. Rests have no tail,
  // which is why both counts agree.
  EXPECT_EQ(player.queued(), TunePlayer::kQueueSize);
  EXPECT_EQ(player.waiting(), TunePlayer::kQueueSize);
  sink.runUntilStopped();
  EXPECT_EQ(toneChanges().size(), 39u);
  // Each rest of 5 units lasts 7 ticks, back to back.
  EXPECT_EQ(stopTick(), 39 * 7);
}

TEST_F(TunePlayerTest, BackgroundPlayReturnsAsSoonAsOutputStarts) {
  player.play("mbcdefgab");
  EXPECT_EQ(sink.ticksRun, 0);
  EXPECT_TRUE(sink.on());
  EXPECT_EQ(player.waiting(), 7);
}

TEST_F(TunePlayerTest, MalformedTuneKeepsWhatWasQueuedAndStartsNothing) {
  // The c and the d are placed, two entries each, before the x throws. Output starts only when the
  // queue fills or the tune has been read to its end, so the sink stays off.
  EXPECT_THROW(player.play("cdx"), IllegalFunctionCall);
  EXPECT_EQ(player.queued(), 4);
  EXPECT_EQ(player.waiting(), 2);
  EXPECT_FALSE(sink.on());
}

TEST_F(TunePlayerTest, WaitHookRunsAtEveryLookOfAWait) {
  int looks = 0;
  player.setWaitHook([&] { ++looks; });
  player.play(kClosingTune);
  EXPECT_EQ(looks, 1663);
  player.drain();
  // Draining covers ticks 1663 to 1736, the 74 that end with the stop. The lower bound leaves room
  // for further looks.
  EXPECT_GE(looks, 1663 + 74);
}

}  // namespace
}  // namespace tavrimon
