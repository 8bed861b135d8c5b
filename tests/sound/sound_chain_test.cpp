// The program's tunes through the real sound chain: ALSA's PulseAudio plugin
// into a private daemon's null sink, recorded from its monitor, and checked
// for pitch and length against the tone clock.
#include <fcntl.h>
#include <gtest/gtest.h>

#include "console/tunes/tone_renderer.h"
#include "tests/support/pty_program.h"
#include "tests/sound/pulse_recorder.h"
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

struct Note {
  long startTick;  // from the tune's first tone
  long soundingTicks;
  double hertz;
};

// The closing tune's notes as the tone clock times them; rests are the gaps.
constexpr Note kClosingTune[] = {{0, 115, 494.07},   {206, 64, 494.07},   {279, 64, 440.13},
                                 {352, 64, 440.13},  {500, 64, 370.09},   {648, 64, 370.09},
                                 {796, 64, 370.09},  {869, 64, 330.06},   {942, 64, 330.06},
                                 {1015, 64, 330.06}, {1163, 115, 247.04}, {1369, 64, 247.04},
                                 {1442, 64, 220.02}, {1515, 64, 220.02},  {1663, 64, 247.04}};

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
  ASSERT_EQ(tones.size(), 1 + std::size(kClosingTune)) << "tones heard";

  // The menu tone: B of octave 4 for 262 ticks, then at least its 37 silent ones.
  const HeardTone& menu = tones[0];
  EXPECT_NEAR(menu.hertz, 1978.74, 1978.74 * 0.001);
  EXPECT_NEAR(milliseconds(menu.length), 449.70, 0.1);
  EXPECT_GE(milliseconds(tones[1].start - menu.start - menu.length), 63.51);

  // The closing tune: every note's pitch, start and length, to a sample or two.
  const std::size_t first = tones[1].start;
  for (std::size_t i = 0; i < std::size(kClosingTune); ++i) {
    const Note& note = kClosingTune[i];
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

}  // namespace
}  // namespace tavrimon
