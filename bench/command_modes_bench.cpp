// The command-line modes from exec to exit: `tavrimon --at 14.074`,
// `tavrimon --print all` and `tavrimon --list`, each beside `tavrimon
// --version` in the same run, and the peak memory of each. The runs are
// interleaved, so that a busy moment of the machine falls on all alike; each
// figure is a median.
// Then the peak memory of --at asked for 100,000 frequencies at once, as text
// and as JSON, which must stay flat however many are asked.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 301;
constexpr double kTargetRatio = 1.2;
constexpr std::size_t kManyFrequencies = 100'000;
constexpr int kManyRuns = 5;
constexpr double kManyTargetMiB = 32;

struct Mode {
  const char* name;
  std::vector<std::string> command;  // argv, the program first
  std::vector<double> milliseconds;
  std::vector<long> peakKiB;
};

Mode tavrimonMode(const char* name, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), TAVRIMON_BINARY);
  return {name, std::move(arguments), {}, {}};
}

// Runs the command once with its output to /dev/null; false when it failed.
bool runOnce(Mode& mode) {
  tavrimon::testing::ProcessOptions options;
  options.environment = {{"LC_ALL", "C.UTF-8"}};
  options.output = tavrimon::testing::Stream::Null;
  options.errors = tavrimon::testing::Stream::Null;
  const auto start = Clock::now();
  const tavrimon::testing::CommandResult run = tavrimon::testing::runCommand(mode.command, options);
  const auto end = Clock::now();
  if (run.exitStatus() != 0) return false;
  mode.milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  mode.peakKiB.push_back(run.peakKiB);
  return true;
}

// Runs every mode `runs` times, one after the other in turn; false when a
// run failed, which it says.
bool runInTurn(std::vector<Mode>& modes, int runs) {
  for (int run = 0; run < runs; ++run) {
    for (Mode& mode : modes) {
      if (!runOnce(mode)) {
        std::fprintf(stderr, "%s failed\n", mode.name);
        return false;
      }
    }
  }
  return true;
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double mebibytes(long kib) {
  return static_cast<double>(kib) / 1024.0;
}

// A file of kManyFrequencies frequencies, one a line, each in a plan, cycling
// through the plans; its name, or empty when it could not be written.
std::string manyFrequenciesFile() {
  const char* const frequencies[] = {"14.074", "145.500", "70.2", "1296.2", "50.1",
                                     "432.2",  "3.573",   "10.1", "28.5"};
  char name[] = "/tmp/tavrimon-frequencies-XXXXXX";
  const int fd = mkstemp(name);
  if (fd < 0) return {};
  std::FILE* file = fdopen(fd, "w");
  if (file == nullptr) return {};
  for (std::size_t i = 0; i < kManyFrequencies; ++i)
    std::fprintf(file, "%s\n", frequencies[i % std::size(frequencies)]);
  return std::fclose(file) == 0 ? name : "";
}

// --at with every frequency of `file` as an argument. A shell reads them in:
// a forked child counts the pages it shares with this process in its peak
// until it execs, and the shell holds far fewer than the program does.
Mode manyFrequencies(const char* name, const std::string& file, const char* more) {
  return {name,
          {"/bin/sh", "-c", "exec \"$0\" --at $(cat \"$1\") $2", TAVRIMON_BINARY, file, more},
          {},
          {}};
}

}  // namespace

int main() {
  std::vector<Mode> modes = {
      tavrimonMode("tavrimon --version", {"--version"}),
      tavrimonMode("tavrimon --at 14.074", {"--at", "14.074"}),
      tavrimonMode("tavrimon --print all", {"--print", "all"}),
      tavrimonMode("tavrimon --list", {"--list"}),
  };
  for (Mode& mode : modes) runOnce(mode);  // warm the page cache
  for (Mode& mode : modes) {
    mode.milliseconds.clear();
    mode.peakKiB.clear();
  }
  if (!runInTurn(modes, kRuns)) return 1;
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
                baseline ? "" : "at most 1.2 x", mebibytes(median(mode.peakKiB)));
  }
  std::printf("%s\n", withinTarget ? "within the target" : "OVER the target");

  const std::string file = manyFrequenciesFile();
  if (file.empty()) {
    std::fprintf(stderr, "cannot write the frequencies\n");
    return 1;
  }
  std::vector<Mode> many = {
      manyFrequencies("tavrimon --at (100,000 frequencies)", file, ""),
      manyFrequencies("tavrimon --at (100,000 frequencies) --json", file, "--json"),
  };
  const bool ran = runInTurn(many, kManyRuns);
  unlink(file.c_str());
  if (!ran) return 1;
  std::printf(
      "\n| figure (median of %d runs, exec to exit) | time | peak memory (ru_maxrss) | target |\n",
      kManyRuns);
  std::printf("|---|---|---|---|\n");
  bool flat = true;
  for (const Mode& mode : many) {
    const double peakMiB = mebibytes(median(mode.peakKiB));
    flat = flat && peakMiB <= kManyTargetMiB;
    std::printf("| `%s` | %.1f ms | %.1f MiB | at most %.0f MiB |\n", mode.name,
                median(mode.milliseconds), peakMiB, kManyTargetMiB);
  }
  std::printf("%s\n", flat ? "within the target" : "OVER the target");
  return 0;
}
