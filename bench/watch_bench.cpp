// --watch against hamlib's rigctld with its dummy radio, on a pseudo-terminal
// of 80 x 25 (xterm-256color): the time from a change of frequency at the
// daemon to the frame that shows it (target: one poll period, 500 ms, and
// 10 ms), the bytes of each frame (a move within the segment at most 200;
// every frame at most the cheaper of the changed cells and a clear with a
// full draw, both worked out here from the view's own layout through the
// same terminal output), and a radio that does not move (at most 0.1 % of a
// core, no output).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/watch/band_scale.h"
#include "app/watch/watch_view.h"
#include "console/terminal/terminal_output.h"
#include "console/terminal/terminfo.h"
#include "tests/support/pty_program.h"
#include "tests/support/rig_daemon.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using tavrimon::testing::PtyProgram;
using tavrimon::testing::VtermScreen;

// Nanoseconds the process has run on a CPU, from /proc/PID/schedstat.
double cpuNanoseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  stat >> ns;
  return ns;
}

// The text the frame for `hz` shows on its marker row.
std::string markerText(std::uint64_t hz) {
  return "►  " + tavrimon::radioFrequency(hz);
}

bool showsText(const VtermScreen& screen, const std::string& text) {
  for (int row = 1; row <= screen.rows(); ++row) {
    if (screen.rowText(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Reads until the emulator shows `text`; the stamp of the read that completed it.
std::optional<Clock::time_point> awaitFrame(PtyProgram& program, const std::string& text) {
  const Clock::time_point deadline = Clock::now() + 3s;
  const auto done = [&text](const VtermScreen& screen) { return showsText(screen, text); };
  while (Clock::now() < deadline) {
    if (!program.readOnce(deadline)) continue;
    if (const auto at = program.parsePending(done)) return at;
  }
  return std::nullopt;
}

struct Frame {
  std::uint64_t hz;
  bool withinSegment;
};

struct FrameCost {
  double latencyMs = 0;
  std::size_t bytes = 0;
  std::size_t cheaper = 0;  // the cheaper of the diff and a clear with a full draw
  bool withinSegment = false;
};

// The view the program shows at `hz`, as the model lays it out.
tavrimon::CellGrid viewAt(std::uint64_t hz, const std::string& where) {
  tavrimon::WatchState state;
  state.radioHz = hz;
  state.where = where;
  state.link = tavrimon::LinkState::Following;
  return tavrimon::watchView(tavrimon::plans::allPlans(), state, 25, 80);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const auto stillSeconds = std::chrono::seconds(argc > 1 ? std::stoi(argv[1]) : 60);
  tavrimon::testing::RigDaemon rig;
  if (!rig.answers()) {
    std::fprintf(stderr, "rigctld did not come up (is libhamlib-utils installed?)\n");
    return 1;
  }
  const std::string where = "127.0.0.1:" + std::to_string(rig.port());
  rig.tune(14'074'000);
  tavrimon::testing::PtyOptions options;
  options.arguments = {"--watch", where};
  options.stampOutput = true;
  PtyProgram program(options);
  if (!awaitFrame(program, markerText(14'074'000))) {
    std::fprintf(stderr, "no first frame from --watch\n");
    return 1;
  }
  program.settle(200ms);

  // The same frames through the same output, worked out from the model.
  tavrimon::terminfo::load("xterm-256color", STDERR_FILENO);
  const tavrimon::TerminalCapabilities caps = tavrimon::TerminalCapabilities::fromTerminfo();
  tavrimon::TerminalOutput chain(caps, tavrimon::GlyphSet::utf8());
  chain.resize(25, 80);
  std::string bytes;
  tavrimon::CellGrid shown = viewAt(14'074'000, where);
  chain.render(shown, bytes);

  // A radio that does not move.
  const std::uint64_t stillBytesBefore = program.outputBytes();
  const double cpuBefore = cpuNanoseconds(program.pid());
  const Clock::time_point stillStart = Clock::now();
  std::this_thread::sleep_for(stillSeconds);
  const double cpuNs = cpuNanoseconds(program.pid()) - cpuBefore;
  const double wall = std::chrono::duration<double>(Clock::now() - stillStart).count();
  program.settle(50ms);
  const std::uint64_t stillBytes = program.outputBytes() - stillBytesBefore;

  // Moves within the Digimode segment 14070 - 14089 kHz, then to other places.
  std::vector<Frame> frames;
  for (std::uint64_t i = 1; i <= 12; ++i) frames.push_back({14'074'000 + 1'000 * i, true});

  for (const std::uint64_t hz : {14'100'000ull, 7'040'000ull, 145'500'000ull, 14'500'000ull,
                                 432'100'000ull, 14'074'000ull, 14'075'500ull}) {
    frames.push_back({hz, false});
  }
  std::vector<FrameCost> costs;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + (i * 137) % 400));
    const Frame& frame = frames[i];
    const std::uint64_t before = program.outputBytes();
    const Clock::time_point changed = Clock::now();
    if (rig.tune(frame.hz) != "RPRT 0\n") break;
    const auto at = awaitFrame(program, markerText(frame.hz));
    if (!at) break;
    program.settle(100ms);
    FrameCost cost;
    cost.latencyMs = std::chrono::duration<double, std::milli>(*at - changed).count();
    cost.bytes = program.outputBytes() - before;
    cost.withinSegment = frame.withinSegment;
    tavrimon::CellGrid next = viewAt(frame.hz, where);
    bytes.clear();
    shown.update(next);
    chain.render(shown, bytes);
    std::string full;
    tavrimon::TerminalOutput fresh(caps, tavrimon::GlyphSet::utf8());
    fresh.resize(25, 80);
    tavrimon::CellGrid alone = next;
    fresh.render(alone, full);
    cost.cheaper = std::min(bytes.size(), full.size());
    costs.push_back(cost);
  }
  if (costs.size() != frames.size()) {
    std::fprintf(stderr, "a frame did not come (%zu of %zu)\n", costs.size(), frames.size());
    return 1;
  }
  std::vector<double> latencies;
  double worstLatency = 0;
  std::size_t withinMax = 0;
  std::vector<double> within;
  double worstRatio = 0;
  for (const FrameCost& cost : costs) {
    latencies.push_back(cost.latencyMs);
    worstLatency = std::max(worstLatency, cost.latencyMs);
    if (cost.withinSegment) {
      within.push_back(static_cast<double>(cost.bytes));
      withinMax = std::max(withinMax, cost.bytes);
    }
    worstRatio =
        std::max(worstRatio, static_cast<double>(cost.bytes) /
                                 static_cast<double>(std::max<std::size_t>(cost.cheaper, 1)));
  }
  std::printf("| figure | measured | target |\n|---|---|---|\n");
  std::printf(
      "| a still radio over %.0f s: CPU / bytes sent | %.3f ms = %.4f %% of a core / %llu B "
      "| at most 0.1 %%, no output |\n",
      wall, cpuNs / 1e6, 100.0 * cpuNs / 1e9 / wall, static_cast<unsigned long long>(stillBytes));
  std::printf(
      "| change at the daemon to its frame, %zu changes: median / worst | %.1f ms / %.1f ms "
      "| at most 510 ms |\n",
      latencies.size(), median(latencies), worstLatency);
  std::printf(
      "| bytes of a move within the segment, %zu moves: median / largest | %.0f B / %zu B "
      "| at most 200 B |\n",
      within.size(), median(within), withinMax);
  std::printf(
      "| bytes of every frame / the cheaper of the diff and a clear with a full draw: "
      "largest | %.2f | at most 1 |\n",
      worstRatio);
  return 0;
}
