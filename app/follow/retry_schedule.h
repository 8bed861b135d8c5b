// How long the follower waits before each new try to reach the server: a
// quarter of a second at first, twice as long each time, never over 5 s.
#pragma once

#include <chrono>

namespace tavrimon {

class RetrySchedule {
 public:
  static constexpr std::chrono::milliseconds kFirstWait{250};
  static constexpr std::chrono::milliseconds kLongestWait{5000};

  // The wait before the next try; each call after a failure gives a longer one.
  std::chrono::milliseconds nextWait();
  // The longest wait, and every one after it until a reset.
  std::chrono::milliseconds longestWait() {
    next_ = kLongestWait;
    return kLongestWait;
  }
  // After a success: the next failure starts again from the first wait.
  void reset() { next_ = kFirstWait; }

 private:
  std::chrono::milliseconds next_ = kFirstWait;
};

}  // namespace tavrimon
