// --follow against hamlib's real rigctld with its dummy radio (-m 1) on a
// free loopback port, plain and in VFO mode, and against a fake server for
// what the dummy cannot do: error replies, garbage, an endless line, silence,
// one answer a connection, a flood of data nobody asked for.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/fake_rig_server.h"
#include "tests/support/process_cpu.h"
#include "tests/support/rig_daemon.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using testing::ChildProcess;
using testing::FakeRigScript;
using testing::FakeRigServer;
using testing::RigDaemon;

// The follower, or any program of these tests, with its output read back and no sound.
testing::ProcessOptions soundOff() {
  testing::ProcessOptions options;
  options.environment = {{"TAVRIMON_SOUND", "off"}};
  return options;
}

std::vector<std::string> follow(int port) {
  return {TAVRIMON_BINARY, "--follow", "127.0.0.1:" + std::to_string(port)};
}

bool startsWith(const std::string& text, const std::string& head) {
  return text.rfind(head, 0) == 0;
}

TEST(FollowRigTest, ALinePerChangeOfSegmentAndTheDaemonMayComeAndGo) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  const int port = rig.port();
  const std::string where = "127.0.0.1:" + std::to_string(port);
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  ChildProcess follower(follow(port), soundOff());
  const auto linesAre = [&](std::size_t n) {
    return [&follower, n] { return follower.outLines().size() >= n; };
  };
  // The plan and its edition on a line of their own, once; then a short line a change.
  ASSERT_TRUE(follower.readUntil(linesAre(2), 3s)) << follower.err();
  EXPECT_EQ(follower.outLines()[0],
            "IARU REGION 1 HF BAND PLAN, as adopted at the 1996 General Conference");
  EXPECT_EQ(follower.outLines()[1], "14074 kHz; 14 MHz Band; Digimode, CW");

  // Within the segment: nothing.
  ASSERT_EQ(rig.tune(14'080'000), "RPRT 0\n");
  follower.readFor(1200ms);
  EXPECT_EQ(follower.outLines().size(), 2u);
  // To another band of the same plan, then out of every band.
  ASSERT_EQ(rig.tune(7'040'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(linesAre(3), 3s));
  EXPECT_TRUE(startsWith(follower.outLines()[2], "7040 kHz; 7 MHz Band; "))
      << follower.outLines()[2];
  ASSERT_EQ(rig.tune(14'500'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(linesAre(4), 3s));
  EXPECT_EQ(follower.outLines()[3], "14.5 MHz outside every band of the plans");

  // The daemon goes: one message, then no core spins while it is away.
  rig.stop();
  const auto errLinesAre = [&](std::size_t n) {
    return [&follower, n] { return follower.errLines().size() >= n; };
  };
  ASSERT_TRUE(follower.readUntil(errLinesAre(1), 3s));
  EXPECT_EQ(follower.errLines()[0],
            "tavrimon: rigctld at " + where + " closed the connection; trying again");
  const long before = testing::cpuTicks(follower.pid());
  follower.readFor(2000ms);
  const long spent = testing::cpuTicks(follower.pid()) - before;
  EXPECT_LE(spent, 10) << "clock ticks of CPU in 2 s while the daemon was away";
  ASSERT_EQ(follower.errLines().size(), 2u) << follower.err();
  EXPECT_EQ(follower.errLines()[1],
            "tavrimon: cannot reach rigctld at " + where + " (connection refused); trying again");

  // Back again (the dummy starts at 145 MHz): following goes on and says so.
  EXPECT_TRUE(rig.restart()) << "rigctld did not come up on port " << port;
  // Another plan answers there: it is named first.
  ASSERT_TRUE(follower.readUntil(linesAre(6), 8s)) << follower.err();
  EXPECT_TRUE(startsWith(follower.outLines()[4], "IARU Region 1 bandplan"))
      << follower.outLines()[4];
  EXPECT_TRUE(startsWith(follower.outLines()[5], "145 MHz; ")) << follower.outLines()[5];
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(linesAre(8), 3s));
  EXPECT_TRUE(startsWith(follower.outLines()[6], "IARU REGION 1 HF BAND PLAN"));
  EXPECT_EQ(follower.outLines()[7], "14074 kHz; 14 MHz Band; Digimode, CW");
  // Once it has answered for a good stretch.
  ASSERT_TRUE(follower.readUntil(errLinesAre(3), 8s)) << follower.err();
  EXPECT_EQ(follower.errLines().back(),
            "tavrimon: rigctld at " + where + " answers again; following");
}

TEST(FollowRigTest, FollowsADaemonInVfoMode) {
  RigDaemon rig(RigDaemon::Mode::Vfo);
  ASSERT_TRUE(rig.answers()) << "rigctld -o did not come up on port " << rig.port();
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  ChildProcess follower(follow(rig.port()), soundOff());
  ASSERT_TRUE(follower.readUntil([&] { return follower.outLines().size() >= 2; }, 3s))
      << follower.err();
  EXPECT_EQ(follower.outLines()[1], "14074 kHz; 14 MHz Band; Digimode, CW");
  ASSERT_EQ(rig.tune(7'040'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil([&] { return follower.outLines().size() >= 3; }, 3s))
      << follower.err();
  EXPECT_TRUE(startsWith(follower.outLines()[2], "7040 kHz; ")) << follower.outLines()[2];
  EXPECT_EQ(follower.err(), "");
}

TEST(FollowRigTest, EndsAtOnceBySignalAndQuietlyWhenItsOutputCloses) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  const int port = rig.port();
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    ChildProcess follower(follow(port), soundOff());
    ASSERT_TRUE(follower.readUntil([&] { return !follower.out().empty(); }, 3s));
    const Clock::time_point sent = Clock::now();
    kill(follower.pid(), signal);
    const int status = follower.waitExit(2s).value_or(-1);
    EXPECT_LT(Clock::now() - sent, 1s);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
  }
  // A reader that goes away while the radio stays still: it ends within a
  // poll period, quietly, with status 0.
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  ChildProcess piped({"/bin/bash", "-c",
                      std::string("'") + TAVRIMON_BINARY + "' --follow :" + std::to_string(port) +
                          " | head -n 1; echo \"status ${PIPESTATUS[0]}\""},
                     soundOff());
  ASSERT_TRUE(piped.readUntil([&] { return !piped.out().empty(); }, 3s)) << piped.err();
  const Clock::time_point read = Clock::now();
  ASSERT_TRUE(piped.readUntil([&] { return piped.outLines().size() == 2; }, 5s)) << piped.err();
  EXPECT_LT(Clock::now() - read, 1500ms);
  EXPECT_EQ(piped.outLines()[1], "status 0");
  EXPECT_EQ(piped.err(), "");
}

TEST(FollowRigTest, AnOutputThatCannotBeWrittenGivesItsMessageAndStatus74) {
  RigDaemon rig;
  ASSERT_TRUE(rig.answers()) << "rigctld did not come up on port " << rig.port();
  struct Case {
    testing::Stream output;
    const char* message;
  };
  for (const Case& c :
       {Case{testing::Stream::Full, "tavrimon: write error: No space left on device"},
        Case{testing::Stream::Closed, "tavrimon: write error: Bad file descriptor"}}) {
    SCOPED_TRACE(c.message);
    testing::ProcessOptions options = soundOff();
    options.output = c.output;
    ChildProcess follower(follow(rig.port()), options);
    const int status = follower.waitExit(3s).value_or(-1);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    follower.readToEnd();
    EXPECT_EQ(WEXITSTATUS(status), 74);
    EXPECT_EQ(follower.errLines(), std::vector<std::string>{c.message});
  }
}

TEST(FollowRigTest, AnEmptyHostAHostThatDoesNotResolveOrAPortThatIsNoNumberIsMisuse) {
  struct Case {
    const char* address;
    const char* said;
  };
  for (const Case& c : {
           Case{"no-such-host.invalid", "cannot resolve \"no-such-host.invalid\""},
           Case{"127.0.0.1:port", "is no port number"},
           Case{":99999", "is no port number"},
           Case{"", "\"\" is no address for --follow: no host"},
           Case{"[]", "\"[]\" is no address for --follow: no host"},
           Case{"[]:4532", "\"[]:4532\" is no address for --follow: no host"},
           // What was typed is echoed without its control bytes.
           Case{"\x1b[31mhost.invalid", "cannot resolve \"\\x1B[31mhost.invalid\""},
           Case{"\x1b[31m:x", "\"\\x1B[31m:x\" is no address"},
       }) {
    ChildProcess follower({TAVRIMON_BINARY, "--follow", c.address}, soundOff());
    const int status = follower.waitExit(10s).value_or(-1);
    ASSERT_TRUE(WIFEXITED(status)) << c.address;
    follower.readToEnd();
    EXPECT_EQ(WEXITSTATUS(status), 2) << c.address;
    EXPECT_NE(follower.err().find(c.said), std::string::npos) << follower.err();
    EXPECT_EQ(follower.err().find('\x1b'), std::string::npos) << follower.err();
    EXPECT_EQ(follower.out(), "");
  }
}

TEST(FollowRigTest, BadRepliesAreSaidOnceAndASilentServerIsLeftAndTriedAgain) {
  FakeRigServer fake(
      {{"get_freq:\nRPRT -11\n", "get_freq:\nRPRT -11\n", "get_freq:\nFrequency: garbage\nRPRT 0\n",
        "get_freq:\nFrequency: " + std::string(300, '1') + "\nRPRT 0\n",
        "get_freq:\nFrequency: 145500000\nRPRT 0\n",
        // An endless line: a megabyte without a line feed, then silence.
        "get_freq:\nFrequency: " + std::string(1 << 20, '1')},
       FakeRigScript::AfterReply::KeepOpen,
       {}});
  const std::string where = "127.0.0.1:" + std::to_string(fake.port());
  ChildProcess follower(follow(fake.port()), soundOff());
  const auto said = [&](const std::string& text) {
    return [&follower, text] { return follower.err().find(text) != std::string::npos; };
  };
  ASSERT_TRUE(follower.readUntil(said("not asked for"), 6s)) << follower.err();
  ASSERT_TRUE(follower.readUntil(said("stopped answering"), 6s)) << follower.err();
  EXPECT_EQ(follower.errLines(),
            (std::vector<std::string>{
                "tavrimon: rigctld at " + where + " answered with an error (RPRT -11); skipped",
                "tavrimon: rigctld at " + where + " sent no frequency (\"garbage\"); skipped",
                "tavrimon: rigctld at " + where + " sent a line of over 256 bytes; skipped",
                "tavrimon: rigctld at " + where + " sent data it was not asked for; trying again",
                "tavrimon: rigctld at " + where +
                    " stopped answering (no reply within 1 s); trying again"}));
  ASSERT_EQ(follower.outLines().size(), 2u);
  EXPECT_TRUE(startsWith(follower.outLines()[1], "145.5 MHz; ")) << follower.outLines()[1];
  // It connects again after a wait, is met by silence again, and says nothing new.
  const int connections = fake.connections();
  follower.readFor(3000ms);
  EXPECT_GT(fake.connections(), connections);
  EXPECT_EQ(follower.errLines().size(), 5u) << follower.err();
}

TEST(FollowRigTest, AServerThatAnswersOnceAConnectionIsSaidOnceAndTriedLessAndLessOften) {
  for (const FakeRigScript::AfterReply after :
       {FakeRigScript::AfterReply::HalfClose, FakeRigScript::AfterReply::Reset}) {
    SCOPED_TRACE(after == FakeRigScript::AfterReply::HalfClose ? "half-close" : "reset");
    FakeRigServer fake(
        {std::vector<std::string>(100, "get_freq:\nFrequency: 14074000\nRPRT 0\n"), after, {}});
    ChildProcess follower(follow(fake.port()), soundOff());
    follower.readFor(8000ms);
    // Said once as closed, then as soon closed: another client may hold it,
    // and it is left alone for the longest wait each time.
    EXPECT_EQ(follower.errLines().size(), 2u) << follower.err();
    EXPECT_NE(follower.errLines().back().find("another client may hold it"), std::string::npos);
    EXPECT_LE(fake.connections(), 3);
    EXPECT_EQ(follower.outLines().size(), 2u);  // the plan, then the one line
  }
}

TEST(FollowRigTest, AFloodOfUnaskedDataCostsLittleAndIsSaidOnce) {
  for (const std::string& flood :
       {std::string("get_freq:\nFrequency: 14074000\nRPRT 0\n"), std::string(4096, 'x')}) {
    SCOPED_TRACE(flood.substr(0, 10));
    FakeRigServer fake({{}, FakeRigScript::AfterReply::KeepOpen, flood});
    ChildProcess follower(follow(fake.port()), soundOff());
    follower.readFor(1000ms);
    const long before = testing::cpuTicks(follower.pid());
    follower.readFor(4000ms);
    const long spent = testing::cpuTicks(follower.pid()) - before;
    EXPECT_LE(spent, 20) << "clock ticks of CPU in 4 s against a flood";
    EXPECT_EQ(
        follower.errLines(),
        std::vector<std::string>{"tavrimon: rigctld at 127.0.0.1:" + std::to_string(fake.port()) +
                                 " sent data it was not asked for; trying again"})
        << follower.err();
    EXPECT_GE(fake.connections(), 3);
  }
}

}  // namespace
}  // namespace tavrimon
