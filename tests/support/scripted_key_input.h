// A key input for tests: bytes typed in chunks, handed out one chunk each time
// the keyboard has nothing left and waits. A hook sees every such wait, so a
// test can look at the screen exactly when the program pauses.
#pragma once

#include <cstddef>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/keys/keyboard.h"

namespace tavrimon::testing {

class OutOfKeys : public std::runtime_error {
 public:
  OutOfKeys() : std::runtime_error("the program waited for a key after the script ended") {}
};

class ScriptedKeyInput final : public KeyInput {
 public:
  // Bytes the user has already typed before the program looks.
  void typeAhead(const std::string& bytes) { available_ += bytes; }
  // Bytes typed the next time the program waits, one chunk per wait.
  void typeOnWait(const std::string& bytes) { script_.push_back(bytes); }

  std::size_t readAvailable(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, available_.size());
    std::memcpy(buffer, available_.data(), count);
    available_.erase(0, count);
    return count;
  }
  void awaitInput(std::optional<KeyClock::time_point> deadline) override {
    ++waits;
    if (deadline) {
      now_ = std::max(now_, *deadline);
      return;
    }
    if (onWait) onWait();
    if (script_.empty()) throw OutOfKeys();
    available_ += script_.front();
    script_.pop_front();
  }
  KeyClock::time_point now() override { return now_; }

  std::function<void()> onWait;  // runs at each wait for a key, before the next chunk comes
  int waits = 0;
  std::size_t unread() const { return available_.size(); }
  std::size_t scripted() const { return script_.size(); }

 private:
  std::string available_;
  std::deque<std::string> script_;
  KeyClock::time_point now_{};
};

}  // namespace tavrimon::testing
