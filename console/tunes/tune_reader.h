// Reads a tune string (notes, rests, pauses, lengths, octave, tempo and
// articulation) into tone entries, left to right.
#pragma once

#include <string_view>

#include "console/tunes/tune.h"

namespace tavrimon {

// Receives each entry as soon as it has been read; it may wait for room.
class ToneEntryQueue {
 public:
  virtual void place(const ToneEntry& entry) = 0;

 protected:
  ~ToneEntryQueue() = default;
};

// Reads `tune`, updating `settings` at each command and placing every entry in
// `queue` in order. A malformed tune throws IllegalFunctionCall at the offending
// character; what was placed and set before it stays.
void readTune(std::string_view tune, TuneSettings& settings, ToneEntryQueue& queue);

}  // namespace tavrimon
