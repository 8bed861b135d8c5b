// --follow's transmit guard against hamlib's rigctld with its dummy radio: the
// rig's mode and passband, a line when the verdict changes, a fault within a
// poll period, and --mode and --width over what the rig says.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/rig_daemon.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::RigDaemon;

testing::ProcessOptions soundOff() {
  testing::ProcessOptions options;
  options.environment = {{"TAVRIMON_SOUND", "off"}};
  return options;
}

std::vector<std::string> followGuarded(int port, std::vector<std::string> guard) {
  std::vector<std::string> arguments = {TAVRIMON_BINARY, "--follow",
                                        "127.0.0.1:" + std::to_string(port)};
  arguments.insert(arguments.end(), guard.begin(), guard.end());
  return arguments;
}

bool has(const std::string& line, const std::string& part) {
  return line.find(part) != std::string::npos;
}

// `M LSB 2400` then `F 7000500`: out of band within a poll period (500 ms);
// `F 7003000` clears it. The passband is shown, not used.
TEST(GuardFollowTest, TheRigsModeGivesAFaultWithinAPollAndAMoveClearsIt) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.setMode("LSB", 2400), "RPRT 0\n");
  ASSERT_EQ(rig.tune(7'010'000), "RPRT 0\n");
  ChildProcess follower(followGuarded(rig.port(), {"--mode", "rig"}), soundOff());
  const auto lines = [&](std::size_t n) {
    return [&follower, n] { return follower.outLines().size() >= n; };
  };
  // The plan on a line of its own first, then a line a change.
  ASSERT_TRUE(follower.readUntil(lines(2), 3s)) << follower.err();
  EXPECT_TRUE(has(follower.outLines()[1], "; signal: LSB 7010 kHz, 2.7 kHz: 7007.3 - 7010 kHz"))
      << follower.outLines()[1];
  EXPECT_TRUE(has(follower.outLines()[1], "passband 2.4 kHz")) << follower.outLines()[1];
  EXPECT_FALSE(has(follower.outLines()[1], "fault:"));

  ASSERT_EQ(rig.tune(7'000'500), "RPRT 0\n");
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(follower.readUntil(lines(3), 2s)) << follower.err();
  // A poll period and the time the line takes to come.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 900ms);
  EXPECT_TRUE(has(follower.outLines()[2],
                  "fault: out of band, 2.2 kHz below the 7 MHz Band's lower edge 7000 kHz"))
      << follower.outLines()[2];

  ASSERT_EQ(rig.tune(7'003'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(lines(4), 2s)) << follower.err();
  EXPECT_FALSE(has(follower.outLines()[3], "out of band")) << follower.outLines()[3];
  EXPECT_TRUE(has(follower.outLines()[3], "note: near a band edge, 300 Hz above"));

  // A still radio: no further line.
  follower.readUntil(lines(5), 1200ms);
  EXPECT_EQ(follower.outLines().size(), 4u);
  EXPECT_EQ(follower.err(), "");
}

// --mode and --width over the rig's; --width rig takes its passband.
TEST(GuardFollowTest, ModeAndWidthGivenOverrideTheRigs) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  ASSERT_EQ(rig.setMode("LSB", 2400), "RPRT 0\n");
  ASSERT_EQ(rig.tune(7'010'000), "RPRT 0\n");
  struct Case {
    std::vector<std::string> guard;
    const char* signal;
  };
  const Case cases[] = {
      {{"--mode", "CW"}, "signal: CW 7010 kHz, 200 Hz: 7009.9 - 7010.1 kHz"},
      {{"--width", "rig"}, "signal: LSB 7010 kHz, 2.4 kHz: 7007.6 - 7010 kHz"},
      {{"--mode", "usb", "--width", "500", "Hz"},
       "signal: USB 7010 kHz, 500 Hz: 7010 - 7010.5 kHz"},
  };
  for (const Case& c : cases) {
    ChildProcess follower(followGuarded(rig.port(), c.guard), soundOff());
    ASSERT_TRUE(follower.readUntil([&] { return follower.outLines().size() >= 2; }, 3s))
        << follower.err();
    EXPECT_TRUE(has(follower.outLines()[1], c.signal)) << follower.outLines()[1];
  }
}

}  // namespace
}  // namespace tavrimon
