// The follower's one connection to rigctld, as a small interface: connect,
// send a request, wait for bytes, wait for a time; every wait also ends when
// a signal comes or the follower's output closes. The socket back end is in
// rig_socket_link.h; tests put a fake in its place.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tavrimon {

class RigLink {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Outcome {
    Done,          // connected, sent, bytes came, or the time came
    Signal,        // a signal came first
    TimedOut,      // the deadline passed first
    Closed,        // the server closed the connection
    Failed,        // refused, or another error: see `detail`
    OutputClosed,  // the output the follower writes to was closed (its reader went away)
  };
  struct Result {
    Outcome outcome = Outcome::Done;
    std::string detail;  // for Failed: what the system said
  };

  virtual ~RigLink() = default;

  virtual Clock::time_point now() const = 0;
  // Connects, giving up at `until`.
  virtual Result connect(Clock::time_point until) = 0;
  virtual Result send(std::string_view request) = 0;
  // Waits for bytes until `until`; appends what came (a bounded amount) to `bytes`.
  virtual Result receive(std::string& bytes, Clock::time_point until) = 0;
  virtual void disconnect() = 0;
  // Waits until `until`: Done, or Signal or OutputClosed when that comes first.
  virtual Outcome waitUntil(Clock::time_point until) = 0;
};

}  // namespace tavrimon
