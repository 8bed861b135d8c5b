/*
 * Plays a radio's rig server over loopback TCP in one of two dialects, fixed at construction. A
 * thread running serve() owns the client list, joins incoming bytes into lines and sends back what
 * answer() makes of each. Callers change the frequency and mode from their own threads, so that
 * state is touched under the mutex once the thread runs. An atomic flag ends the thread, and
 * stop() joins it before the listener is closed or replaced.
 */
#include "tests/support/fake_sdr_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>

#include "tests/support/loopback_socket.h"

namespace tavrimon::testing {
namespace {

// The thread looks at stop_ between polls, so this bounds how long stop() waits for an idle
// server.
constexpr int kPollMilliseconds = 10;

// MSG_NOSIGNAL turns a write to a client that has gone into an error; a SIGPIPE would by default
// end the whole test process.
void sendAll(int fd, const std::string& bytes) {
  if (!bytes.empty()) send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

std::vector<std::string> words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> found;
  for (std::string word; in >> word;) found.push_back(word);
  return found;
}

}  // namespace

FakeSdrServer::FakeSdrServer(Kind kind) : kind_(kind) {
  if (kind_ == Kind::Gqrx) {
    mode_ = "USB";
    passbandHz_ = 2800;
  }
  const LoopbackListener listener = listenOnLoopback(4);
  listener_ = listener.fd;
  port_ = listener.port;
  // Without a listener no thread starts, and answers() stays false.
  if (listener_ >= 0) thread_ = std::thread([this] { serve(); });
}

FakeSdrServer::~FakeSdrServer() {
  stop();
}

void FakeSdrServer::tune(std::uint64_t hz) {
  const std::lock_guard lock(mutex_);
  hz_ = hz;
}

void FakeSdrServer::setMode(std::string name, std::uint64_t passbandHz) {
  const std::lock_guard lock(mutex_);
  mode_ = std::move(name);
  passbandHz_ = passbandHz;
}

// The join comes before the close because serve() still uses listener_. A second call finds
// nothing to join or close, so the destructor may follow an explicit stop(); port_ is kept for
// restart().
void FakeSdrServer::stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
}

bool FakeSdrServer::restart() {
  stop();
  const LoopbackListener listener = listenOnLoopbackPort(port_, 4);
  listener_ = listener.fd;
  if (listener_ < 0) return false;
  stop_ = false;
  thread_ = std::thread([this] { serve(); });
  return true;
}

void FakeSdrServer::serve() {
  std::vector<Client> clients;
  while (!stop_) {
    // SDR++ accepts the next client only once the one it serves has gone.
    const bool accepting = kind_ == Kind::Gqrx || clients.empty();
    // poll ignores a negative descriptor and leaves its revents 0. The listener thus keeps slot 0
    // even when no client may be accepted, and clients[i - 1] stays paired with fds[i].
    std::vector<pollfd> fds{{accepting ? listener_ : -1, POLLIN, 0}};
    for (const Client& client : clients) fds.push_back({client.fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), kPollMilliseconds) <= 0) continue;
    std::vector<Client> kept;
    for (std::size_t i = 1; i < fds.size(); ++i) {
      Client& client = clients[i - 1];
      bool keep = (fds[i].revents & (POLLERR | POLLHUP)) == 0;
      if ((fds[i].revents & POLLIN) != 0) {
        char buffer[1024];
        const ssize_t got = read(client.fd, buffer, sizeof buffer);
        keep = got > 0;
        for (ssize_t b = 0; b < got; ++b) {
          if (buffer[b] != '\n') {
            client.line += buffer[b];
            continue;
          }
          // One read may hold several requests or part of one. For "f\nm" the "f" is answered now
          // and "m" waits in client.line for its newline.
          sendAll(client.fd, answer(client.line));
          client.line.clear();
        }
      }
      if (keep) {
        kept.push_back(std::move(client));
      } else {
        close(client.fd);
      }
    }
    clients = std::move(kept);
    // A new client joins after the loop above, which pairs clients with fds by position.
    if (fds[0].revents != 0) {
      const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
      if (fd >= 0) clients.push_back({fd, {}});
    }
  }
  for (const Client& client : clients) close(client.fd);
}

std::string FakeSdrServer::answer(const std::string& line) {
  if (kind_ == Kind::SdrPlusPlus) return sdrppAnswer(line);
  const std::vector<std::string> command = words(line);
  if (command.empty()) return {};
  const std::lock_guard lock(mutex_);
  const std::string& name = command[0];
  if (name == "f") return std::to_string(hz_) + "\n";
  if (name == "F" && command.size() > 1) {
    hz_ = std::stoull(command[1]);
    return "RPRT 0\n";
  }
  if (name == "m") return mode_ + "\n" + std::to_string(passbandHz_) + "\n";
  if (name == "\\chk_vfo") return "0\n";
  if (name == "_") return "Gqrx 2.17.7\n";
  return "RPRT 1\n";
}

// Calls itself once per letter of a compound command: "+f" gives "RPRT 1" for "+", then the
// frequency for "f". The lock is taken below that branch, as std::mutex must not be locked twice
// by one thread.
std::string FakeSdrServer::sdrppAnswer(const std::string& command) {
  const std::vector<std::string> parts = words(command);
  if (parts.empty()) return {};
  // A compound command is run a letter at a time, each with the arguments.
  if (parts[0].size() > 1 && parts[0][0] != '\\' && parts[0] != "AOS" && parts[0] != "LOS") {
    // The arguments keep their leading blank, so "Ff 7000000" becomes "F 7000000" and then "f
    // 7000000".
    const std::string arguments = command.substr(command.find(parts[0]) + parts[0].size());
    std::string answers;
    for (const char letter : parts[0]) answers += sdrppAnswer(std::string(1, letter) + arguments);
    return answers;
  }
  const std::lock_guard lock(mutex_);
  const std::string& name = parts[0];
  if (name == "f" || name == "\\get_freq") return std::to_string(hz_) + "\n";
  if ((name == "F" || name == "\\set_freq") && parts.size() == 2) {
    hz_ = std::stoull(parts[1]);
    return "RPRT 0\n";
  }
  if (name == "m" || name == "\\get_mode")
    return (mode_.empty() ? std::string("RAW") : mode_) + "\n" + std::to_string(passbandHz_) + "\n";
  if (name == "v" || name == "\\get_vfo") return "VFO\n";
  if (name == "\\chk_vfo") return "CHKVFO 0\n";
  return "RPRT 1\n";
}

}  // namespace tavrimon::testing
