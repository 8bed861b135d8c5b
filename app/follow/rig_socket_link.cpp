/*
 * Resolves a host and port into socket addresses and keeps one non-blocking TCP connection to
 * them, reporting each step as a Result rather than by throwing. A try starts at the first
 * address, and connected() moves on to the next when one fails, so it has to be called until it
 * stops saying Pending. The calls share socket_, which is -1 when there is none, connecting_,
 * which makes wait() look for writability instead of input, and address_, the address being tried.
 */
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
#include <thread>

namespace tavrimon {

namespace {

// Each receive takes at most this much; the reply reader keeps only a line of it.
constexpr std::size_t kReadBytes = 4096;

int millisecondsUntil(RigLink::Clock::time_point until) {
  // Rounded up: with 0.4 ms left, rounding down would give a timeout of 0 and wait() would spin
  // until the time came. A time already past gives 0, and one over a minute off gives 60'000,
  // which fits an int.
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
    // Copied out as raw bytes because freeaddrinfo() below releases the list.
    resolved.addresses.emplace_back(bytes, bytes + entry->ai_addrlen);
  }
  freeaddrinfo(found);
  if (resolved.addresses.empty()) resolved.problem = "no address";
  return resolved;
}

RigSocketLink::RigSocketLink(ResolvedRig resolved, std::vector<WakeDescriptor> wakes)
    : resolved_(std::move(resolved)), wakes_(std::move(wakes)) {}

RigSocketLink::~RigSocketLink() {
  disconnect();
}

RigLink::Result RigSocketLink::connect() {
  return connectFrom(0);
}

RigLink::Result RigSocketLink::connectFrom(std::size_t first) {
  // Stands when `first` is past the last address; connected() compares this very text to tell that
  // nothing was left to try.
  Result result{Outcome::Failed, "no address"};
  for (address_ = first; address_ < resolved_.addresses.size(); ++address_) {
    disconnect();
    const std::vector<unsigned char>& address = resolved_.addresses[address_];
    const auto* socketAddress = reinterpret_cast<const sockaddr*>(address.data());
    socket_ = socket(socketAddress->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket_ < 0) {
      result = failed(errno);
      continue;
    }
    // One small request at a time: no waiting for more to send with it.
    const int one = 1;
    setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(socket_, socketAddress, static_cast<socklen_t>(address.size())) == 0) return {};
    if (errno == EINPROGRESS) {
      connecting_ = true;
      return {Outcome::Pending, {}};
    }
    result = failed(errno);
  }
  disconnect();
  return result;
}

RigLink::Result RigSocketLink::connected() {
  if (!connecting_) return socket_ >= 0 ? Result{} : Result{Outcome::Failed, "not connected"};
  pollfd fd{socket_, POLLOUT, 0};
  // A timeout of 0 only looks. The socket turns ready whether the attempt succeeded or failed, so
  // SO_ERROR has to tell which.
  if (poll(&fd, 1, 0) == 0) return {Outcome::Pending, {}};
  int error = 0;
  socklen_t length = sizeof error;
  if (getsockopt(socket_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) error = errno;
  if (error == 0) {
    connecting_ = false;
    return {};
  }
  // The next address, if the host has one; else what the last said.
  const Result next = connectFrom(address_ + 1);
  // With two addresses, a refusal by the first returns the second's Pending; a refusal by the
  // second finds none left and returns that refusal's own error.
  return next.outcome == Outcome::Failed && next.detail == "no address" ? failed(error) : next;
}

RigLink::Result RigSocketLink::send(std::string_view request) {
  while (!request.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into EPIPE instead of a SIGPIPE, which by
    // default ends the process.
    const ssize_t sent = ::send(socket_, request.data(), request.size(), MSG_NOSIGNAL);
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && (errno == EPIPE || errno == ECONNRESET)) return {Outcome::Closed, {}};
    // A request of a few bytes on an idle connection always fits its buffer.
    if (sent <= 0) return failed(sent < 0 ? errno : EAGAIN);
    request.remove_prefix(static_cast<std::size_t>(sent));
  }
  return {};
}

// Done with nothing appended means that nothing has come yet. Data beyond one buffer stays in the
// socket, and the next wait() returns at once for it.
RigLink::Result RigSocketLink::receive(std::string& bytes) {
  for (;;) {
    char buffer[kReadBytes];
    const ssize_t got = recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
      return {};
    }
    if (got == 0 || errno == ECONNRESET) return {Outcome::Closed, {}};
    if (errno == EAGAIN || errno == EWOULDBLOCK) return {};
    if (errno != EINTR) return failed(errno);
  }
}

void RigSocketLink::disconnect() {
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
  connecting_ = false;
}

RigLink::Wake RigSocketLink::wait(Clock::time_point until) {
  std::vector<pollfd> fds;
  fds.reserve(wakes_.size() + 1);
  // poll passes over a negative descriptor: the socket when there is none.
  fds.push_back({socket_, static_cast<short>(connecting_ ? POLLOUT : POLLIN), 0});
  for (const WakeDescriptor& wake : wakes_)
    fds.push_back({wake.fd, static_cast<short>(wake.forInput ? POLLIN : 0), 0});
  for (;;) {
    const int ready = poll(fds.data(), fds.size(), millisecondsUntil(until));
    if (ready > 0) {
      // The other descriptors go first, so a server that keeps sending cannot hold them off.
      for (std::size_t i = 1; i < fds.size(); ++i)
        if (fds[i].revents != 0) return Wake::Other;
      if (fds[0].revents != 0) return Wake::Socket;
    }
    // A signal's handler writes the wake pipe, so EINTR comes back there. A
    // poll that cannot be made (no memory) is tried again a little later.
    if (ready < 0 && errno != EINTR) {
      std::this_thread::sleep_until(std::min(until, Clock::now() + std::chrono::milliseconds(100)));
      return Wake::Time;
    }
    // A timeout cut to a minute can end before `until`; the loop then polls again.
    if (ready == 0 && Clock::now() >= until) return Wake::Time;
  }
}

}  // namespace tavrimon
