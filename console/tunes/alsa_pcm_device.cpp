#include "console/tunes/alsa_pcm_device.h"

#include <alsa/asoundlib.h>

namespace tavrimon {

namespace {

// ALSA and its plugins would print their complaints on the terminal; the
// screen shows only the program's own cells, so they are dropped.
extern "C" void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<AlsaPcmDevice> AlsaPcmDevice::open(const std::string& name, unsigned sampleRate,
                                                   unsigned latencyMicroseconds) {
  snd_lib_error_set_handler(quietAlsaErrors);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
  snd_pcm_uframes_t bufferFrames = 0;
  snd_pcm_uframes_t periodFrames = 0;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sampleRate, 1,
                         latencyMicroseconds) < 0 ||
      snd_pcm_get_params(pcm, &bufferFrames, &periodFrames) < 0 || periodFrames == 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaPcmDevice>(new AlsaPcmDevice(pcm, periodFrames, bufferFrames));
}

AlsaPcmDevice::~AlsaPcmDevice() {
  snd_pcm_close(pcm_);
}

void AlsaPcmDevice::prepare() {
  snd_pcm_prepare(pcm_);
}

// Recovers from an underrun on the way; a failure it cannot recover from is final.
bool AlsaPcmDevice::write(std::span<const std::int16_t> frames) {
  std::size_t done = 0;
  while (done < frames.size()) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, frames.data() + done, frames.size() - done);
    if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
    if (written < 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

std::optional<long> AlsaPcmDevice::delay() {
  snd_pcm_sframes_t frames = 0;
  if (snd_pcm_delay(pcm_, &frames) < 0) return std::nullopt;
  return static_cast<long>(frames);
}

void AlsaPcmDevice::drop() {
  snd_pcm_drop(pcm_);
}

void AlsaPcmDevice::drain() {
  snd_pcm_drain(pcm_);
}

}  // namespace tavrimon
