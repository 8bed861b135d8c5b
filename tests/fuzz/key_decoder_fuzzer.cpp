// Fuzzes the key decoder: a byte stream split into chunks that arrive with
// gaps in time, for every terminal family, with and without UTF-8.
//
// Input: byte 0 chooses the options (bits 0-1 the family, bit 2 Latin-1
// instead of UTF-8, bits 3-5 the escape delay); then chunks follow, each a
// control byte (bits 0-4 the chunk's length, bits 5-7 the gap before it) and
// that many bytes. A chunk of length 0 only lets time pass.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys/key_decoder.h"

namespace {

using namespace std::chrono_literals;
using tavrimon::KeyClock;
using tavrimon::KeyDecoder;
using tavrimon::KeyDecoderOptions;
using tavrimon::TerminalFamily;

// The decoder never holds more than the longest sequence it waits for.
constexpr std::size_t kMaxPending = 32;

constexpr std::array<std::chrono::milliseconds, 8> kDelays = {25ms, 0ms,  1ms,   5ms,
                                                              10ms, 40ms, 100ms, 1000ms};

[[noreturn]] void fail(const char* what, std::string_view detail = {}) {
  std::fprintf(stderr, "key decoder: %s", what);
  for (const char c : detail) std::fprintf(stderr, " %02x", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\n");
  std::abort();
}

void check(bool holds, const char* what, std::string_view detail = {}) {
  if (!holds) fail(what, detail);
}

// The scan codes a two-byte key text may carry.
bool isValidScanCode(int code) {
  return code == 3 || (code >= 15 && code <= 25) || (code >= 30 && code <= 38) ||
         (code >= 44 && code <= 50) || (code >= 59 && code <= 68) || (code >= 71 && code <= 73) ||
         code == 75 || code == 77 || (code >= 79 && code <= 140);
}

// One byte for a character key (never 0, which begins a two-byte key), or 0 and a scan code.
void checkKey(const std::string& key) {
  if (key.size() == 1) return check(key[0] != '\0', "a one-byte key text of 0");
  check(key.size() == 2 && key[0] == '\0' && isValidScanCode(static_cast<unsigned char>(key[1])),
        "key text is neither one byte nor 0 and a valid scan code:", key);
}

// What the decoder must hold after any call at `now`: a bounded count of bytes,
// a deadline exactly when it holds some, and no held byte already overdue.
void checkHolding(const KeyDecoder& decoder, KeyClock::time_point now, bool delayed) {
  check(decoder.pendingBytes() <= kMaxPending, "holds more bytes than the longest sequence");
  const auto deadline = decoder.deadline();
  check(deadline.has_value() == (decoder.pendingBytes() > 0),
        "deadline without held bytes, or the reverse");
  if (deadline)
    check(delayed ? *deadline > now : *deadline >= now, "held bytes are past their deadline");
}

// Takes every key complete at `now`, checking each.
void takeKeys(KeyDecoder& decoder, KeyClock::time_point now, std::vector<std::string>& out) {
  for (std::string key = decoder.next(now); !key.empty(); key = decoder.next(now)) {
    checkKey(key);
    out.push_back(std::move(key));
  }
}

// The gap before a chunk, by the 3-bit choice: around nothing, a millisecond,
// and the escape delay's edges.
KeyClock::duration gapOf(unsigned choice, std::chrono::milliseconds delay) {
  const KeyClock::duration beforeDelay =
      delay > 0ms ? KeyClock::duration(delay) - 1ns : KeyClock::duration(0);
  const std::array<KeyClock::duration, 8> gaps = {0ns,   1ns,         1ms,       beforeDelay,
                                                  delay, delay + 1ms, 3 * delay, 1s};
  return gaps[choice];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  KeyDecoderOptions options;
  const std::array<TerminalFamily, 4> families = {TerminalFamily::Xterm, TerminalFamily::Rxvt,
                                                  TerminalFamily::Linux, TerminalFamily::Xterm};
  options.family = families[data[0] & 3U];
  options.utf8 = (data[0] & 4U) == 0;
  options.escapeDelay = kDelays[(data[0] >> 3) & 7U];
  const bool delayed = options.escapeDelay > 0ms;

  // Split the rest into chunks with their gaps.
  struct Chunk {
    std::string_view bytes;
    KeyClock::duration gap;
  };
  std::vector<Chunk> chunks;
  const auto* text = reinterpret_cast<const char*>(data);
  for (std::size_t at = 1; at < size;) {
    const unsigned control = data[at++];
    const std::size_t length = std::min<std::size_t>(control & 31U, size - at);
    chunks.push_back(
        {std::string_view(text + at, length), gapOf(control >> 5, options.escapeDelay)});
    at += length;
  }

  // Fed chunk by chunk as time goes on, every complete key taken after each feed.
  const KeyClock::time_point start{1h};
  KeyClock::time_point now = start;
  KeyDecoder decoder(options);
  std::vector<std::string> keys;
  std::string stream;
  for (const Chunk& chunk : chunks) {
    now += chunk.gap;
    decoder.feed(chunk.bytes, now);
    checkHolding(decoder, now, delayed);
    takeKeys(decoder, now, keys);
    checkHolding(decoder, now, delayed);
    stream.append(chunk.bytes);
  }

  // Once the delay has passed every byte is decided, and the next key typed comes out as itself.
  now += options.escapeDelay;
  takeKeys(decoder, now, keys);
  check(decoder.pendingBytes() == 0, "bytes still held after the escape delay");
  check(!decoder.deadline().has_value(), "a deadline after the escape delay");
  decoder.feed("x", now);
  std::vector<std::string> after;
  takeKeys(decoder, now, after);
  check(after == std::vector<std::string>{"x"},
        "a plain key after the delay does not come out alone");

  // Within the delay, how the bytes were split into reads must not matter.
  if (delayed) {
    KeyDecoder whole(options);
    std::vector<std::string> wholeKeys;
    whole.feed(stream, start);
    takeKeys(whole, start, wholeKeys);
    KeyDecoder split(options);
    std::vector<std::string> splitKeys;
    for (const Chunk& chunk : chunks) {
      split.feed(chunk.bytes, start);
      takeKeys(split, start, splitKeys);
      checkHolding(split, start, delayed);
    }
    check(split.pendingBytes() == whole.pendingBytes(),
          "split feeds hold other bytes than one feed");
    check(splitKeys == wholeKeys, "split feeds decode other keys than one feed:", stream);
  }
  return 0;
}
