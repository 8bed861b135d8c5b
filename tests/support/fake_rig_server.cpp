/*
 * Plays a scripted line-based server to clients on a loopback port. One thread runs serve's poll
 * loop from the constructor until the destructor sets stop_; in it answer gathers bytes into
 * requests and sends the replies, pour sends the flood, and either one returning false drops the
 * client. The place in the reply list is shared by all connections, so a client that reconnects
 * gets the next reply, not the first.
 */
#include "tests/support/fake_rig_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/loopback_socket.h"

namespace tavrimon::testing {
namespace {

constexpr int kPollMilliseconds = 20;

bool sendAll(int fd, const std::string& bytes) {
  return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Closes `fd` so that the peer sees a reset rather than an orderly end.
void reset(int fd) {
  const linger abort{1, 0};
  setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
  close(fd);
}

}  // namespace

FakeRigServer::FakeRigServer(FakeRigScript script) : script_(std::move(script)) {
  const LoopbackListener listener = listenOnLoopback(4);
  listener_ = listener.fd;
  port_ = listener.port;
  if (listener_ >= 0) thread_ = std::thread([this] { serve(); });
}

FakeRigServer::~FakeRigServer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

void FakeRigServer::serve() {
  std::vector<Client> clients;
  // POLLOUT is asked for only with a flood; an idle socket is nearly always writable and would
  // keep the loop spinning.
  const short clientEvents = script_.flood.empty() ? POLLIN : POLLIN | POLLOUT;
  while (!stop_) {
    std::vector<pollfd> fds{{listener_, POLLIN, 0}};
    for (const Client& client : clients) fds.push_back({client.fd, clientEvents, 0});
    if (poll(fds.data(), fds.size(), kPollMilliseconds) <= 0) continue;
    std::vector<Client> kept;
    // Slot 0 is the listener, so fds[i] belongs to clients[i - 1]; newcomers are accepted after
    // this walk to keep the pairing.
    for (std::size_t i = 1; i < fds.size(); ++i) {
      Client& client = clients[i - 1];
      bool keep = true;
      if ((fds[i].revents & POLLIN) != 0) {
        char buffer[256];
        const ssize_t got = read(client.fd, buffer, sizeof buffer);
        keep = got > 0 && answer(client, buffer, static_cast<std::size_t>(got));
      }
      if (keep && (fds[i].revents & POLLOUT) != 0) keep = pour(client);
      if (keep && (fds[i].revents & (POLLERR | POLLHUP)) != 0) keep = false;
      if (keep) {
        kept.push_back(std::move(client));
      } else if (client.fd >= 0) {
        close(client.fd);
      }
    }
    clients = std::move(kept);
    if (fds[0].revents != 0) {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd >= 0) {
        clients.push_back({fd, {}});
        ++connections_;
      }
    }
  }
  for (const Client& client : clients) close(client.fd);
}

bool FakeRigServer::answer(Client& client, const char* bytes, std::size_t size) {
  // One read may hold several requests or part of one: "m\nab" answers "m" and keeps "ab" for the
  // next read.
  for (std::size_t b = 0; b < size; ++b) {
    if (bytes[b] != '\n') {
      client.line += bytes[b];
      continue;
    }
    const std::string request = std::move(client.line);
    client.line.clear();
    if (request == "\\chk_vfo") {
      sendAll(client.fd, "0\n");
      continue;
    }
    if (request == "m" || request.starts_with("+m")) {
      sendAll(client.fd, script_.modeReply);
      continue;
    }
    // Once the script runs out, requests go unanswered and the connection stays open.
    if (next_ >= script_.replies.size()) continue;
    sendAll(client.fd, script_.replies[next_++]);
    switch (script_.afterReply) {
      case FakeRigScript::AfterReply::KeepOpen:
        break;
      case FakeRigScript::AfterReply::HalfClose:
        shutdown(client.fd, SHUT_WR);
        break;
      case FakeRigScript::AfterReply::Reset:
        reset(client.fd);
        // Tells serve the descriptor is closed already, so it does not close a number that may be
        // in use again.
        client.fd = -1;
        return false;
    }
  }
  return true;
}

// Needs a non-empty flood, or the filling loop would not end; a full socket buffer (EAGAIN) keeps
// the client.
bool FakeRigServer::pour(const Client& client) {
  std::string bytes;
  while (bytes.size() < 65536) bytes += script_.flood;
  const ssize_t sent = send(client.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
  return sent >= 0 || errno == EAGAIN;
}

}  // namespace tavrimon::testing
