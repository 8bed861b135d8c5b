// Turns the bytes a terminal sends for key presses into key texts: one byte
// for a character key, 0 and a PC scan code for a key without a character.
// Pure: bytes and their arrival times go in, nothing reads a clock or a descriptor.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "console/keys/terminal_family.h"

namespace tavrimon {

using KeyClock = std::chrono::steady_clock;

struct KeyDecoderOptions {
  TerminalFamily family = TerminalFamily::Xterm;
  bool utf8 = true;  // characters arrive as UTF-8; else as Latin-1 bytes
  std::chrono::milliseconds escapeDelay{25};
};

class KeyDecoder {
 public:
  explicit KeyDecoder(KeyDecoderOptions options);

  // Adds bytes that arrived at `now`.
  void feed(std::string_view bytes, KeyClock::time_point now);
  // The next complete key text, or the empty text when none is complete at `now`.
  // A lone Escape (or an unfinished sequence) is decided once escapeDelay has passed.
  std::string next(KeyClock::time_point now);
  // When held bytes will be decided by the delay alone, if any are held.
  std::optional<KeyClock::time_point> deadline() const;
  // Bytes held back as the start of an unfinished sequence. Only the tests and
  // the fuzzer ask; inline, so that no code of it goes into the library.
  std::size_t pendingBytes() const { return pending_.size(); }

 private:
  void expire(KeyClock::time_point now);

  KeyDecoderOptions options_;
  // The start of a key still open to more bytes, and when its first byte came.
  std::string pending_;
  KeyClock::time_point pendingSince_{};
  // Decoded keys not yet handed out.
  std::deque<std::string> ready_;
  // Set while the rest of an over-long sequence is skipped, with the last skipped byte's time.
  bool skippingTail_ = false;
  KeyClock::time_point skippedAt_{};
};

}  // namespace tavrimon
