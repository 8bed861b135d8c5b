// RigLink over TCP: a non-blocking connect to each address the host
// resolved to, in turn; poll on the socket, the signal wake pipe and the
// follower's output (for its closing).
#pragma once

#include <netdb.h>

#include <memory>
#include <string>
#include <vector>

#include "app/follow/rig_address.h"
#include "app/follow/rig_link.h"

namespace tavrimon {

struct ResolvedRig {
  std::vector<std::vector<unsigned char>> addresses;  // sockaddr bytes, in getaddrinfo's order
  std::string problem;                                // why the name did not resolve, or empty
};

// Resolves the address's host and port for a TCP stream.
ResolvedRig resolveRig(const RigAddress& address);

class RigSocketLink final : public RigLink {
 public:
  // `wakeDescriptor` becomes readable when a signal comes; every wait also
  // ends when `outputDescriptor` (if not -1) reports an error or hang-up, as
  // a pipe does once its reader has gone.
  RigSocketLink(ResolvedRig resolved, int wakeDescriptor, int outputDescriptor);
  // Every wait also ends, as when a signal comes, once `descriptor` is
  // readable or hung up (the terminal's keys, for a view that answers them).
  void alsoWakeOn(int descriptor) { alsoWake_ = descriptor; }
  ~RigSocketLink() override;
  RigSocketLink(const RigSocketLink&) = delete;
  RigSocketLink& operator=(const RigSocketLink&) = delete;

  Clock::time_point now() const override { return Clock::now(); }
  Result connect(Clock::time_point until) override;
  Result send(std::string_view request) override;
  Result receive(std::string& bytes, Clock::time_point until) override;
  void disconnect() override;
  Outcome waitUntil(Clock::time_point until) override;

 private:
  // Polls the socket (when open) for `events`, the wake pipe and the output until `until`.
  Outcome pollUntil(short events, Clock::time_point until);
  Result connectTo(const std::vector<unsigned char>& address, Clock::time_point until);

  ResolvedRig resolved_;
  int wake_;
  int output_;
  int alsoWake_ = -1;
  int socket_ = -1;
};

}  // namespace tavrimon
