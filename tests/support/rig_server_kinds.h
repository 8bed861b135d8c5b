// Every kind of rig server --follow and --watch are tried against, behind
// one face for the tests and the benchmark: hamlib's rigctld with its dummy
// radio (plain, in VFO mode, as hamlib's network rig chained to another),
// Debian's gqrx 2.15.9 run headless, and the fakes of gqrx 2.17.7 and SDR++.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tavrimon::testing {

// A server of one kind, as a test drives it.
struct RigServerUnderTest {
  std::function<bool()> answers;
  std::function<int()> port;
  std::function<void(std::uint64_t)> tune;
  std::function<void()> stop;
  std::function<bool()> restart;
  std::string notice;  // what --follow says of it on connecting, or empty
  bool modes = true;   // whether it gives the mode
  // Whether each tune takes the link from the follower (a one-client server).
  bool tuningTakesTheLink = false;
};

struct RigServerKind {
  const char* name;
  std::function<RigServerUnderTest()> start;
};

const std::vector<RigServerKind>& rigServerKinds();

}  // namespace tavrimon::testing
