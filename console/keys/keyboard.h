// The keyboard: key texts handed out one per poll, in the order typed.
// Bytes come from a KeyInput (the terminal, or a test's script) and are read
// only when no decoded key is left, so keys typed ahead wait in the input.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "console/keys/key_decoder.h"

namespace tavrimon {

class KeyInput {
 public:
  // Copies bytes already waiting into `buffer`, without blocking; returns how many.
  virtual std::size_t readAvailable(char* buffer, std::size_t size) = 0;
  // Blocks until bytes may be waiting or `deadline` has passed; may return
  // early for other reasons. Called only when no key is ready.
  virtual void awaitInput(std::optional<KeyClock::time_point> deadline) = 0;
  virtual KeyClock::time_point now() = 0;

 protected:
  ~KeyInput() = default;
};

class Keyboard {
 public:
  Keyboard(KeyInput& input, KeyDecoderOptions options);

  // The next key text, or the empty text when no key waits; never blocks.
  std::string pollKey();
  // The next key text; blocks until a key has come.
  std::string waitKey();

 private:
  KeyInput& input_;
  KeyDecoder decoder_;
};

}  // namespace tavrimon
