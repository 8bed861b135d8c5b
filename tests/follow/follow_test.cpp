// --follow against hamlib's real rigctld with its dummy radio (-m 1) on a
// free loopback port, and against a small fake server for what the dummy
// cannot do: error replies, garbage, an endless line, silence.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A port nobody listens on now: bound and let go.
int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  EXPECT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  socklen_t length = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

int connectTo(int port) {
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return s;
  close(s);
  return -1;
}

// A child process with its standard output and error read through pipes.
class Child {
 public:
  explicit Child(std::vector<std::string> argv, bool quiet = false) {
    int outPipe[2], errPipe[2];
    EXPECT_EQ(pipe2(outPipe, O_CLOEXEC), 0);
    EXPECT_EQ(pipe2(errPipe, O_CLOEXEC), 0);
    pid_ = fork();
    if (pid_ == 0) {
      const int devNull = open("/dev/null", O_WRONLY);
      dup2(quiet ? devNull : outPipe[1], STDOUT_FILENO);
      dup2(quiet ? devNull : errPipe[1], STDERR_FILENO);
      std::vector<char*> args;
      for (std::string& a : argv) args.push_back(a.data());
      args.push_back(nullptr);
      setenv("TAVRIMON_SOUND", "off", 1);
      execvp(args[0], args.data());
      _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    out_ = outPipe[0];
    err_ = errPipe[0];
  }
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(out_);
    close(err_);
  }
  pid_t pid() const { return pid_; }

  // Reads both pipes until `done` holds or `within` has passed.
  template <typename Done>
  bool readUntil(Done done, std::chrono::milliseconds within) {
    const Clock::time_point until = Clock::now() + within;
    while (!done()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      if (left <= 0ms) return false;
      pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
      if (poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
      char buffer[4096];
      for (int i = 0; i < 2; ++i) {
        if (fds[i].revents == 0) continue;
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        if (got > 0) (i == 0 ? out : err).append(buffer, static_cast<std::size_t>(got));
      }
    }
    return true;
  }
  // Reads for `span`, whatever comes.
  void readFor(std::chrono::milliseconds span) {
    readUntil([] { return false; }, span);
  }
  std::vector<std::string> outLines() const { return lines(out); }
  std::vector<std::string> errLines() const { return lines(err); }

  // Waits (bounded) for the process to end; its wait status, or -1.
  int waitEnd(std::chrono::milliseconds within) {
    const Clock::time_point until = Clock::now() + within;
    while (Clock::now() < until) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      std::this_thread::sleep_for(5ms);
    }
    return -1;
  }

  std::string out;
  std::string err;

 private:
  static std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) found.push_back(line);
    return found;
  }

  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

// rigctld with the dummy radio, up once it accepts a connection.
class DummyRig {
 public:
  explicit DummyRig(int port)
      : port_(port),
        daemon_({"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port)}, true) {
    const Clock::time_point until = Clock::now() + 5s;
    while (Clock::now() < until && control_ < 0) {
      control_ = connectTo(port_);
      if (control_ < 0) std::this_thread::sleep_for(20ms);
    }
    EXPECT_GE(control_, 0) << "rigctld did not come up on port " << port;
  }
  ~DummyRig() {
    if (control_ >= 0) close(control_);
  }
  // Tunes the dummy radio through the protocol's F command.
  void tune(std::uint64_t hz) {
    const std::string command = "F " + std::to_string(hz) + "\n";
    ASSERT_EQ(write(control_, command.data(), command.size()),
              static_cast<ssize_t>(command.size()));
    std::string reply;
    pollfd fd{control_, POLLIN, 0};
    while (reply.find('\n') == std::string::npos && poll(&fd, 1, 2000) > 0) {
      char buffer[256];
      const ssize_t got = read(control_, buffer, sizeof buffer);
      if (got <= 0) break;
      reply.append(buffer, static_cast<std::size_t>(got));
    }
    ASSERT_EQ(reply, "RPRT 0\n");
  }

 private:
  int port_;
  Child daemon_;
  int control_ = -1;
};

// User and system CPU time of a process, in clock ticks, from /proc/PID/stat.
long cpuTicks(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

std::vector<std::string> follow(int port) {
  return {TAVRIMON_BINARY, "--follow", "127.0.0.1:" + std::to_string(port)};
}

bool startsWith(const std::string& text, const std::string& head) {
  return text.rfind(head, 0) == 0;
}

TEST(FollowRigTest, ALinePerChangeOfSegmentAndTheDaemonMayComeAndGo) {
  const int port = freePort();
  const std::string where = "127.0.0.1:" + std::to_string(port);
  auto rig = std::make_unique<DummyRig>(port);
  rig->tune(14'074'000);
  Child follower(follow(port));
  const auto linesAre = [&](std::size_t n) {
    return [&follower, n] { return follower.outLines().size() >= n; };
  };
  ASSERT_TRUE(follower.readUntil(linesAre(1), 3s)) << follower.err;
  EXPECT_EQ(follower.outLines()[0],
            "14074 kHz; plan: IARU REGION 1 HF BAND PLAN, as adopted at the 1996 General "
            "Conference; band: 14 MHz Band, 14000 - 14350 kHz; 14070 - 14089 kHz  Digimode, CW");

  // Within the segment: nothing.
  rig->tune(14'080'000);
  follower.readFor(1200ms);
  EXPECT_EQ(follower.outLines().size(), 1u);
  // To another band, then out of every band.
  rig->tune(7'040'000);
  ASSERT_TRUE(follower.readUntil(linesAre(2), 3s));
  EXPECT_TRUE(startsWith(follower.outLines()[1], "7040 kHz; plan: IARU REGION 1 HF BAND PLAN"))
      << follower.outLines()[1];
  rig->tune(14'500'000);
  ASSERT_TRUE(follower.readUntil(linesAre(3), 3s));
  EXPECT_EQ(follower.outLines()[2], "14.5 MHz outside every band of the plans");

  // The daemon goes: one message, then no core spins while it is away.
  rig.reset();
  const auto errLinesAre = [&](std::size_t n) {
    return [&follower, n] { return follower.errLines().size() >= n; };
  };
  ASSERT_TRUE(follower.readUntil(errLinesAre(1), 3s));
  EXPECT_EQ(follower.errLines()[0],
            "tavrimon: rigctld at " + where + " closed the connection; trying again");
  const long before = cpuTicks(follower.pid());
  follower.readFor(2000ms);
  const long spent = cpuTicks(follower.pid()) - before;
  EXPECT_LE(spent, 10) << "clock ticks of CPU in 2 s while the daemon was away";
  ASSERT_EQ(follower.errLines().size(), 2u) << follower.err;
  EXPECT_EQ(follower.errLines()[1],
            "tavrimon: cannot reach rigctld at " + where + " (Connection refused); trying again");

  // Back again (the dummy starts at 145 MHz): following goes on and says so.
  rig = std::make_unique<DummyRig>(port);
  ASSERT_TRUE(follower.readUntil(linesAre(4), 8s)) << follower.err;
  EXPECT_EQ(follower.errLines().back(),
            "tavrimon: rigctld at " + where + " answers again; following");
  EXPECT_TRUE(startsWith(follower.outLines()[3], "145 MHz; plan: ")) << follower.outLines()[3];
  rig->tune(14'074'000);
  ASSERT_TRUE(follower.readUntil(linesAre(5), 3s));
  EXPECT_TRUE(startsWith(follower.outLines()[4], "14074 kHz; plan: "));
}

TEST(FollowRigTest, EndsAtOnceBySignalAndQuietlyWhenItsOutputCloses) {
  const int port = freePort();
  DummyRig rig(port);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    Child follower(follow(port));
    ASSERT_TRUE(follower.readUntil([&] { return !follower.out.empty(); }, 3s));
    const Clock::time_point sent = Clock::now();
    kill(follower.pid(), signal);
    const int status = follower.waitEnd(2s);
    EXPECT_LT(Clock::now() - sent, 1s);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal);
  }
  // A reader that goes away: the next line ends it, with no message.
  Child piped({"/bin/sh", "-c",
               std::string("'") + TAVRIMON_BINARY + "' --follow :" + std::to_string(port) +
                   " | head -n 1 >/dev/null; echo done"});
  rig.tune(14'074'000);
  for (const std::uint64_t hz : {145'500'000u, 14'074'000u, 145'500'000u}) {
    std::this_thread::sleep_for(700ms);
    rig.tune(hz);
  }
  ASSERT_TRUE(piped.readUntil([&] { return piped.out == "done\n"; }, 5s)) << piped.err;
  EXPECT_EQ(piped.err, "");
}

TEST(FollowRigTest, AHostThatDoesNotResolveOrAPortThatIsNoNumberIsMisuse) {
  for (const char* address : {"no-such-host.invalid", "127.0.0.1:port", ":99999"}) {
    Child follower({TAVRIMON_BINARY, "--follow", address});
    const int status = follower.waitEnd(10s);
    follower.readFor(100ms);
    ASSERT_TRUE(WIFEXITED(status)) << address;
    EXPECT_EQ(WEXITSTATUS(status), 2) << address;
    EXPECT_NE(follower.err.find(address[0] == 'n' ? "cannot resolve" : "is no port number"),
              std::string::npos)
        << follower.err;
    EXPECT_EQ(follower.out, "");
  }
}

// A fake rigctld: each connection reads requests and answers the n-th
// request (over all connections) with replies[n]; past the end it stays silent.
class FakeRig {
 public:
  explicit FakeRig(std::vector<std::string> replies) : replies_(std::move(replies)) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    listen(listener_, 4);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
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
  Child follower(follow(fake.port));
  const auto said = [&](const std::string& text) {
    return [&follower, text] { return follower.err.find(text) != std::string::npos; };
  };
  ASSERT_TRUE(follower.readUntil(said("stopped answering"), 6s)) << follower.err;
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
  EXPECT_EQ(follower.errLines().size(), 4u) << follower.err;
}

}  // namespace
