// The tone sink on a sound device, through ALSA's libasound. Its sample clock
// is the tick source: an audio thread renders the tone period by period with
// ToneRenderer, running each tick on its exact sample, and writes it to the
// device. The thread never waits on the program side and never allocates.
// Should the device fail while the program runs, the thread keeps the ticks
// on the clock instead, silent, so every timing holds.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/tunes/tone_renderer.h"
#include "console/tunes/tone_sink.h"

struct _snd_pcm;

namespace tavrimon {

class AlsaToneSink final : public ToneSink {
 public:
  static constexpr std::uint32_t kSampleRate = 48000;
  static constexpr unsigned kLatencyMicroseconds = 20000;

  // Opens the PCM device `name` (e.g. "default"); empty when it cannot be opened.
  static std::unique_ptr<AlsaToneSink> open(const std::string& name);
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
  AlsaToneSink(_snd_pcm* pcm, std::size_t periodFrames, std::size_t bufferFrames);
  void run();
  void playStretch();
  void sendPeriod(std::size_t frames);
  bool writeToDevice(std::size_t frames);
  void measureStartLatency(std::uint64_t framesWritten);
  void finishStretch(bool cut);
  void honourMute();
  bool onAudioThread() const { return std::this_thread::get_id() == thread_.get_id(); }

  _snd_pcm* pcm_;                         // audio thread only, once running
  std::optional<ToneRenderer> renderer_;  // audio thread only
  std::vector<std::int16_t> period_;      // reserved before audio starts
  std::size_t bufferFrames_;
  std::chrono::steady_clock::time_point clockStart_{};  // audio thread: clock-paced output
  std::uint64_t clockSamples_ = 0;                      // audio thread

  std::atomic<bool> on_{false};      // shared: output wanted; cleared by stopOutput
  std::atomic<bool> cut_{false};     // shared: the program side stopped output: drop what is queued
  std::atomic<bool> quit_{false};    // shared: set once, by the destructor
  std::atomic<bool> inTick_{false};  // shared: the audio thread is running a tick
  std::atomic<bool> failed_{false};  // shared: the device failed; set by the audio thread
  std::atomic<bool> muted_{false};   // shared: set by the program side
  std::atomic<std::uint32_t> muteRequests_{0};  // shared: bumped by each setMuted(true)
  std::atomic<std::uint32_t> mutesDone_{0};     // shared: the audio thread has dropped its queue
  std::atomic<std::uint32_t> wake_{0};          // shared: bumped to wake the sleeping audio thread
  std::atomic<std::uint32_t> ticks_{0};         // shared: bumped after every tick and at every stop
  std::atomic<std::uint32_t> started_{0};       // shared: stretches the program side started
  std::atomic<std::uint32_t> finished_{0};      // shared: the last started stretch fully heard
  std::atomic<std::int64_t> startRequested_{
      0};                                      // shared: steady-clock ns of the latest startOutput
  std::atomic<std::int64_t> startLatency_{0};  // shared: written by the audio thread
  std::atomic<int> audioThreadId_{0};          // shared: written once by the audio thread
  std::thread thread_;
};

}  // namespace tavrimon
