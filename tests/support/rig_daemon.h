// Hamlib's rigctld with its dummy radio (-m 1) on a loopback port of its own,
// and a control connection to it that tunes the radio as rigctl would: the
// server the --follow tests and benchmark follow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/child_process.h"

namespace tavrimon::testing {

class RigDaemon {
 public:
  enum class Mode {
    Plain,
    Vfo,      // rigctld -o: every command that reads or sets the radio names a VFO
    Chained,  // rigctld -m 2 (hamlib's network rig) in front of another rigctld -m 1
  };

  // Starts it on a free port, and on another should that one be taken before
  // rigctld binds it. The dummy radio starts at 145 MHz.
  explicit RigDaemon(Mode mode = Mode::Plain);
  ~RigDaemon();
  RigDaemon(const RigDaemon&) = delete;
  RigDaemon& operator=(const RigDaemon&) = delete;

  // Whether it is up and answers on the control connection.
  bool answers() const { return control_ >= 0; }
  int port() const { return port_; }

  // Sets the radio's frequency with the protocol's F command; the daemon's
  // reply ("RPRT 0\n" when it took it), or what came of it within 2 s.
  std::string tune(std::uint64_t hz);
  // Sets its mode and passband with the M command ("LSB", 2400); the reply.
  std::string setMode(const std::string& mode, std::uint64_t passbandHz);

  // Ends the daemon at once, as when it is killed: its connections close
  // (a chained one's inner daemon stays).
  void stop();
  // Starts it again on the same port; whether it answers.
  bool restart();

 private:
  // Starts rigctld on port_ and waits up to 5 s for it to answer.
  bool start();

  Mode mode_;
  int port_ = 0;
  // Sends `line` on the control connection; the reply line.
  std::string request(const std::string& line);

  std::optional<ChildProcess> daemon_;
  std::optional<ChildProcess> inner_;  // the rigctld a chained one forwards to
  int innerPort_ = 0;
  int control_ = -1;
};

}  // namespace tavrimon::testing
