// The program's tunes through the real sound chain: ALSA's PulseAudio plugin
// into a private daemon's null sink, recorded from its monitor, and checked
// for pitch and length against the tone clock.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "console/tunes/tone_renderer.h"
#include "tests/sound/pulse_recorder.h"
#include "tests/support/child_process.h"
#include "tests/support/closing_tune_notes.h"
#include "tests/support/pty_program.h"
#include "tests/support/rig_daemon.h"
#include "tests/support/tone_analysis.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using testing::HeardTone;

constexpr int kRate = testing::PulseRecorder::kSampleRate;

double milliseconds(std::size_t samples) {
  return static_cast<double>(samples) * 1000.0 / kRate;
}
double ticksToMilliseconds(long ticks) {
  return static_cast<double>(ticks) * 2048.0 / 1193.18;
}

using testing::kClosingTuneNotes;

// A cue's sixteenth at tempo 120 sounds for 64 ticks, as the closing tune's
// do; with a sixteenth's pause after it the next note starts 148 ticks on
// (the closing tune's note, rest, note: 352 to 500).
constexpr long kCueSoundingTicks = 64;
constexpr long kCueStepTicks = 148;

TEST(SoundChainTest, MenuToneAndClosingTuneComeOutOnPitchAndOnTime) {
  testing::PulseRecorder pulse;
  ASSERT_TRUE(pulse.ready()) << "the private PulseAudio daemon did not start";
  pulse.startRecording();
  std::this_thread::sleep_for(300ms);

  testing::PtyOptions options;
  options.environment = {{"TAVRIMON_SOUND", "pulse"}, {"PULSE_SERVER", pulse.server()}};
  testing::PtyProgram program(options);
  ASSERT_TRUE(program.waitForText(9, "Tavrimon v1.1"));
  program.settle(1500ms);  // the menu tone sounds and ends
  program.type("q");
  const auto status = program.waitExit(10s);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  const std::vector<std::int16_t> samples = pulse.stopRecording();

  const std::vector<HeardTone> tones = testing::tonesIn(samples, kRate);
  ASSERT_EQ(tones.size(), 1 + std::size(kClosingTuneNotes)) << "tones heard";

  // The menu tone: B of octave 4 for 262 ticks, then at least its 37 silent ones.
  const HeardTone& menu = tones[0];
  EXPECT_NEAR(menu.hertz, 1978.74, 1978.74 * 0.001);
  EXPECT_NEAR(milliseconds(menu.length), 449.70, 0.1);
  EXPECT_GE(milliseconds(tones[1].start - menu.start - menu.length), 63.51);

  // The closing tune: every note's pitch, start and length, to a sample or two.
  const std::size_t first = tones[1].start;
  for (std::size_t i = 0; i < std::size(kClosingTuneNotes); ++i) {
    const testing::TimedNote& note = kClosingTuneNotes[i];
    const HeardTone& heard = tones[i + 1];
    SCOPED_TRACE("note " + std::to_string(i + 1));
    EXPECT_NEAR(heard.hertz, note.hertz, note.hertz * 0.001);
    EXPECT_NEAR(milliseconds(heard.start - first), ticksToMilliseconds(note.startTick), 0.1);
    EXPECT_NEAR(milliseconds(heard.length), ticksToMilliseconds(note.soundingTicks), 0.1);
  }
  // The last note ends 1727 ticks after the first began; its 9-tick tail
  // brings the tune to 1736 ticks, 2979.71 ms.
  const HeardTone& last = tones.back();
  EXPECT_NEAR(milliseconds(last.start + last.length - first) + ticksToMilliseconds(9), 2979.71,
              0.1);
}

TEST(SoundChainTest, FollowCuesSoundAHighToneForANewSegmentAndTwoLowOnLeavingThePlans) {
  testing::PulseRecorder pulse;
  ASSERT_TRUE(pulse.ready()) << "the private PulseAudio daemon did not start";
  testing::RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  pulse.startRecording();
  std::this_thread::sleep_for(300ms);
  {
    testing::ProcessOptions sound;
    sound.environment = {{"TAVRIMON_SOUND", "pulse"}, {"PULSE_SERVER", pulse.server()}};
    sound.output = testing::Stream::Null;
    sound.errors = testing::Stream::Null;
    testing::ChildProcess follower(
        {TAVRIMON_BINARY, "--follow", ":" + std::to_string(rig.port()), "--cues"}, sound);
    std::this_thread::sleep_for(1500ms);          // the first line: no cue
    ASSERT_EQ(rig.tune(14'101'000), "RPRT 0\n");  // into another segment
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(rig.tune(14'500'000), "RPRT 0\n");  // out of every band
    std::this_thread::sleep_for(1500ms);
    ASSERT_EQ(rig.tune(14'600'000), "RPRT 0\n");  // still outside: nothing
    std::this_thread::sleep_for(1000ms);
  }
  const std::vector<std::int16_t> samples = pulse.stopRecording();
  const std::vector<HeardTone> tones = testing::tonesIn(samples, kRate);
  ASSERT_EQ(tones.size(), 3u) << "tones heard";
  // A sixteenth at tempo 120, normal articulation: C of octave 5, then C of
  // octave 3 twice with a sixteenth's pause between.
  EXPECT_NEAR(tones[0].hertz, 2093.30, 2093.30 * 0.001);
  EXPECT_NEAR(tones[1].hertz, 523.32, 523.32 * 0.001);
  EXPECT_NEAR(tones[2].hertz, 523.32, 523.32 * 0.001);
  for (const HeardTone& tone : tones) {
    EXPECT_NEAR(milliseconds(tone.length), ticksToMilliseconds(kCueSoundingTicks), 0.1);
  }
  EXPECT_NEAR(milliseconds(tones[2].start - tones[1].start), ticksToMilliseconds(kCueStepTicks),
              0.1);
  // The two cues come with their own changes, 1.5 s apart.
  EXPECT_GT(milliseconds(tones[1].start - tones[0].start), 1000.0);
}

}  // namespace
}  // namespace tavrimon
