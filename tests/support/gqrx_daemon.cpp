/*
 * Runs a real gqrx against files in a temporary directory and a PulseAudio process of its own. The
 * constructor prepares the directory, picks a port and starts the sound server, then start()
 * writes the configuration, launches gqrx and asks for its frequency until a usable reply comes.
 * Later requests each go through ask() on a fresh connection. The port and directory outlive a
 * stop(), which lets restart() bring gqrx back in the same place.
 */
#include "tests/support/gqrx_daemon.h"

#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/loopback_socket.h"

namespace tavrimon::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

bool installed(const char* program) {
  for (const char* folder : {"/usr/bin/", "/usr/local/bin/"})
    if (access((std::string(folder) + program).c_str(), X_OK) == 0) return true;
  return false;
}

// Sends `line` on a new connection and returns the first line of the reply.
std::string ask(int port, const std::string& line) {
  // Returns "" when nothing accepts. The 2000 ms limit applies to each wait for data, and a
  // timeout or early close returns what has arrived, perhaps without a newline, so callers check
  // for one.
  const int fd = connectToLoopback(port);
  if (fd < 0) return "";
  std::string reply;
  if (write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size())) {
    pollfd ready{fd, POLLIN, 0};
    while (reply.find('\n') == std::string::npos && poll(&ready, 1, 2000) > 0) {
      char buffer[256];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got <= 0) break;
      reply.append(buffer, static_cast<std::size_t>(got));
    }
  }
  close(fd);
  return reply;
}

}  // namespace

GqrxDaemon::GqrxDaemon() {
  // An early return leaves answers_ false and directory_ empty, and the destructor then has
  // nothing to remove.
  if (!installed("gqrx") || !installed("pulseaudio")) return;
  char pattern[] = "/tmp/tavrimon-gqrx-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  directory_ = pattern;
  port_ = freeLoopbackPort();
  std::filesystem::create_directories(directory_ + "/home/.config/gqrx");
  // A second of silence at 96 kHz, complex floats, played over and over.
  std::ofstream(directory_ + "/silence.raw", std::ios::binary) << std::string(96'000 * 8, '\0');
  // The socket path written here must match PULSE_SERVER in start(), or gqrx would not find this
  // sound server.
  std::ofstream(directory_ + "/default.pa")
      << "load-module module-null-sink sink_name=gqrx rate=48000 channels=2\n"
      << "load-module module-native-protocol-unix auth-anonymous=1 socket=" << directory_
      << "/pulse\nset-default-sink gqrx\n";
  ProcessOptions quiet;
  quiet.output = Stream::Null;
  quiet.errors = Stream::Null;
  pulse_.emplace(std::vector<std::string>{"pulseaudio", "-n", "-F", directory_ + "/default.pa",
                                          "--daemonize=no", "--exit-idle-time=-1",
                                          "--use-pid-file=no", "--system=false"},
                 quiet);
  answers_ = start();
}

GqrxDaemon::~GqrxDaemon() {
  // gqrx goes before the sound server it plays through, and the directory last, since both use
  // files in it.
  gqrx_.reset();
  pulse_.reset();
  if (!directory_.empty()) std::filesystem::remove_all(directory_);
}

bool GqrxDaemon::start() {
  // Written anew each time: gqrx marks the file while it runs.
  std::ofstream(directory_ + "/home/.config/gqrx/default.conf")
      << "[General]\nconfigversion=2\ncrashed=false\n\n[input]\ndevice=\"file=" << directory_
      << "/silence.raw,freq=14074000,rate=96000,repeat=true,throttle=true\"\n"
      << "frequency=14074000\nsample_rate=96000\n\n[receiver]\ndemod=3\noffset=0\n\n"
      << "[remote_control]\nallowed_hosts=127.0.0.1\nenabled=true\nport=" << port_ << "\n";
  ProcessOptions options;
  options.output = Stream::Null;
  options.errors = Stream::Null;
  options.environment = {{"HOME", directory_ + "/home"},
                         {"XDG_CONFIG_HOME", directory_ + "/home/.config"},
                         {"QT_QPA_PLATFORM", "offscreen"},
                         {"PULSE_SERVER", "unix:" + directory_ + "/pulse"}};
  gqrx_.emplace(std::vector<std::string>{"gqrx", "-c", "default.conf"}, options);
  const Clock::time_point until = Clock::now() + 20s;
  // A gqrx that has already ended will not answer, so the wait stops early instead of running out
  // the 20 s.
  while (Clock::now() < until && !gqrx_->ended()) {
    const std::string reply = ask(port_, "f\n");
    // A frequency reply starts with a digit and an error reply such as "RPRT 1" with R. A reply
    // cut off before its newline counts as not ready, and the request is repeated.
    if (!reply.empty() && reply.back() == '\n' && reply.front() != 'R') return true;
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

std::string GqrxDaemon::tune(std::uint64_t hz) {
  return ask(port_, "F " + std::to_string(hz) + "\n");
}

void GqrxDaemon::stop() {
  gqrx_.reset();
}

bool GqrxDaemon::restart() {
  stop();
  return start();
}

}  // namespace tavrimon::testing
