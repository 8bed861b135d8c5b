#include "console/tunes/alsa_tone_sink.h"

#include <alsa/asoundlib.h>
#include <unistd.h>

#include <algorithm>

#include "console/tunes/quiet_thread.h"

namespace tavrimon {

namespace {

// ALSA and its plugins would print their complaints on the terminal; the
// screen shows only the program's own cells, so they are dropped.
extern "C" void quietAlsaErrors(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::unique_ptr<AlsaToneSink> AlsaToneSink::open(const std::string& name) {
  snd_lib_error_set_handler(quietAlsaErrors);
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, 0) < 0) return nullptr;
  snd_pcm_uframes_t bufferFrames = 0;
  snd_pcm_uframes_t periodFrames = 0;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, kSampleRate, 1,
                         kLatencyMicroseconds) < 0 ||
      snd_pcm_get_params(pcm, &bufferFrames, &periodFrames) < 0 || periodFrames == 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::unique_ptr<AlsaToneSink>(new AlsaToneSink(pcm, periodFrames, bufferFrames));
}

AlsaToneSink::AlsaToneSink(snd_pcm_t* pcm, std::size_t periodFrames, std::size_t bufferFrames)
    : pcm_(pcm), period_(periodFrames), bufferFrames_(bufferFrames) {}

AlsaToneSink::~AlsaToneSink() {
  quit_.store(true);
  on_.store(false);
  cut_.store(true);
  wake_.fetch_add(1);
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (pcm_ != nullptr) snd_pcm_close(pcm_);
}

void AlsaToneSink::bindTicks(TickTarget& target) {
  renderer_.emplace(kSampleRate, target);
  thread_ = startQuietThread([this] { run(); });
}

void AlsaToneSink::startOutput() {
  startRequested_.store(std::chrono::steady_clock::now().time_since_epoch().count());
  started_.fetch_add(1);
  cut_.store(false);
  on_.store(true);
  wake_.fetch_add(1);
  wake_.notify_all();
}

// Both come from inside a tick, on the audio thread.
void AlsaToneSink::setTone(std::uint16_t divisor) {
  renderer_->setTone(divisor);
}
void AlsaToneSink::setSilent() {
  renderer_->setSilent();
}

void AlsaToneSink::stopOutput() {
  if (onAudioThread()) {
    // The tune has ended: the rest of the period is silence, and the device
    // plays out what it holds.
    renderer_->stop();
    on_.store(false);
    return;
  }
  // The program side cuts output off: what is queued is dropped, and no tick
  // runs once this has returned.
  on_.store(false);
  cut_.store(true);
  while (inTick_.load()) std::this_thread::yield();
}

void AlsaToneSink::awaitTick() {
  const std::uint32_t seen = ticks_.load();
  if (!on_.load()) return;
  ticks_.wait(seen);
}

void AlsaToneSink::awaitPlayedOut() {
  const std::uint32_t wanted = started_.load();
  for (std::uint32_t done = finished_.load(); done != wanted; done = finished_.load()) {
    finished_.wait(done);
  }
}

void AlsaToneSink::setMuted(bool muted) {
  muted_.store(muted);
  if (!muted) return;
  const std::uint32_t request = muteRequests_.fetch_add(1) + 1;
  // The audio thread drops what the device holds at its next period, at most
  // a period away; when it sleeps there is nothing to drop.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (finished_.load() != started_.load() && mutesDone_.load() != request &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// While muted the periods are silence; the first muted one first drops what
// the device still holds, so that nothing more is heard at once.
void AlsaToneSink::honourMute() {
  if (!muted_.load()) return;
  std::fill(period_.begin(), period_.end(), std::int16_t{0});
  const std::uint32_t request = muteRequests_.load();
  if (mutesDone_.load() == request) return;
  if (!failed_.load()) {
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
  }
  mutesDone_.store(request);
}

void AlsaToneSink::run() {
  audioThreadId_.store(static_cast<int>(gettid()));
  while (!quit_.load()) {
    const std::uint32_t wake = wake_.load();
    if (!on_.load()) {
      wake_.wait(wake);
      continue;
    }
    playStretch();
  }
}

// Plays from startOutput until output stops, then until the device has played out.
void AlsaToneSink::playStretch() {
  std::uint32_t serving = started_.load();
  renderer_->start();
  clockStart_ = std::chrono::steady_clock::now();
  clockSamples_ = 0;
  if (!failed_.load()) snd_pcm_prepare(pcm_);
  std::uint64_t written = 0;
  bool measured = false;
  for (;;) {
    inTick_.store(true);
    if (!on_.load() && renderer_->ticking()) renderer_->stop();  // cut off by the program side
    renderer_->render(period_);
    inTick_.store(false);
    // The program side's waits look again after every period's ticks.
    ticks_.fetch_add(1);
    ticks_.notify_all();
    if (cut_.load() || quit_.load()) break;
    honourMute();
    sendPeriod(period_.size());
    written += period_.size();
    // Once the device runs, its delay says when the stretch's first sample left it.
    if (!measured && written >= 2 * bufferFrames_) {
      measureStartLatency(written);
      measured = true;
    }
    if (renderer_->ticking()) continue;
    // Output stopped inside a tick. A play that started it again meanwhile
    // goes on in a new stretch without a gap.
    if (on_.load()) {
      serving = started_.load();
      renderer_->start();
      continue;
    }
    break;
  }
  finishStretch(cut_.load());
  finished_.store(serving);
  finished_.notify_all();
  ticks_.fetch_add(1);
  ticks_.notify_all();
}

// Sends one period to the device, or paces it on the clock once the device has failed.
void AlsaToneSink::sendPeriod(std::size_t frames) {
  if (!failed_.load() && writeToDevice(frames)) return;
  if (!failed_.load()) {
    failed_.store(true);
    clockStart_ = std::chrono::steady_clock::now();
    clockSamples_ = 0;
  }
  clockSamples_ += frames;
  std::this_thread::sleep_until(clockStart_ +
                                std::chrono::microseconds(clockSamples_ * 1'000'000 / kSampleRate));
}

// Writes the period, recovering from an underrun; false when the device has failed.
bool AlsaToneSink::writeToDevice(std::size_t frames) {
  std::size_t done = 0;
  while (done < frames) {
    snd_pcm_sframes_t written = snd_pcm_writei(pcm_, period_.data() + done, frames - done);
    if (written < 0) written = snd_pcm_recover(pcm_, static_cast<int>(written), 1);
    if (written < 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Of `framesWritten`, all but the device's delay have been heard by now; so
// the stretch's first sample left the device that much earlier.
void AlsaToneSink::measureStartLatency(std::uint64_t framesWritten) {
  snd_pcm_sframes_t delay = 0;
  if (failed_.load() || snd_pcm_delay(pcm_, &delay) < 0) return;
  const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
  const std::int64_t heard = static_cast<std::int64_t>(framesWritten) - delay;
  const std::int64_t firstOut = now - heard * 1'000'000'000 / kSampleRate;
  startLatency_.store((firstOut - startRequested_.load()) / 1000);
}

void AlsaToneSink::finishStretch(bool cut) {
  if (failed_.load()) return;
  if (cut) {
    snd_pcm_drop(pcm_);
  } else {
    snd_pcm_drain(pcm_);
  }
}

}  // namespace tavrimon
