// The tone sink on a sound device (ALSA's, behind PcmDevice). Its sample
// clock is the tick source: an audio thread renders the tone period by period
// with ToneRenderer, running each tick on its exact sample, and writes it to
// the device. Every period is also paced by a time line on the steady clock,
// so the thread never runs more than the device's buffer ahead of real time,
// whether or not the device blocks; should the device fail, the ticks go on
// along the same line, silent, so every timing holds. The thread never waits
// on the program side and neither locks nor allocates while a tune plays.
//
// What the program side and the audio thread share lives in one atomic word:
// the phase (idle, running, draining, cut, quitting) with its flags and
// counters, each change one compare-and-exchange.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/tunes/pcm_device.h"
#include "console/tunes/sample_timeline.h"
#include "console/tunes/tone_renderer.h"
#include "console/tunes/tone_sink.h"

namespace tavrimon {

class AlsaToneSink final : public ToneSink {
 public:
  static constexpr std::uint32_t kSampleRate = 48000;
  static constexpr unsigned kLatencyMicroseconds = 20000;

  // Opens the ALSA PCM device `name` (e.g. "default"); empty when it cannot be opened.
  static std::unique_ptr<AlsaToneSink> open(const std::string& name);
  // Plays through `pcm`, which takes samples at kSampleRate.
  explicit AlsaToneSink(std::unique_ptr<PcmDevice> pcm);
  ~AlsaToneSink() override;
  AlsaToneSink(const AlsaToneSink&) = delete;
  AlsaToneSink& operator=(const AlsaToneSink&) = delete;

  void bindTicks(TickTarget& target) override;
  void startOutput() override;
  void setTone(std::uint16_t divisor) override;
  void setSilent() override;
  void stopOutput() override;
  void awaitTick() override;
  void awaitPlayedOut() override;
  void setMuted(bool muted) override;

  // For measurements: how long after the latest startOutput its first sample
  // left the device, as the device's own delay tells once it is running; and
  // the audio thread's kernel id.
  std::chrono::microseconds lastStartLatency() const {
    return std::chrono::microseconds(startLatency_.load());
  }
  int audioThreadId() const { return audioThreadId_.load(); }

 private:
  void run();
  void playStretch(std::uint64_t serving);
  bool enterTicks();
  void leaveTicks();
  void honourMute();
  void sendPeriod();
  void measureStartLatency(long delay);
  void finishStretch(std::uint64_t heardEnd, std::uint64_t serving);
  void acknowledgeCut();

  // The audio thread's own: the device, the renderer, the period buffer
  // (sized before audio starts) and the time line.
  std::unique_ptr<PcmDevice> pcm_;
  std::optional<ToneRenderer> renderer_;
  std::vector<std::int16_t> period_;
  SampleTimeline timeline_;
  bool latencyMeasured_ = false;

  // Shared: phase, flags and counters, packed (see the .cpp).
  std::atomic<std::uint64_t> state_{0};
  // Measurements only, outside the protocol: steady-clock ns of the latest
  // startOutput, and what the audio thread made of it.
  std::atomic<std::int64_t> startRequested_{0};
  std::atomic<std::int64_t> startLatency_{0};
  std::atomic<int> audioThreadId_{0};
  std::thread thread_;
};

}  // namespace tavrimon
