// The PCM device through ALSA's libasound: opened for mono 16-bit samples,
// with ALSA's and its plugins' complaints kept off the terminal.
#pragma once

#include <memory>
#include <string>

#include "console/tunes/pcm_device.h"

struct _snd_pcm;

namespace tavrimon {

class AlsaPcmDevice final : public PcmDevice {
 public:
  // Opens the PCM device `name` (e.g. "default") at `sampleRate` with about
  // `latencyMicroseconds` of buffer; empty when it cannot be opened.
  static std::unique_ptr<AlsaPcmDevice> open(const std::string& name, unsigned sampleRate,
                                             unsigned latencyMicroseconds);
  ~AlsaPcmDevice() override;
  AlsaPcmDevice(const AlsaPcmDevice&) = delete;
  AlsaPcmDevice& operator=(const AlsaPcmDevice&) = delete;

  std::size_t periodFrames() const override { return periodFrames_; }
  std::size_t bufferFrames() const override { return bufferFrames_; }
  void prepare() override;
  bool write(std::span<const std::int16_t> frames) override;
  std::optional<long> delay() override;
  void drop() override;
  void drain() override;

 private:
  AlsaPcmDevice(_snd_pcm* pcm, std::size_t periodFrames, std::size_t bufferFrames)
      : pcm_(pcm), periodFrames_(periodFrames), bufferFrames_(bufferFrames) {}

  _snd_pcm* pcm_;
  std::size_t periodFrames_;
  std::size_t bufferFrames_;
};

}  // namespace tavrimon
