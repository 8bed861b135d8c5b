// The command-line modes from exec to exit: `tavrimon --at 14.074` and
// `tavrimon --print all`, each beside `tavrimon --version` in the same run,
// and the peak memory of each. The runs are interleaved, so that a busy
// moment of the machine falls on all three alike; each figure is a median.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRuns = 301;
constexpr double kTargetRatio = 1.2;

struct Mode {
  const char* name;
  std::vector<const char*> arguments;
  std::vector<double> milliseconds;
  std::vector<long> peakKiB;
};

// Runs the program once with its output to /dev/null; false when it failed.
bool runOnce(Mode& mode) {
  std::vector<char*> argv{const_cast<char*>(TAVRIMON_BINARY)};
  for (const char* argument : mode.arguments) argv.push_back(const_cast<char*>(argument));
  argv.push_back(nullptr);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    setenv("LC_ALL", "C.UTF-8", 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return false;
  const auto end = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  mode.milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  mode.peakKiB.push_back(usage.ru_maxrss);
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
