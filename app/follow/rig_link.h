// The rig session's one connection to its server, as a small interface that
// never waits but in `wait`: start a connection, send a request, take what
// has come, and the one wait of a mode's loop, which also ends when the
// socket is ready or another descriptor the mode watches wakes it. The
// socket back end is in rig_socket_link.h; tests put a fake in its place.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace tavrimon {

class RigLink {
 public:
  using Clock = std::chrono::steady_clock;

  enum class Outcome {
    Done,     // connected, sent, or taken (maybe nothing)
    Pending,  // the connection is under way: a wait reports the socket once it has settled
    Closed,   // the server closed the connection
    Failed,   // refused, or another error: see `detail`
  };
  struct Result {
    Outcome outcome = Outcome::Done;
    std::string detail;  // for Failed: what the system said
  };

  // What ended a wait.
  enum class Wake {
    Time,    // `until` came
    Socket,  // bytes came, the server closed, or a connection under way settled
    Other,   // a descriptor of the mode's (a signal, the keys, its output)
  };

  virtual ~RigLink() = default;

  virtual Clock::time_point now() const = 0;
  // Starts connecting: Done, Pending or Failed.
  virtual Result connect() = 0;
  // After Pending: how the connection stands now.
  virtual Result connected() = 0;
  virtual Result send(std::string_view request) = 0;
  // Appends what has come (a bounded amount, maybe nothing) to `bytes`, without waiting.
  virtual Result receive(std::string& bytes) = 0;
  virtual void disconnect() = 0;
  virtual Wake wait(Clock::time_point until) = 0;
};

}  // namespace tavrimon
