// The tunes through the real sound chain (ALSA's PulseAudio plugin into a
// private daemon's null sink): the pitch and length errors of both tunes as
// recorded, the start latency of a tone, and the audio thread's CPU share
// while the closing tune plays. Medians of several runs.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "console/tunes/alsa_tone_sink.h"
#include "console/tunes/tune_player.h"
#include "tests/sound/pulse_recorder.h"
#include "tests/support/pty_program.h"
#include "tests/support/tone_analysis.h"

namespace {

using namespace std::chrono_literals;
using tavrimon::testing::HeardTone;

constexpr int kRate = tavrimon::testing::PulseRecorder::kSampleRate;
// Holds 15 sounding notes, matching the entries of kNotes after the first; n0 is a rest and has no
// entry. The CPU measurement in main plays this string in-process, while runProgram listens to the
// tune the program itself plays.
constexpr std::string_view kClosingTune = "o2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b";

// Expected timing of one note in ticks, which tickMs converts. The silent tail is not part of
// soundingTicks: notes starting at 206 and 279 are 73 ticks apart, 64 sounding and 9 silent.
struct Note {
  long startTick;
  long soundingTicks;
  double hertz;
};
// Order matters, because runProgram pairs entries with the recorded tones by index. The first two
// entries both start at 0, since the menu tone lies outside the closing tune's time line.
constexpr Note kNotes[] = {  // the menu tone, then the closing tune from its first note
    {0, 262, 1978.74},  {0, 115, 494.07},   {206, 64, 494.07},  {279, 64, 440.13},
    {352, 64, 440.13},  {500, 64, 370.09},  {648, 64, 370.09},  {796, 64, 370.09},
    {869, 64, 330.06},  {942, 64, 330.06},  {1015, 64, 330.06}, {1163, 115, 247.04},
    {1369, 64, 247.04}, {1442, 64, 220.02}, {1515, 64, 220.02}, {1663, 64, 247.04}};

double ms(double samples) {
  return samples * 1000.0 / kRate;
}
// One tick is about 1.716 ms, so 64 ticks make 109.85 ms.
double tickMs(long ticks) {
  return static_cast<double>(ticks) * 2048.0 / 1193.18;
}

double median(std::vector<double> values) {
  if (values.empty()) return NAN;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// NaN means the run gave no measurement, so a failed run cannot pass for one with zero error.
struct ChainErrors {
  double pitchPercent = NAN;  // largest |error| of any note's pitch
  double lengthMs = NAN;      // largest |error| of any note's length
  double startMs = NAN;       // largest |error| of any note's start within the closing tune
  double tuneMs = NAN;        // the closing tune's measured length, last tail included
};

// One run of the program through the chain: Q after the menu tone.
ChainErrors runProgram(tavrimon::testing::PulseRecorder& pulse) {
  // Recording begins before the program starts so that the menu tone is captured too.
  pulse.startRecording();
  std::this_thread::sleep_for(300ms);
  tavrimon::testing::PtyOptions options;
  options.environment = {{"TAVRIMON_SOUND", "pulse"}, {"PULSE_SERVER", pulse.server()}};
  tavrimon::testing::PtyProgram program(options);
  ChainErrors errors;
  if (!program.waitForText(9, "Tavrimon v1.1")) return errors;
  // The menu tone sounds for 262 ticks, about 450 ms, so it is over before Q starts the closing
  // tune.
  program.settle(1500ms);
  program.type("q");
  program.waitExit(10s);
  const auto tones = tavrimon::testing::tonesIn(pulse.stopRecording(), kRate);
  // With a tone missing, split or merged, every later index would be compared with the wrong note.
  if (tones.size() != std::size(kNotes)) return errors;
  // The maxima must start from 0: std::max(NaN, x) returns NaN, so the initial values would never
  // be replaced.
  errors = {0, 0, 0, 0};
  for (std::size_t i = 0; i < tones.size(); ++i) {
    const Note& note = kNotes[i];
    const double pitch = std::fabs(tones[i].hertz - note.hertz) / note.hertz * 100;
    errors.pitchPercent = std::max(errors.pitchPercent, pitch);
    errors.lengthMs = std::max(errors.lengthMs, std::fabs(ms(static_cast<double>(tones[i].length)) -
                                                          tickMs(note.soundingTicks)));
    // Starts are measured from tones[1], the tune's first note, whose own error is therefore 0.
    // The next note is expected 206 ticks later, at 353.58 ms.
    if (i > 0) {
      const double start = ms(static_cast<double>(tones[i].start - tones[1].start));
      errors.startMs = std::max(errors.startMs, std::fabs(start - tickMs(note.startTick)));
    }
  }
  // The recording cannot show where the final silence ends, so its 9 ticks (15.45 ms) are added.
  // The expected total is 1663 + 64 + 9 = 1736 ticks, or 2979.71 ms.
  errors.tuneMs =
      ms(static_cast<double>(tones.back().start + tones.back().length - tones[1].start)) +
      tickMs(9);
  return errors;
}

// The first field of schedstat is the thread's time on a CPU. The path goes through /proc/self, so
// this works only for threads of the bench itself; an unreadable file gives 0.
double threadCpuNs(int tid) {
  std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/schedstat");
  double ns = 0;
  stat >> ns;
  return ns;
}

}  // namespace

int main() {
  tavrimon::testing::PulseRecorder pulse;
  if (!pulse.ready()) {
    std::fprintf(stderr, "sound bench: the private PulseAudio daemon did not start\n");
    return 1;
  }
  constexpr int kProgramRuns = 3;
  std::vector<double> pitch, length, start, tune;
  for (int i = 0; i < kProgramRuns; ++i) {
    const ChainErrors e = runProgram(pulse);
    pitch.push_back(e.pitchPercent);
    length.push_back(e.lengthMs);
    start.push_back(e.startMs);
    tune.push_back(e.tuneMs);
  }

  // From here the sound is played in this process, so the server address must be in its own
  // environment before the device is opened.
  setenv("PULSE_SERVER", pulse.server().c_str(), 1);
  std::unique_ptr<tavrimon::AlsaToneSink> sink = tavrimon::AlsaToneSink::open("pulse");
  if (!sink) {
    std::fprintf(stderr, "sound bench: the pulse device did not open\n");
    return 1;
  }
  tavrimon::TunePlayer player(*sink);
  std::vector<double> latency;
  for (int i = 0; i < 15; ++i) {
    player.play("b");
    player.drain();
    // Dividing by 1000 turns the sink's microseconds into milliseconds.
    latency.push_back(static_cast<double>(sink->lastStartLatency().count()) / 1000.0);
  }
  std::vector<double> share;
  for (int i = 0; i < 3; ++i) {
    const double before = threadCpuNs(sink->audioThreadId());
    const auto began = std::chrono::steady_clock::now();
    player.play(kClosingTune);
    player.drain();
    const double wall =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - began).count();
    // Both times are in nanoseconds and span play and drain: 30 ms of CPU over 3000 ms of wall
    // time gives 1 %.
    share.push_back((threadCpuNs(sink->audioThreadId()) - before) / wall * 100);
  }
  player.shutdown();

  std::printf("| figure | median | runs | target |\n|---|---|---|---|\n");
  std::printf("| largest pitch error of a note, both tunes | %.4f %% | %d | well under 0.1 %% |\n",
              median(pitch), kProgramRuns);
  std::printf(
      "| largest length error of a note, both tunes | %.3f ms | %d | a sample (0.021 ms) |\n",
      median(length), kProgramRuns);
  std::printf(
      "| largest start error of a note in the closing tune | %.3f ms | %d | a sample (0.021 ms) "
      "|\n",
      median(start), kProgramRuns);
  std::printf("| closing tune, first tone to end of last tail | %.2f ms | %d | 2979.71 ms |\n",
              median(tune), kProgramRuns);
  std::printf(
      "| start latency of a tone (play to first sample out) | %.1f ms | %zu | under 30 ms |\n",
      median(latency), latency.size());
  std::printf("| audio thread's CPU share during the closing tune | %.2f %% | %zu | small |\n",
              median(share), share.size());
  return 0;
}
