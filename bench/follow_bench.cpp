// --follow against hamlib's rigctld with its dummy radio: the CPU time of
// following a radio that does not move for 60 s (target under 0.1 % of a
// core), and the time from a change of frequency at the daemon to its line
// (target under one poll period, 500 ms, plus 10 ms), median and worst of
// several changes.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

int freePort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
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

// Starts `argv`; its standard output goes to *out (a pipe) unless out is null.
pid_t spawn(std::vector<std::string> argv, int* out) {
  int ends[2] = {-1, -1};
  if (out != nullptr && pipe2(ends, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(out != nullptr ? ends[1] : devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  if (out != nullptr) {
    close(ends[1]);
    *out = ends[0];
  }
  return pid;
}

void stop(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14 || i == 15) ticks += std::stol(field);
  }
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool tune(int control, std::uint64_t hz) {
  const std::string command = "F " + std::to_string(hz) + "\n";
  if (write(control, command.data(), command.size()) != static_cast<ssize_t>(command.size()))
    return false;
  char reply[64];
  pollfd fd{control, POLLIN, 0};
  return poll(&fd, 1, 2000) > 0 && read(control, reply, sizeof reply) > 0;
}

// Reads `out` until a whole new line has come, or 3 s; when it came.
bool awaitLine(int out, Clock::time_point& when) {
  const Clock::time_point until = Clock::now() + 3s;
  char byte = 0;
  while (Clock::now() < until) {
    pollfd fd{out, POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    if (read(out, &byte, 1) != 1) return false;
    if (byte == '\n') {
      when = Clock::now();
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const auto stillSeconds = std::chrono::seconds(argc > 1 ? std::stoi(argv[1]) : 60);
  const int port = freePort();
  const pid_t daemon =
      spawn({"rigctld", "-m", "1", "-T", "127.0.0.1", "-t", std::to_string(port)}, nullptr);
  int control = -1;
  for (int i = 0; i < 250 && control < 0; ++i) {
    control = connectTo(port);
    if (control < 0) std::this_thread::sleep_for(20ms);
  }
  if (control < 0) {
    std::fprintf(stderr, "rigctld did not come up (is libhamlib-utils installed?)\n");
    stop(daemon);
    return 1;
  }
  tune(control, 14'074'000);
  int out = -1;
  const pid_t follower = spawn({TAVRIMON_BINARY, "--follow", ":" + std::to_string(port)}, &out);
  Clock::time_point when;
  if (!awaitLine(out, when)) {
    std::fprintf(stderr, "no first line from --follow\n");
    stop(follower);
    stop(daemon);
    return 1;
  }

  // A radio that does not move.
  const double cpuBefore = cpuSeconds(follower);
  const Clock::time_point stillStart = Clock::now();
  std::this_thread::sleep_for(stillSeconds);
  const double cpu = cpuSeconds(follower) - cpuBefore;
  const double wall = std::chrono::duration<double>(Clock::now() - stillStart).count();

  // Changes of frequency at random points of the poll period.
  const std::uint64_t places[] = {145'500'000, 14'074'000, 7'040'000, 14'500'000, 432'100'000};
  std::vector<double> latencies;
  for (int i = 0; i < 15; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + (i * 137) % 400));
    const Clock::time_point changed = Clock::now();
    if (!tune(control, places[static_cast<std::size_t>(i) % std::size(places)])) break;
    if (!awaitLine(out, when)) break;
    latencies.push_back(std::chrono::duration<double, std::milli>(when - changed).count());
  }
  stop(follower);
  close(control);
  stop(daemon);
  if (latencies.empty()) {
    std::fprintf(stderr, "no line after a change\n");
    return 1;
  }
  std::sort(latencies.begin(), latencies.end());
  std::printf("| figure | measured | target |\n|---|---|---|\n");
  std::printf(
      "| CPU over %.0f s of following a still radio | %.3f s = %.4f %% of a core | under 0.1 %% "
      "|\n",
      wall, cpu, 100.0 * cpu / wall);
  std::printf(
      "| change at the daemon to its line, %zu changes: median / worst | %.1f ms / %.1f ms | under "
      "510 ms |\n",
      latencies.size(), latencies[latencies.size() / 2], latencies.back());
  return 0;
}
