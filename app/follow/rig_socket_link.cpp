#include "app/follow/rig_socket_link.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tavrimon {

namespace {

// Each receive reads at most this much; the reply reader keeps only a line of it.
constexpr std::size_t kReadBytes = 4096;

int millisecondsUntil(RigLink::Clock::time_point until) {
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(until - RigLink::Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

RigLink::Result failed(int error) {
  return {RigLink::Outcome::Failed, std::strerror(error)};
}

}  // namespace

ResolvedRig resolveRig(const RigAddress& address) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const int status = getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &found);
  ResolvedRig resolved;
  if (status != 0) {
    resolved.problem = gai_strerror(status);
    return resolved;
  }
  for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(entry->ai_addr);
    resolved.addresses.emplace_back(bytes, bytes + entry->ai_addrlen);
  }
  freeaddrinfo(found);
  if (resolved.addresses.empty()) resolved.problem = "no address";
  return resolved;
}

RigSocketLink::RigSocketLink(ResolvedRig resolved, int wakeDescriptor, int outputDescriptor)
    : resolved_(std::move(resolved)), wake_(wakeDescriptor), output_(outputDescriptor) {}

RigSocketLink::~RigSocketLink() {
  disconnect();
}

RigLink::Outcome RigSocketLink::pollUntil(short events, Clock::time_point until) {
  for (;;) {
    // poll passes over a negative descriptor: the socket when not asked,
    // the output or the other wake when there is none. The output is polled
    // for no event: poll reports its error or hang-up regardless.
    pollfd fds[4] = {{wake_, POLLIN, 0},
                     {output_, 0, 0},
                     {socket_ >= 0 && events != 0 ? socket_ : -1, events, 0},
                     {alsoWake_, POLLIN, 0}};
    const int ready = poll(fds, 4, millisecondsUntil(until));
    if (ready < 0 && errno != EINTR) return Outcome::Failed;
    if (ready > 0 && (fds[0].revents != 0 || fds[3].revents != 0)) return Outcome::Signal;
    if (ready > 0 && fds[1].revents != 0) return Outcome::OutputClosed;
    if (ready > 0 && fds[2].revents != 0) return Outcome::Done;
    // A signal's handler writes the wake pipe, so EINTR comes back there.
    if (Clock::now() >= until) return Outcome::TimedOut;
  }
}

RigLink::Result RigSocketLink::connectTo(const std::vector<unsigned char>& address,
                                         Clock::time_point until) {
  const auto* socketAddress = reinterpret_cast<const sockaddr*>(address.data());
  socket_ = socket(socketAddress->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ < 0) return failed(errno);
  if (::connect(socket_, socketAddress, static_cast<socklen_t>(address.size())) == 0) return {};
  if (errno != EINPROGRESS) return failed(errno);
  const Outcome outcome = pollUntil(POLLOUT, until);
  if (outcome != Outcome::Done) return {outcome, {}};
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return failed(errno);
  if (error != 0) return failed(error);
  // One small request at a time: no waiting for more to send with it.
  const int one = 1;
  setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return {};
}

RigLink::Result RigSocketLink::connect(Clock::time_point until) {
  Result result{Outcome::Failed, "no address"};
  for (const std::vector<unsigned char>& address : resolved_.addresses) {
    disconnect();
    result = connectTo(address, until);
    if (result.outcome == Outcome::Done || result.outcome == Outcome::Signal ||
        result.outcome == Outcome::OutputClosed)
      break;
  }
  if (result.outcome != Outcome::Done) disconnect();
  return result;
}

RigLink::Result RigSocketLink::send(std::string_view request) {
  while (!request.empty()) {
    const ssize_t sent = ::send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EPIPE || errno == ECONNRESET)) return {Outcome::Closed, {}};
    // A request of a few bytes on an idle connection always fits its buffer.
    if (sent <= 0) return failed(sent < 0 ? errno : EAGAIN);
    request.remove_prefix(static_cast<std::size_t>(sent));
  }
  return {};
}

RigLink::Result RigSocketLink::receive(std::string& bytes, Clock::time_point until) {
  for (;;) {
    const Outcome outcome = pollUntil(POLLIN, until);
    if (outcome != Outcome::Done) return {outcome, {}};
    char buffer[kReadBytes];
    const ssize_t got = recv(socket_, buffer, sizeof buffer, 0);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      return {};
    }
    if (got == 0 || errno == ECONNRESET) return {Outcome::Closed, {}};
    if (errno != EINTR && errno != EAGAIN) return failed(errno);
  }
}

void RigSocketLink::disconnect() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
}

RigLink::Outcome RigSocketLink::waitUntil(Clock::time_point until) {
  const Outcome outcome = pollUntil(0, until);
  return outcome == Outcome::TimedOut ? Outcome::Done : outcome;
}

}  // namespace tavrimon
