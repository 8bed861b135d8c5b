#include "console/keys/keyboard.h"

#include <array>

namespace tavrimon {

namespace {
// Enough for a burst of typing; the rest waits in the terminal's own queue.
constexpr std::size_t kReadSize = 64;
}  // namespace

Keyboard::Keyboard(KeyInput& input, KeyDecoderOptions options) : input_(input), decoder_(options) {}

std::string Keyboard::pollKey() {
  std::string key = decoder_.next(input_.now());
  while (key.empty()) {
    std::array<char, kReadSize> bytes;
    const std::size_t count = input_.readAvailable(bytes.data(), bytes.size());
    if (count == 0) break;
    decoder_.feed({bytes.data(), count}, input_.now());
    key = decoder_.next(input_.now());
  }
  return key;
}

std::string Keyboard::waitKey() {
  for (;;) {
    std::string key = pollKey();
    if (!key.empty()) return key;
    input_.awaitInput(decoder_.deadline());
  }
}

}  // namespace tavrimon
