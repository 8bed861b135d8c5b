/*
 * Runs rigctld as a child process and holds one TCP connection to it, over which commands go out
 * as text lines and replies come back. The constructor picks a port and calls start() until the
 * daemon answers; from then on a non-negative control_ is what marks it as up, and tune() and
 * setMode() both go through request(). stop() closes that connection and drops the child, and
 * restart() is stop() and start() with port_ unchanged. In chained mode a second rigctld is
 * started first, and it survives stop().
 */
#include "tests/support/rig_daemon.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>

#include "tests/support/loopback_socket.h"

namespace tavrimon::testing {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kPortTries = 5;

// Whether `reply` is a get_freq answer: a number of hertz on a line.
bool isFrequency(const std::string& reply) {
  // The length test guards back() and also refuses a lone newline: "145000000\n" passes, "\n" and
  // "RPRT -1\n" do not.
  return reply.size() > 1 && reply.back() == '\n' &&
         std::all_of(reply.begin(), reply.end() - 1,
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

RigDaemon::RigDaemon(Mode mode) : mode_(mode) {
  // When no try succeeds nothing is thrown: the last stop() leaves control_ at -1, so answers() is
  // false.
  for (int i = 0; i < kPortTries; ++i) {
    port_ = freeLoopbackPort();
    if (port_ != 0 && start()) return;
    stop();
  }
}

RigDaemon::~RigDaemon() {
  stop();
  inner_.reset();
}

bool RigDaemon::start() {
  ProcessOptions quiet;
  quiet.output = Stream::Null;
  quiet.errors = Stream::Null;
  std::vector<std::string> argv{
      "rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port_)};
  if (mode_ == Mode::Vfo) argv.emplace_back("-o");
  if (mode_ == Mode::Chained) {
    // An inner daemon that still runs is used again, on its old port, so a restart() replaces only
    // the outer one.
    if (!inner_ || inner_->ended()) {
      innerPort_ = freeLoopbackPort();
      inner_.emplace(std::vector<std::string>{"rigctld", "-m", "1", "-T", "127.0.0.1", "-t",
                                              std::to_string(innerPort_)},
                     quiet);
      // The network rig connects to it at once: wait for it to listen.
      const Clock::time_point listening = Clock::now() + 5s;
      while (Clock::now() < listening) {
        const int probe = connectToLoopback(innerPort_);
        if (probe >= 0) {
          close(probe);
          break;
        }
        std::this_thread::sleep_for(20ms);
      }
    }
    // Index 2 is the value after "-m", so this depends on the order of the list above.
    argv[2] = "2";
    argv.insert(argv.end(), {"-r", "127.0.0.1:" + std::to_string(innerPort_)});
  }
  daemon_.emplace(std::move(argv), quiet);
  const Clock::time_point until = Clock::now() + 5s;
  while (Clock::now() < until) {
    // rigctld ends at once when it cannot bind its port, or is not installed.
    if (daemon_->ended()) return false;
    control_ = connectToLoopback(port_);
    if (control_ >= 0) {
      // Whoever accepted must be this daemon, asked its frequency and still running.
      if (isFrequency(request(mode_ == Mode::Vfo ? "f currVFO\n" : "f\n")) && !daemon_->ended())
        return true;
      // A wrong or missing answer costs only this connection: the loop makes a new one until the 5
      // s are over, and on failure control_ is back at -1.
      close(control_);
      control_ = -1;
    }
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

void RigDaemon::stop() {
  if (control_ >= 0) close(control_);
  control_ = -1;
  daemon_.reset();
}

bool RigDaemon::restart() {
  stop();
  return start();
}

std::string RigDaemon::tune(std::uint64_t hz) {
  return request((mode_ == Mode::Vfo ? "F currVFO " : "F ") + std::to_string(hz) + "\n");
}

std::string RigDaemon::setMode(const std::string& mode, std::uint64_t passbandHz) {
  return request((mode_ == Mode::Vfo ? "M currVFO " : "M ") + mode + " " +
                 std::to_string(passbandHz) + "\n");
}

std::string RigDaemon::request(const std::string& line) {
  // A write that takes only part of the line counts as a failure and gives the same empty reply as
  // having no connection.
  if (control_ < 0 ||
      write(control_, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
    return "";
  std::string reply;
  pollfd fd{control_, POLLIN, 0};
  // The 2000 ms limit each wait for more bytes. On a timeout, a closed connection or an error,
  // what has come so far is returned, so a reply may lack its newline.
  while (reply.find('\n') == std::string::npos && poll(&fd, 1, 2000) > 0) {
    char buffer[256];
    const ssize_t got = read(control_, buffer, sizeof buffer);
    if (got <= 0) break;
    reply.append(buffer, static_cast<std::size_t>(got));
  }
  return reply;
}

}  // namespace tavrimon::testing
