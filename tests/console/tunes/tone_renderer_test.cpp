#include "console/tunes/tone_renderer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/tunes/tune_player.h"
#include "tests/support/closing_tune_notes.h"
#include "tests/support/tone_analysis.h"

namespace tavrimon {
namespace {

constexpr std::string_view kClosingTune = "o2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b";

// A sink whose tick source is a ToneRenderer, run a period at a time whenever
// the program side waits: the sound device's arrangement without the device.
class RenderingSink final : public ToneSink {
 public:
  explicit RenderingSink(std::uint32_t rate) : rate_(rate) {}
  void bindTicks(TickTarget& target) override { renderer_.emplace(rate_, target); }
  void startOutput() override {
    renderer_->start();
    on_ = true;
    ++starts;
  }
  void setTone(std::uint16_t divisor) override { renderer_->setTone(divisor); }
  void setSilent() override { renderer_->setSilent(); }
  void stopOutput() override {
    renderer_->stop();
    on_ = false;
  }
  void awaitTick() override {
    if (!on_) return;
    std::vector<std::int16_t> period(97);  // an odd size, so ticks fall anywhere in it
    const std::size_t ticked = renderer_->render(period);
    samples.insert(samples.end(), period.begin(),
                   period.begin() + static_cast<std::ptrdiff_t>(ticked));
  }
  std::vector<std::int16_t> samples;  // every sample rendered while output ran
  int starts = 0;

 private:
  std::uint32_t rate_;
  std::optional<ToneRenderer> renderer_;
  bool on_ = false;
};

TEST(ToneRendererTest, TickSamplesFollowTheToneClockWithoutDrift) {
  for (const std::uint32_t rate : {44100u, 48000u}) {
    // 582.607 ticks a second: 75.7 or 82.4 samples apart, never drifting.
    for (std::uint64_t n = 1; n < 200'000; ++n) {
      const auto exact = static_cast<double>(n) * rate * 2048.0 / 1193180.0;
      ASSERT_LE(exact - static_cast<double>(tickSample(n, rate)), 1.0) << n;
      ASSERT_GE(exact - static_cast<double>(tickSample(n, rate)), 0.0) << n;
    }
    EXPECT_EQ(tickSample(1193180, rate), 2048ULL * rate);
  }
  EXPECT_EQ(tickSample(1736, 48000), 143025u);  // the closing tune, 2979.71 ms
  EXPECT_EQ(tickSample(1736, 44100), 131405u);
}

TEST(ToneRendererTest, ClosingTuneRendersEveryNoteOnItsTicksAtBothRates) {
  using Row = testing::TimedNote;
  const auto& rows = testing::kClosingTuneNotes;
  for (const std::uint32_t rate : {44100u, 48000u}) {
    RenderingSink sink(rate);
    TunePlayer player(sink);
    player.play(kClosingTune);
    player.drain();
    // The whole tune, its last tail included: 1736 ticks' worth of samples.
    EXPECT_EQ(sink.samples.size(), tickSample(1736, rate)) << rate;
    const auto tones = testing::tonesIn(sink.samples, static_cast<int>(rate), 200, 10);
    ASSERT_EQ(tones.size(), std::size(rows)) << rate;
    for (std::size_t i = 0; i < tones.size(); ++i) {
      const Row& row = rows[i];
      const auto start = static_cast<std::uint64_t>(row.startTick);
      const auto end = static_cast<std::uint64_t>(row.startTick + row.soundingTicks);
      // The first sample of a tone is the zero of its rising edge.
      EXPECT_NEAR(static_cast<double>(tones[i].start), static_cast<double>(tickSample(start, rate)),
                  1.0)
          << i;
      EXPECT_NEAR(static_cast<double>(tones[i].start + tones[i].length),
                  static_cast<double>(tickSample(end, rate)), 1.0)
          << i;
      EXPECT_NEAR(tones[i].hertz, row.hertz, row.hertz * 0.001) << rate << " row " << i;
    }
  }
}

TEST(ToneRendererTest, HighNotesStayBandLimited) {
  // B of octave 6, 7954.53 Hz at 48000: the square's jumps are rounded, so no
  // sample reaches beyond the wave's amplitude, and the pitch holds.
  RenderingSink sink(48000);
  TunePlayer player(sink);
  player.play("o6l1b");
  player.drain();
  const auto tones = testing::tonesIn(sink.samples, 48000, 200, 10);
  ASSERT_EQ(tones.size(), 1u);
  EXPECT_NEAR(tones[0].hertz, 1193180.0 / 150, 1193180.0 / 150 * 0.001);
  for (const std::int16_t sample : sink.samples) {
    ASSERT_LE(std::abs(sample), ToneRenderer::kAmplitude);
  }
}

}  // namespace
}  // namespace tavrimon
