// The tune player with real tick threads: the program side filling the ring
// while the tick drains it, and shutdown racing the tick. Built under
// ThreadSanitizer by `./dev test`; each case is also an exact check on what
// was sounded, so that a lost, doubled or late tick fails without TSan too.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "console/tunes/silent_tone_sink.h"
#include "console/tunes/tune_player.h"
#include "console/tunes/tune_reader.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;

// Set on the tick thread while CountingSink::tick runs.
thread_local bool insideTick = false;

// Stands between a sink and the player: counts the ticks the player gets,
// records the tone changes and which stops came from inside a tick, and
// counts ticks that arrive once `close` has been called (after shutdown).
class CountingSink final : public ToneSink, public TickTarget {
 public:
  explicit CountingSink(ToneSink& inner) : inner_(inner) {}

  void bindTicks(TickTarget& target) override {
    target_ = &target;
    inner_.bindTicks(*this);
  }
  void startOutput() override { inner_.startOutput(); }
  void setTone(std::uint16_t divisor) override {
    sounded_.push_back(divisor);
    inner_.setTone(divisor);
  }
  void setSilent() override {
    sounded_.push_back(kSilentDivisor);
    inner_.setSilent();
  }
  void stopOutput() override {
    if (insideTick) ++tickStops_;
    inner_.stopOutput();
  }
  void awaitTick() override { inner_.awaitTick(); }
  void awaitPlayedOut() override { inner_.awaitPlayedOut(); }

  void tick() override {
    if (closed_.load()) ++lateTicks_;
    ticks_.fetch_add(1, std::memory_order_relaxed);
    insideTick = true;
    target_->tick();
    insideTick = false;
  }

  // From now on any tick is late; `open` ends that.
  void close() { closed_.store(true); }
  void open() { closed_.store(false); }

  long ticks() const { return ticks_.load(); }
  long lateTicks() const { return lateTicks_.load(); }
  // Written by the tick thread; read only once output has stopped.
  long tickStops() const { return tickStops_; }
  const std::vector<std::uint16_t>& sounded() const { return sounded_; }

 private:
  ToneSink& inner_;
  TickTarget* target_ = nullptr;
  std::atomic<long> ticks_{0};
  std::atomic<long> lateTicks_{0};
  std::atomic<bool> closed_{false};
  long tickStops_ = 0;
  std::vector<std::uint16_t> sounded_;
};

// A sink whose tick source is a plain thread calling tick back to back while
// output is on, to make the player's two sides interleave as often as they can.
// Like the silent sink, no tick runs once a program-side stopOutput has returned.
class FreeRunningSink final : public ToneSink {
 public:
  FreeRunningSink() : thread_([this] { run(); }) {}
  ~FreeRunningSink() override {
    quit_.store(true);
    on_.store(false);
    wake_.fetch_add(1);
    wake_.notify_all();
    thread_.join();
  }
  FreeRunningSink(const FreeRunningSink&) = delete;
  FreeRunningSink& operator=(const FreeRunningSink&) = delete;

  void bindTicks(TickTarget& target) override { target_ = &target; }
  void startOutput() override {
    on_.store(true);
    wake_.fetch_add(1);
    wake_.notify_all();
  }
  void setTone(std::uint16_t) override {}
  void setSilent() override {}
  void stopOutput() override {
    on_.store(false);
    if (std::this_thread::get_id() == thread_.get_id()) return;
    while (inTick_.load()) std::this_thread::yield();
  }
  void awaitTick() override {
    const std::uint32_t seen = ticks_.load();
    if (!on_.load()) return;
    ticks_.wait(seen);
  }

 private:
  void run() {
    while (!quit_.load()) {
      const std::uint32_t wake = wake_.load();
      if (!on_.load()) {
        wake_.wait(wake);
        continue;
      }
      // Raised before on_ is looked at: a stopOutput that cleared on_ either stops this tick or
      // waits for it.
      inTick_.store(true);
      if (on_.load()) target_->tick();
      inTick_.store(false);
      ticks_.fetch_add(1);
      ticks_.notify_all();
    }
  }

  TickTarget* target_ = nullptr;
  std::atomic<bool> on_{false};
  std::atomic<bool> quit_{false};
  std::atomic<bool> inTick_{false};
  std::atomic<std::uint32_t> wake_{0};
  std::atomic<std::uint32_t> ticks_{0};
  std::thread thread_;
};

// What the tunes played so far must sound: read with a copy of the player's settings.
struct Expected final : ToneEntryQueue {
  TuneSettings settings;
  std::vector<std::uint16_t> divisors;
  long ticks = 0;
  void place(const ToneEntry& entry) override {
    divisors.push_back(entry.divisor);
    ticks += entry.ticks;
  }
  void read(std::string_view tune) { readTune(tune, settings, *this); }
};

// Short staccato notes at the fastest tempo: entries of 4 and 1 ticks.
std::string shortTune(std::mt19937& random, bool background, int maxNotes) {
  static constexpr std::string_view kNotes = "cdefgab";
  std::string tune = background ? "mbt255l64ms" : "mft255l64ms";
  const int notes = std::uniform_int_distribution<int>(1, maxNotes)(random);
  for (int i = 0; i < notes; ++i) tune += kNotes[static_cast<std::size_t>(i) % kNotes.size()];
  return tune;
}

// Plays `rounds` short tunes in background and foreground mode, draining now
// and then: the ring is filled past full, drained to empty and restarted over
// and over. Afterwards every entry must have sounded once, in order, for its
// ticks, with one more tick for each time output stopped by itself.
void fillAndDrain(ToneSink& inner, int rounds, int maxNotes) {
  CountingSink sink(inner);
  TunePlayer player(sink);
  Expected expected;
  std::mt19937 random(20261222);
  for (int round = 0; round < rounds; ++round) {
    const int choice = std::uniform_int_distribution<int>(0, 5)(random);
    if (choice == 0) {
      player.drain();
      ASSERT_FALSE(player.running()) << round;
      ASSERT_EQ(player.queued(), 0) << round;
      ASSERT_EQ(player.waiting(), 0) << round;
      continue;
    }
    const std::string tune = shortTune(random, choice > 2, maxNotes);
    expected.read(tune);
    player.play(tune);
  }
  player.drain();
  EXPECT_FALSE(player.running());
  EXPECT_EQ(player.queued(), 0);
  EXPECT_EQ(player.waiting(), 0);
  EXPECT_EQ(player.ticksLeft(), 0);
  EXPECT_EQ(player.settings(), expected.settings);
  ASSERT_EQ(sink.sounded().size(), expected.divisors.size());
  EXPECT_EQ(sink.sounded(), expected.divisors);
  EXPECT_GT(sink.tickStops(), 0);
  EXPECT_EQ(sink.ticks(), expected.ticks + sink.tickStops());
}

// Starts a tune in background mode and shuts down after a random wait, `rounds`
// times: once shutdown has returned no tick may come, every counter is zero,
// and the next play starts output again.
template <typename Wait>
void shutdownRace(ToneSink& inner, int rounds, Wait wait, std::chrono::microseconds watch) {
  CountingSink sink(inner);
  TunePlayer player(sink);
  std::mt19937 random(1225);
  // A long tune (notes of 262 and 37 ticks), and one that ends by itself within a few ticks.
  const std::string tunes[] = {"mbt120l4cdefgab", "mbt255l64msc"};
  int tickedBeforeShutdown = 0;
  for (int round = 0; round < rounds; ++round) {
    sink.open();
    const long ticksBefore = sink.ticks();
    player.play(tunes[round % 2]);
    wait(random);
    player.shutdown();
    sink.close();
    const long ticksAtShutdown = sink.ticks();
    if (ticksAtShutdown > ticksBefore) ++tickedBeforeShutdown;
    ASSERT_FALSE(player.running()) << round;
    ASSERT_EQ(player.queued(), 0) << round;
    ASSERT_EQ(player.waiting(), 0) << round;
    ASSERT_EQ(player.ticksLeft(), 0) << round;
    const auto watchUntil = std::chrono::steady_clock::now() + watch;
    while (std::chrono::steady_clock::now() < watchUntil) std::this_thread::yield();
    ASSERT_EQ(sink.lateTicks(), 0) << round;
    ASSERT_EQ(sink.ticks(), ticksAtShutdown) << round;
  }
  // Ticks ran before shutdown in many rounds: the race was run. How many
  // depends on how soon the tick thread gets a CPU, which on a loaded machine
  // (the whole suite runs in parallel) can be well under half the rounds.
  EXPECT_GT(tickedBeforeShutdown, rounds / 10);
}

TEST(TunePlayerConcurrencyTest, FillAndDrainOnTheSilentSinkSoundsEveryEntryOnceInOrder) {
  // Its ticks come at the real rate, 583 a second: about 1000 ticks here.
  SilentToneSink inner;
  fillAndDrain(inner, 60, 8);
}

TEST(TunePlayerConcurrencyTest,
     FillAndDrainAgainstAFreeRunningTickThreadSoundsEveryEntryOnceInOrder) {
  FreeRunningSink inner;
  fillAndDrain(inner, 3000, 40);
}

TEST(TunePlayerConcurrencyTest, ShutdownAtRandomMomentsOnTheSilentSinkStopsEveryTickAtOnce) {
  SilentToneSink inner;
  // Waits of 0 to 4 ms (up to two and a half ticks), then two tick periods' watch for a late tick.
  shutdownRace(
      inner, 200,
      [](std::mt19937& random) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random)));
      },
      3500us);
}

TEST(TunePlayerConcurrencyTest, ShutdownRacingAFreeRunningTickThreadStopsEveryTickAtOnce) {
  FreeRunningSink inner;
  shutdownRace(
      inner, 2000,
      [](std::mt19937& random) {
        const auto until =
            std::chrono::steady_clock::now() +
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 200)(random));
        while (std::chrono::steady_clock::now() < until) {
        }
      },
      100us);
}

}  // namespace
}  // namespace tavrimon
