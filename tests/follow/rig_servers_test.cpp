// --follow against every kind of rig server the field runs: hamlib's
// rigctld with its dummy radio (plain, in VFO mode, and as hamlib's network
// rig chained to another), Debian's gqrx 2.15.9 run headless, and fakes of
// gqrx 2.17.7's remote control and SDR++'s rigctl server written from their
// sources. Each is followed through a change, an outage and back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/fake_sdr_server.h"
#include "tests/support/gqrx_daemon.h"
#include "tests/support/rig_daemon.h"
#include "tests/support/rig_server_kinds.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::FakeSdrServer;
using testing::GqrxDaemon;
using testing::RigDaemon;
using testing::RigServerKind;
using testing::rigServerKinds;

testing::ProcessOptions soundOff() {
  testing::ProcessOptions options;
  options.environment = {{"TAVRIMON_SOUND", "off"}};
  return options;
}

bool anyLineHas(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

TEST(RigServersTest, EachKindIsFollowedThroughAChangeAnOutageAndBack) {
  for (const RigServerKind& kind : rigServerKinds()) {
    SCOPED_TRACE(kind.name);
    testing::RigServerUnderTest server = kind.start();
    ASSERT_TRUE(server.answers()) << kind.name << " did not come up";
    server.tune(14'074'000);
    const std::string where = "127.0.0.1:" + std::to_string(server.port());
    ChildProcess follower({TAVRIMON_BINARY, "--follow", "--json", where}, soundOff());
    const auto lineWith = [&](const std::string& text) {
      return [&follower, text] { return anyLineHas(follower.outLines(), text); };
    };
    ASSERT_TRUE(follower.readUntil(lineWith("\"hz\":14074000"), 5s)) << follower.err();
    EXPECT_EQ(follower.outLines()[0].find("\"mode\":null") == std::string::npos, server.modes)
        << follower.outLines()[0];

    server.tune(7'040'000);
    EXPECT_TRUE(follower.readUntil(lineWith("\"hz\":7040000"), 3s)) << follower.err();

    server.stop();
    EXPECT_TRUE(follower.readUntil(
        [&] { return follower.err().find("trying again") != std::string::npos; }, 3s))
        << follower.err();
    ASSERT_TRUE(server.restart());
    server.tune(10'120'000);
    EXPECT_TRUE(follower.readUntil(lineWith("\"hz\":10120000"), 8s)) << follower.err();
    if (!server.notice.empty()) {
      EXPECT_NE(follower.err().find("rigctld at " + where + ": " + server.notice),
                std::string::npos)
          << follower.err();
    }
    // Nothing it answered was taken for a fault of the server's.
    EXPECT_EQ(follower.err().find("not asked for"), std::string::npos) << follower.err();
    EXPECT_EQ(follower.err().find("skipped"), std::string::npos) << follower.err();
  }
}

TEST(RigServersTest, TheModeAndPassbandOfHamlibsDummyRadioReachTheLines) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers());
  ASSERT_EQ(rig.setMode("USB", 2400), "RPRT 0\n");
  ChildProcess follower(
      {TAVRIMON_BINARY, "--follow", "--json", "127.0.0.1:" + std::to_string(rig.port())},
      soundOff());
  ASSERT_TRUE(follower.readUntil([&] { return !follower.outLines().empty(); }, 3s));
  EXPECT_NE(follower.outLines()[0].find("\"mode\":\"USB\",\"passband_hz\":2400"), std::string::npos)
      << follower.outLines()[0];
  ASSERT_EQ(rig.setMode("CW", 500), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil([&] { return follower.outLines().size() >= 2; }, 3s));
  EXPECT_NE(follower.outLines()[1].find("\"mode\":\"CW\",\"passband_hz\":500"), std::string::npos)
      << follower.outLines()[1];
}

TEST(RigServersTest, GqrxTakingOneClientAtATimeIsNotFoughtOver) {
  GqrxDaemon gqrx;
  ASSERT_TRUE(gqrx.answers()) << "gqrx did not come up";
  const std::string where = "127.0.0.1:" + std::to_string(gqrx.port());
  ChildProcess follower({TAVRIMON_BINARY, "--follow", where}, soundOff());
  ASSERT_TRUE(follower.readUntil([&] { return !follower.outLines().empty(); }, 5s))
      << follower.err();
  follower.readFor(5500ms);  // a good stretch
  // Another client takes the link again and again, as a logger that
  // reconnects whenever it loses it.
  const int before = static_cast<int>(follower.errLines().size());
  for (int i = 0; i < 8; ++i) {
    gqrx.tune(14'074'000 + static_cast<std::uint64_t>(i));
    follower.readFor(1000ms);
  }
  const std::vector<std::string> all = follower.errLines();
  const std::vector<std::string> said(all.begin() + before, all.end());
  EXPECT_TRUE(anyLineHas(said, "another client may hold it")) << follower.err();
}

}  // namespace
}  // namespace tavrimon
