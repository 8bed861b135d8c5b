// --follow against every kind of rig server: for each, the CPU time of
// following a radio that does not move (target under 0.1 % of a core), and
// the time from a change of frequency at the server to its line, after a
// still stretch (target under one poll period, 500 ms, plus 10 ms) and while
// the dial moves (target under 150 ms), median and worst. Then against a
// fake server that floods every connection with data nobody asked for: the
// CPU time over 20 s (target under 1 % of a core), as the follower gives
// each such connection up after a few reads.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/fake_rig_server.h"
#include "tests/support/process_cpu.h"
#include "tests/support/rig_server_kinds.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tavrimon::testing::ChildProcess;

constexpr double kFloodShareTarget = 0.01;  // of a core, against a flood

double cpuSeconds(pid_t pid) {
  return static_cast<double>(tavrimon::testing::cpuTicks(pid)) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads the follower's output until a whole new line has come, or `wait`; when it came.
bool awaitLine(ChildProcess& follower, Clock::time_point& when,
               std::chrono::milliseconds wait = 3s) {
  const auto lineEnds = [&] {
    return std::count(follower.out().begin(), follower.out().end(), '\n');
  };
  const auto before = lineEnds();
  if (!follower.readUntil([&] { return lineEnds() > before; }, wait)) return false;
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

// The median and the worst of `figures` (sorted here).
std::pair<double, double> medianAndWorst(std::vector<double>& figures) {
  std::sort(figures.begin(), figures.end());
  return {figures[figures.size() / 2], figures.back()};
}

// Places in other segments or bands each, so that every change gives a line.
constexpr std::uint64_t kPlaces[] = {145'500'000, 14'074'000,  7'040'000,
                                     14'250'000,  432'100'000, 3'573'000};

// One server kind's figures: a still radio's CPU, and the time from a change
// to its line after the radio has been still, and while the dial moves.
struct KindFigures {
  CpuSpan still;
  std::vector<double> afterStill;   // ms
  std::vector<double> whileMoving;  // ms
};

std::optional<KindFigures> measure(const tavrimon::testing::RigServerKind& kind,
                                   std::chrono::seconds stillSpan) {
  tavrimon::testing::RigServerUnderTest server = kind.start();
  if (!server.answers()) return std::nullopt;
  server.tune(14'074'000);
  tavrimon::testing::ProcessOptions quietErrors;
  quietErrors.errors = tavrimon::testing::Stream::Null;
  ChildProcess follower({TAVRIMON_BINARY, "--follow", ":" + std::to_string(server.port())},
                        quietErrors);
  Clock::time_point when;
  if (!awaitLine(follower, when)) return std::nullopt;
  // Past the fast poll that follows the first reading.
  std::this_thread::sleep_for(4s);
  KindFigures figures;
  figures.still = cpuOver(follower.pid(), stillSpan);
  std::size_t place = 0;
  // A server that takes one client at a time gives the link to the tuning
  // client: the line comes once the follower has the link back.
  const std::chrono::milliseconds wait = server.tuningTakesTheLink ? 8s : 3s;
  const auto changeAndTime = [&](std::vector<double>& into) {
    const Clock::time_point changed = Clock::now();
    server.tune(kPlaces[place++ % std::size(kPlaces)]);
    if (!awaitLine(follower, when, wait)) return false;
    into.push_back(std::chrono::duration<double, std::milli>(when - changed).count());
    return true;
  };
  // After a still stretch, at random points of the poll period.
  for (int i = 0; i < 6; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(3500 + (i * 137) % 500));
    if (!changeAndTime(figures.afterStill)) return std::nullopt;
  }
  // A turning dial: a change every 150 to 250 ms, at points of the fast poll
  // that do not repeat (a fixed step would lock onto its beat); not where
  // each change takes the link.
  for (int i = 0; i < 15 && !server.tuningTakesTheLink; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + (i * 37) % 100));
    if (!changeAndTime(figures.whileMoving)) return std::nullopt;
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  const auto stillSeconds = std::chrono::seconds(argc > 1 ? std::stoi(argv[1]) : 20);
  const auto floodSeconds = std::chrono::seconds(argc > 2 ? std::stoi(argv[2]) : 20);
  std::printf("| figure | measured | target |\n|---|---|---|\n");
  bool failed = false;
  for (const tavrimon::testing::RigServerKind& kind : tavrimon::testing::rigServerKinds()) {
    std::optional<KindFigures> figures = measure(kind, stillSeconds);
    if (!figures) {
      std::fprintf(stderr, "%s: did not come up, or no line after a change\n", kind.name);
      failed = true;
      continue;
    }
    const auto [stillMedian, stillWorst] = medianAndWorst(figures->afterStill);
    std::printf(
        "| %s: CPU over %.0f s of a still radio | %.3f s = %.4f %% of a core | under 0.1 %% |\n",
        kind.name, figures->still.wall, figures->still.cpu, 100.0 * figures->still.share());
    std::printf(
        "| %s: change to its line after a still radio, median / worst | %.1f ms / %.1f ms | "
        "under 510 ms |\n",
        kind.name, stillMedian, stillWorst);
    if (figures->whileMoving.empty()) {
      std::printf(
          "| %s: change to its line while the dial moves | not measured: each tune takes the "
          "link from the follower | under 150 ms |\n",
          kind.name);
    } else {
      const auto [movingMedian, movingWorst] = medianAndWorst(figures->whileMoving);
      std::printf(
          "| %s: change to its line while the dial moves, median / worst | %.1f ms / %.1f ms | "
          "under 150 ms |\n",
          kind.name, movingMedian, movingWorst);
    }
    std::fflush(stdout);
  }
  const std::optional<CpuSpan> flooded = floodCpu(floodSeconds);
  if (!flooded) {
    std::fprintf(stderr, "the flooding server did not come up\n");
    return 1;
  }
  std::printf(
      "| CPU over %.0f s against a server flooding unasked data | %.3f s = %.4f %% of a core | "
      "under 1 %% |\n",
      flooded->wall, flooded->cpu, 100.0 * flooded->share());
  // A flood that costs more is the fault this figure guards against: said, and failed.
  if (flooded->share() >= kFloodShareTarget) {
    std::fprintf(stderr, "--follow against a flood: over 1 %% of a core\n");
    return 1;
  }
  return failed ? 1 : 0;
}
