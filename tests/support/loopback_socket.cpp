#include "tests/support/loopback_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace tavrimon::testing {
namespace {

sockaddr_in loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return address;
}

}  // namespace

LoopbackListener listenOnLoopback(int backlog) {
  return listenOnLoopbackPort(0, backlog);
}

LoopbackListener listenOnLoopbackPort(int port, int backlog) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int one = 1;
  // Lets a server bind its old port again while earlier connections linger in TIME_WAIT.
  if (s >= 0) setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address = loopback(port);
  socklen_t length = sizeof address;
  // With port 0 the kernel picks the port, and getsockname writes the real one back into address
  // for the result below.
  if (s < 0 || bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(s, backlog) != 0 ||
      getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (s >= 0) close(s);
    return {};
  }
  return {s, ntohs(address.sin_port)};
}

int freeLoopbackPort() {
  const LoopbackListener listener = listenOnLoopback(1);
  if (listener.fd >= 0) close(listener.fd);
  return listener.port;
}

int connectToLoopback(int port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = loopback(port);
  if (s >= 0 && connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
    return s;
  if (s >= 0) close(s);
  return -1;
}

}  // namespace tavrimon::testing
