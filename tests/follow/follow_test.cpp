// --follow against hamlib's real rigctld with its dummy radio (-m 1) on a
// free loopback port, and against a small fake server for what the dummy
// cannot do: error replies, garbage, an endless line, silence.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/loopback_socket.h"
#include "tests/support/process_cpu.h"
#include "tests/support/rig_daemon.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

using testing::ChildProcess;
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
  ASSERT_TRUE(follower.readUntil(linesAre(1), 3s)) << follower.err();
  EXPECT_EQ(follower.outLines()[0],
            "14074 kHz; plan: IARU REGION 1 HF BAND PLAN, as adopted at the 1996 General "
            "Conference; band: 14 MHz Band, 14000 - 14350 kHz; 14070 - 14089 kHz  Digimode, CW");

  // Within the segment: nothing.
  ASSERT_EQ(rig.tune(14'080'000), "RPRT 0\n");
  follower.readFor(1200ms);
  EXPECT_EQ(follower.outLines().size(), 1u);
  // To another band, then out of every band.
  ASSERT_EQ(rig.tune(7'040'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(linesAre(2), 3s));
  EXPECT_TRUE(startsWith(follower.outLines()[1], "7040 kHz; plan: IARU REGION 1 HF BAND PLAN"))
      << follower.outLines()[1];
  ASSERT_EQ(rig.tune(14'500'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(linesAre(3), 3s));
  EXPECT_EQ(follower.outLines()[2], "14.5 MHz outside every band of the plans");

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
            "tavrimon: cannot reach rigctld at " + where + " (Connection refused); trying again");

  // Back again (the dummy starts at 145 MHz): following goes on and says so.
  EXPECT_TRUE(rig.restart()) << "rigctld did not come up on port " << port;
  ASSERT_TRUE(follower.readUntil(linesAre(4), 8s)) << follower.err();
  EXPECT_EQ(follower.errLines().back(),
            "tavrimon: rigctld at " + where + " answers again; following");
  EXPECT_TRUE(startsWith(follower.outLines()[3], "145 MHz; plan: ")) << follower.outLines()[3];
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(linesAre(5), 3s));
  EXPECT_TRUE(startsWith(follower.outLines()[4], "14074 kHz; plan: "));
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
  // A reader that goes away: the next line ends it, with no message.
  ChildProcess piped({"/bin/sh", "-c",
                      std::string("'") + TAVRIMON_BINARY + "' --follow :" + std::to_string(port) +
                          " | head -n 1 >/dev/null; echo done"},
                     soundOff());
  ASSERT_EQ(rig.tune(14'074'000), "RPRT 0\n");
  for (const std::uint64_t hz : {145'500'000u, 14'074'000u, 145'500'000u}) {
    std::this_thread::sleep_for(700ms);
    ASSERT_EQ(rig.tune(hz), "RPRT 0\n");
  }
  ASSERT_TRUE(piped.readUntil([&] { return piped.out() == "done\n"; }, 5s)) << piped.err();
  EXPECT_EQ(piped.err(), "");
}

TEST(FollowRigTest, AHostThatDoesNotResolveOrAPortThatIsNoNumberIsMisuse) {
  for (const char* address : {"no-such-host.invalid", "127.0.0.1:port", ":99999"}) {
    ChildProcess follower({TAVRIMON_BINARY, "--follow", address}, soundOff());
    const int status = follower.waitExit(10s).value_or(-1);
    follower.readFor(100ms);
    ASSERT_TRUE(WIFEXITED(status)) << address;
    EXPECT_EQ(WEXITSTATUS(status), 2) << address;
    EXPECT_NE(follower.err().find(address[0] == 'n' ? "cannot resolve" : "is no port number"),
              std::string::npos)
        << follower.err();
    EXPECT_EQ(follower.out(), "");
  }
}

// A fake rigctld: each connection reads requests and answers the n-th
// request (over all connections) with replies[n]; past the end it stays silent.
class FakeRig {
 public:
  explicit FakeRig(std::vector<std::string> replies) : replies_(std::move(replies)) {
    const testing::LoopbackListener listener = testing::listenOnLoopback(4);
    EXPECT_GE(listener.fd, 0);
    listener_ = listener.fd;
    port = listener.port;
    thread_ = std::thread([this] { serve(); });
  }
  ~FakeRig() {
    stop_ = true;
    thread_.join();
    close(listener_);
  }
  int port = 0;
  std::atomic<int> connections{0};

 private:
  void serve() {
    std::vector<int> clients;
    while (!stop_) {
      std::vector<pollfd> fds{{listener_, POLLIN, 0}};
      for (int c : clients) fds.push_back({c, POLLIN, 0});
      if (poll(fds.data(), fds.size(), 50) <= 0) continue;
      if (fds[0].revents != 0) {
        clients.push_back(accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
        ++connections;
      }
      for (std::size_t i = 1; i < fds.size(); ++i) {
        if (fds[i].revents == 0) continue;
        char buffer[256];
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        if (got <= 0) continue;
        for (ssize_t b = 0; b < got; ++b) {
          if (buffer[b] != '\n' || next_ >= replies_.size()) continue;
          const std::string& reply = replies_[next_++];
          [[maybe_unused]] const ssize_t sent =
              send(fds[i].fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
      }
    }
    for (int c : clients) close(c);
  }

  int listener_ = -1;
  std::vector<std::string> replies_;
  std::size_t next_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(FollowRigTest, BadRepliesAreSaidOnceAndASilentServerIsLeftAndTriedAgain) {
  FakeRig fake({"get_freq:\nRPRT -11\n", "get_freq:\nRPRT -11\n",
                "get_freq:\nFrequency: garbage\nRPRT 0\n",
                "get_freq:\nFrequency: 145500000\nRPRT 0\n",
                // An endless line: a megabyte without a line feed, then silence.
                "get_freq:\nFrequency: " + std::string(1 << 20, '1')});
  const std::string where = "127.0.0.1:" + std::to_string(fake.port);
  ChildProcess follower(follow(fake.port), soundOff());
  const auto said = [&](const std::string& text) {
    return [&follower, text] { return follower.err().find(text) != std::string::npos; };
  };
  ASSERT_TRUE(follower.readUntil(said("stopped answering"), 6s)) << follower.err();
  EXPECT_EQ(follower.errLines(),
            (std::vector<std::string>{
                "tavrimon: rigctld at " + where + " answered with an error (RPRT -11); skipped",
                "tavrimon: rigctld at " + where + " sent no frequency (\"garbage\"); skipped",
                "tavrimon: rigctld at " + where + " sent a line of over 256 bytes; skipped",
                "tavrimon: rigctld at " + where +
                    " stopped answering (no reply within 1 s); trying again"}));
  ASSERT_EQ(follower.outLines().size(), 1u);
  EXPECT_TRUE(startsWith(follower.outLines()[0], "145.5 MHz; plan: "));
  // It connects again after a wait, is met by silence again, and says nothing new.
  follower.readFor(3000ms);
  EXPECT_GE(fake.connections.load(), 2);
  EXPECT_EQ(follower.errLines().size(), 4u) << follower.err();
}

}  // namespace
}  // namespace tavrimon
