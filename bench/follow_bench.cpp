// --follow against hamlib's rigctld with its dummy radio: the CPU time of
// following a radio that does not move for 60 s (target under 0.1 % of a
// core), and the time from a change of frequency at the daemon to its line
// (target under one poll period, 500 ms, plus 10 ms), median and worst of
// several changes. Then against a fake server that floods every connection
// with data nobody asked for: the CPU time over 20 s (target under 1 % of a
// core), as the follower gives each such connection up after a few reads.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/fake_rig_server.h"
#include "tests/support/process_cpu.h"
#include "tests/support/rig_daemon.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tavrimon::testing::ChildProcess;

constexpr double kFloodShareTarget = 0.01;  // of a core, against a flood

double cpuSeconds(pid_t pid) {
  return static_cast<double>(tavrimon::testing::cpuTicks(pid)) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads the follower's output until a whole new line has come, or 3 s; when it came.
bool awaitLine(ChildProcess& follower, Clock::time_point& when) {
  const auto lineEnds = [&] {
    return std::count(follower.out().begin(), follower.out().end(), '\n');
  };
  const auto before = lineEnds();
  if (!follower.readUntil([&] { return lineEnds() > before; }, 3s)) return false;
  when = Clock::now();
  return true;
}

// The CPU time `pid` spends over `span`, and the span as it passed.
struct CpuSpan {
  double cpu = 0;  // seconds
  double wall = 0;
  double share() const { return cpu / wall; }
};
CpuSpan cpuOver(pid_t pid, std::chrono::seconds span) {
  const double before = cpuSeconds(pid);
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(span);
  return {cpuSeconds(pid) - before, std::chrono::duration<double>(Clock::now() - start).count()};
}

// The follower's CPU time over `span` against a server that floods every
// connection with reply-like lines; none when the server could not be had.
std::optional<CpuSpan> floodCpu(std::chrono::seconds span) {
  tavrimon::testing::FakeRigServer flood({{},
                                          tavrimon::testing::FakeRigScript::AfterReply::KeepOpen,
                                          "Frequency: 14074000\nRPRT 0\n"});
  if (flood.port() == 0) return std::nullopt;
  tavrimon::testing::ProcessOptions quiet;
  quiet.output = tavrimon::testing::Stream::Null;
  quiet.errors = tavrimon::testing::Stream::Null;
  ChildProcess follower({TAVRIMON_BINARY, "--follow", ":" + std::to_string(flood.port())}, quiet);
  std::this_thread::sleep_for(1s);
  return cpuOver(follower.pid(), span);
}

}  // namespace

int main(int argc, char** argv) {
  const auto stillSeconds = std::chrono::seconds(argc > 1 ? std::stoi(argv[1]) : 60);
  const auto floodSeconds = std::chrono::seconds(argc > 2 ? std::stoi(argv[2]) : 20);
  tavrimon::testing::RigDaemon rig;
  if (!rig.answers()) {
    std::fprintf(stderr, "rigctld did not come up (is libhamlib-utils installed?)\n");
    return 1;
  }
  rig.tune(14'074'000);
  tavrimon::testing::ProcessOptions quietErrors;
  quietErrors.errors = tavrimon::testing::Stream::Null;
  ChildProcess follower({TAVRIMON_BINARY, "--follow", ":" + std::to_string(rig.port())},
                        quietErrors);
  Clock::time_point when;
  if (!awaitLine(follower, when)) {
    std::fprintf(stderr, "no first line from --follow\n");
    return 1;
  }

  // A radio that does not move.
  const CpuSpan still = cpuOver(follower.pid(), stillSeconds);

  // Changes of frequency at random points of the poll period.
  const std::uint64_t places[] = {145'500'000, 14'074'000, 7'040'000, 14'500'000, 432'100'000};
  std::vector<double> latencies;
  for (int i = 0; i < 15; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + (i * 137) % 400));
    const Clock::time_point changed = Clock::now();
    if (rig.tune(places[static_cast<std::size_t>(i) % std::size(places)]) != "RPRT 0\n") break;
    if (!awaitLine(follower, when)) break;
    latencies.push_back(std::chrono::duration<double, std::milli>(when - changed).count());
  }
  if (latencies.empty()) {
    std::fprintf(stderr, "no line after a change\n");
    return 1;
  }
  std::sort(latencies.begin(), latencies.end());
  const std::optional<CpuSpan> flooded = floodCpu(floodSeconds);
  if (!flooded) {
    std::fprintf(stderr, "the flooding server did not come up\n");
    return 1;
  }
  std::printf("| figure | measured | target |\n|---|---|---|\n");
  std::printf(
      "| CPU over %.0f s of following a still radio | %.3f s = %.4f %% of a core | under 0.1 %% "
      "|\n",
      still.wall, still.cpu, 100.0 * still.share());
  std::printf(
      "| change at the daemon to its line, %zu changes: median / worst | %.1f ms / %.1f ms | under "
      "510 ms |\n",
      latencies.size(), latencies[latencies.size() / 2], latencies.back());
  std::printf(
      "| CPU over %.0f s against a server flooding unasked data | %.3f s = %.4f %% of a core | "
      "under 1 %% |\n",
      flooded->wall, flooded->cpu, 100.0 * flooded->share());
  // A flood that costs more is the fault this figure guards against: said, and failed.
  if (flooded->share() >= kFloodShareTarget) {
    std::fprintf(stderr, "--follow against a flood: over 1 %% of a core\n");
    return 1;
  }
  return 0;
}
