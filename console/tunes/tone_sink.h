// The one-voice tone output and its tick source, behind which may stand a
// sound device, a timer with no sound, or a test's recording.
#pragma once

#include <cstdint>

namespace tavrimon {

// What the tick source calls once every 2048/1193180 s while output is on.
class TickTarget {
 public:
  virtual void tick() = 0;

 protected:
  ~TickTarget() = default;
};

class ToneSink {
 public:
  virtual ~ToneSink() = default;

  // Sets the target that the tick source calls; once, before any output.
  virtual void bindTicks(TickTarget& target) = 0;
  // Switches output on, silent, and starts calling tick.
  virtual void startOutput() = 0;
  // From now on sounds 1193180/divisor Hz; takes effect on the current tick.
  virtual void setTone(std::uint16_t divisor) = 0;
  // From now on sounds nothing; the ticks go on.
  virtual void setSilent() = 0;
  // Silences the output and stops the ticks. Called from the program side,
  // what is queued is dropped and no tick runs once it has returned; called
  // from inside tick (the tune has ended), what is queued plays out.
  virtual void stopOutput() = 0;

  // Program side: returns once at least one more tick has run, or at once
  // when output is off.
  virtual void awaitTick() = 0;
  // Program side: returns once everything sounded so far has been heard.
  virtual void awaitPlayedOut() {}
  // Program side: while muted nothing is heard, but the ticks go on; on
  // return from muting, what the device still held has been dropped.
  virtual void setMuted(bool) {}
};

}  // namespace tavrimon
