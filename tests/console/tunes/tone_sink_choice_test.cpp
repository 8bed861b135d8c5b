/*
 * Checks how three optional settings become a sound choice, and what sink that choice yields when
 * its device will not open. The first test compares plain values from a table; the second builds a
 * real sink with stderr redirected, then plays a tune through it.
 */
#include "console/tunes/tone_sink_choice.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "console/tunes/silent_tone_sink.h"
#include "console/tunes/tune_player.h"

namespace tavrimon {
namespace {

TEST(ToneSinkChoiceTest, TheVariableAndTheLoginDecideTheSink) {
  struct Case {
    const char* sound;
    const char* ssh;
    const char* pulse;
    SoundChoice choice;
  };
  // An ssh value turns unset or "auto" into no sound unless a pulse value is given too. A named
  // device such as "pulse" overrides that, and "off" wins even with a pulse value.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, {true, "default"}},
      {"", nullptr, nullptr, {true, "default"}},
      {"auto", nullptr, nullptr, {true, "default"}},
      {"off", nullptr, nullptr, {}},
      {"hw:1,0", nullptr, nullptr, {true, "hw:1,0"}},
      {nullptr, "10.0.0.1 5000 10.0.0.2 22", nullptr, {}},
      {"auto", "10.0.0.1 5000 10.0.0.2 22", nullptr, {}},
      {nullptr, "10.0.0.1 5000 10.0.0.2 22", "tcp:localhost:4713", {true, "default"}},
      {"pulse", "10.0.0.1 5000 10.0.0.2 22", nullptr, {true, "pulse"}},
      {"off", "10.0.0.1 5000 10.0.0.2 22", "tcp:localhost:4713", {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(soundChoiceFor(c.sound, c.ssh, c.pulse), c.choice)
        << (c.sound ? c.sound : "(unset)") << " / " << (c.ssh ? "ssh" : "local");
  }
}

TEST(ToneSinkChoiceTest, DeviceThatCannotBeOpenedFallsBackToSilenceQuietly) {
  // Whatever ALSA would print goes nowhere: standard error stays empty.
  std::fflush(stderr);
  std::FILE* captured = std::tmpfile();
  ASSERT_NE(captured, nullptr);
  const int saved = dup(fileno(stderr));
  // Redirecting the descriptor, not the stream, also catches library output that bypasses this
  // stream.
  dup2(fileno(captured), fileno(stderr));
  const std::unique_ptr<ToneSink> sink = makeToneSink({true, "tavrimon_no_such_device"});
  // Buffered text must reach the capture file before the descriptor is restored.
  std::fflush(stderr);
  dup2(saved, fileno(stderr));
  close(saved);
  // Duplicated descriptors share one file offset, so anything written to stderr would move this
  // position off zero.
  EXPECT_EQ(std::ftell(captured), 0);
  std::fclose(captured);
  ASSERT_NE(dynamic_cast<SilentToneSink*>(sink.get()), nullptr);
  // And every timing holds on it: the menu tone plays out and output stops.
  TunePlayer player(*sink);
  player.play("t255b");
  player.drain();
  EXPECT_FALSE(player.running());
}

}  // namespace
}  // namespace tavrimon
