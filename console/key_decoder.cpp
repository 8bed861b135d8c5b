#include "key_decoder.h"

namespace tavrimon {

TerminalFamily terminalFamilyOf(std::string_view) { return TerminalFamily::Xterm; }

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(options) {}

// Placeholder until the decoder is written: every byte is its own key.
void KeyDecoder::feed(std::string_view bytes, KeyClock::time_point) {
  for (const char c : bytes) ready_.emplace_back(1, c);
}

std::string KeyDecoder::next(KeyClock::time_point) {
  if (ready_.empty()) return {};
  std::string key = std::move(ready_.front());
  ready_.pop_front();
  return key;
}

std::optional<KeyClock::time_point> KeyDecoder::deadline() const { return std::nullopt; }
std::size_t KeyDecoder::pendingBytes() const { return pending_.size(); }

}  // namespace tavrimon
