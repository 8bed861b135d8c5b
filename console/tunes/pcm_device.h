// A playback device taking mono 16-bit samples at the tone sink's rate: the
// little the tone sink needs of one, so that a test can stand in for ALSA.
// Called from the sink's audio thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tavrimon {

class PcmDevice {
 public:
  virtual ~PcmDevice() = default;

  // The device's unit of transfer and the most it holds, in frames.
  virtual std::size_t periodFrames() const = 0;
  virtual std::size_t bufferFrames() const = 0;

  // Readies the device for a new stretch of samples.
  virtual void prepare() = 0;
  // Queues every one of `frames`, waiting while the device is full (as far
  // as it waits at all); false once the device has failed for good.
  virtual bool write(std::span<const std::int16_t> frames) = 0;
  // The frames queued and not yet heard, by the device's own account, which
  // may be wrong; empty when it cannot tell.
  virtual std::optional<long> delay() = 0;
  // Discards what is queued at once.
  virtual void drop() = 0;
  // Returns once what is queued has been played.
  virtual void drain() = 0;
};

}  // namespace tavrimon
