// Debian's gqrx (2.15.9) run headless as a rig server: the offscreen Qt
// platform, a file of silence as its radio, a private PulseAudio with a null
// sink for its audio, and its remote control on a free loopback port. Its
// remote control takes one client at a time: each control connection
// (tune) takes the link from whoever held it, as a second client would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tests/support/child_process.h"

namespace tavrimon::testing {

class GqrxDaemon {
 public:
  // Starts gqrx and waits up to 20 s for its remote control to answer.
  GqrxDaemon();
  ~GqrxDaemon();
  GqrxDaemon(const GqrxDaemon&) = delete;
  GqrxDaemon& operator=(const GqrxDaemon&) = delete;

  // Whether gqrx is installed, started and answers.
  bool answers() const { return answers_; }
  int port() const { return port_; }
  // Tunes it over a control connection of its own ("F hz"); its reply.
  std::string tune(std::uint64_t hz);
  // Ends it at once; then starts it again on the same port.
  void stop();
  bool restart();

 private:
  bool start();

  std::string directory_;
  int port_ = 0;
  bool answers_ = false;
  std::optional<ChildProcess> pulse_;
  std::optional<ChildProcess> gqrx_;
};

}  // namespace tavrimon::testing
