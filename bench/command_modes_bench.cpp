// The command-line modes from exec to exit: `tavrimon --at 14.074` and
// `tavrimon --print all`, each beside `tavrimon --version` in the same run,
// and the peak memory of each. The runs are interleaved, so that a busy
// moment of the machine falls on all three alike; each figure is a median.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 301;
constexpr double kTargetRatio = 1.2;

struct Mode {
  const char* name;
  std::vector<std::string> arguments;
  std::vector<double> milliseconds;
  std::vector<long> peakKiB;
};

// Runs the program once with its output to /dev/null; false when it failed.
bool runOnce(Mode& mode) {
  std::vector<std::string> argv{TAVRIMON_BINARY};
  argv.insert(argv.end(), mode.arguments.begin(), mode.arguments.end());
  tavrimon::testing::ProcessOptions options;
  options.environment = {{"LC_ALL", "C.UTF-8"}};
  options.output = tavrimon::testing::Stream::Null;
  options.errors = tavrimon::testing::Stream::Null;
  const auto start = Clock::now();
  const tavrimon::testing::CommandResult run = tavrimon::testing::runCommand(argv, options);
  const auto end = Clock::now();
  if (run.exitStatus() != 0) return false;
  mode.milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  mode.peakKiB.push_back(run.peakKiB);
  return true;
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  std::vector<Mode> modes = {
      {"tavrimon --version", {"--version"}, {}, {}},
      {"tavrimon --at 14.074", {"--at", "14.074"}, {}, {}},
      {"tavrimon --print all", {"--print", "all"}, {}, {}},
  };
  for (Mode& mode : modes) runOnce(mode);  // warm the page cache
  for (Mode& mode : modes) {
    mode.milliseconds.clear();
    mode.peakKiB.clear();
  }
  for (int run = 0; run < kRuns; ++run) {
    for (Mode& mode : modes) {
      if (!runOnce(mode)) {
        std::fprintf(stderr, "%s failed\n", mode.name);
        return 1;
      }
    }
  }
  const double version = median(modes.front().milliseconds);
  std::printf(
      "| figure (median of %d runs, exec to exit) | time | beside --version | target | peak memory "
      "(ru_maxrss) |\n",
      kRuns);
  std::printf("|---|---|---|---|---|\n");
  bool withinTarget = true;
  for (const Mode& mode : modes) {
    const double time = median(mode.milliseconds);
    const double ratio = time / version;
    const bool baseline = &mode == &modes.front();
    if (!baseline) withinTarget = withinTarget && ratio <= kTargetRatio;
    std::printf("| `%s` | %.3f ms | %.2f x | %s | %.1f MiB |\n", mode.name, time, ratio,
                baseline ? "" : "at most 1.2 x",
                static_cast<double>(median(mode.peakKiB)) / 1024.0);
  }
  std::printf("%s\n", withinTarget ? "within the target" : "OVER the target");
  return 0;
}
