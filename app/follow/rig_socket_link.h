// RigLink over TCP: a non-blocking connect to each address the host
// resolved to, in turn; one poll over the socket and the descriptors the
// mode watches (the signal wake pipe, the keys, or its output's closing).
#pragma once

#include <netdb.h>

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

// A descriptor whose readiness ends a wait: for input (a pipe, the keys), or
// only for its error or hang-up (an output whose reader may go away).
struct WakeDescriptor {
  int fd;
  bool forInput;
};

class RigSocketLink final : public RigLink {
 public:
  RigSocketLink(ResolvedRig resolved, std::vector<WakeDescriptor> wakes);
  ~RigSocketLink() override;
  RigSocketLink(const RigSocketLink&) = delete;
  RigSocketLink& operator=(const RigSocketLink&) = delete;

  Clock::time_point now() const override { return Clock::now(); }
  Result connect() override;
  Result connected() override;
  Result send(std::string_view request) override;
  Result receive(std::string& bytes) override;
  void disconnect() override;
  Wake wait(Clock::time_point until) override;

 private:
  // Starts a connection to addresses_[next_] and on, until one is made or under way.
  Result connectFrom(std::size_t first);

  ResolvedRig resolved_;
  std::vector<WakeDescriptor> wakes_;
  int socket_ = -1;
  bool connecting_ = false;
  std::size_t address_ = 0;  // the address being tried
};

}  // namespace tavrimon
