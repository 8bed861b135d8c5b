// Plan files: loading a plan of 1,000, 10,000 and 100,000 entries in the
// program's own format (in process, median of runs: it must grow linearly),
// `tavrimon --plan FILE --at F` over the 10,000-entry plan beside
// `tavrimon --version` from exec to exit (interleaved runs, medians: at most
// 2 x; the first run reads the file and fills the plan cache, the others
// take the load from there, as every answer after the first does), and `tavrimon --check` on each
// kind of bad file (each within a second, status 2).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "bands/files/plan_loader.h"
#include "tests/support/child_process.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kExecRuns = 101;
constexpr double kExecTargetRatio = 2.0;
constexpr double kLinearTargetRatio = 2.0;  // per-entry time, 100,000 beside 1,000
constexpr double kBadFileTargetMs = 1000.0;

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A plan of `entries` segments, a hundred to a band of 100 kHz from 1 GHz up.
std::string planOf(int entries) {
  std::string text = "title = \"Bench plan\"\nedition = \"" + std::to_string(entries) + "\"\n";
  constexpr long kBase = 1'000'000'000;
  for (int band = 0; band < entries / 100; ++band) {
    const long lower = kBase + band * 100'000L;
    text += "[[band]]\nname = \"band " + std::to_string(band) +
            "\"\nlower = " + std::to_string(lower) +
            "\nupper = " + std::to_string(lower + 100'000) + "\n";
    for (int s = 0; s < 100; ++s) {
      text += "[[band.segment]]\nlower = " + std::to_string(lower + s * 1000L) +
              "\nupper = " + std::to_string(lower + s * 1000L + 1000) + "\nuse = \"segment " +
              std::to_string(s) + "\"\n";
    }
  }
  return text;
}

std::string writeFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

double loadMilliseconds(const std::string& text) {
  std::vector<double> times;
  for (int run = 0; run < 7; ++run) {
    const auto start = Clock::now();
    const tavrimon::plans::PlanLoad load = tavrimon::plans::loadPlanFile("bench.toml", text);
    const auto end = Clock::now();
    if (!load.reading.plan) std::abort();
    times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  return median(times);
}

struct Run {
  double milliseconds;
  int status;
};

// Where the program keeps its plan cache during the bench.
std::string cacheHome;

Run runProgram(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{TAVRIMON_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  tavrimon::testing::ProcessOptions options;
  options.environment = {
      {"LC_ALL", "C.UTF-8"}, {"XDG_CONFIG_HOME", "/nonexistent"}, {"XDG_CACHE_HOME", cacheHome}};
  options.output = tavrimon::testing::Stream::Null;
  options.errors = tavrimon::testing::Stream::Null;
  const auto start = Clock::now();
  const tavrimon::testing::CommandResult run = tavrimon::testing::runCommand(argv, options);
  const auto end = Clock::now();
  return {std::chrono::duration<double, std::milli>(end - start).count(), run.exitStatus()};
}

std::string randomBytes(std::size_t count) {
  std::mt19937 random(7);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(random() & 0xFF);
  return bytes;
}

}  // namespace

int main() {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                       ("tavrimon-plan-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  cacheHome = (folder / "cache").string();
  bool withinTarget = true;

  std::printf("| plan entries | file | load (median of 7) | per entry |\n|---|---|---|---|\n");
  std::vector<double> perEntry;
  for (const int entries : {1'000, 10'000, 100'000}) {
    const std::string text = planOf(entries);
    const double ms = loadMilliseconds(text);
    perEntry.push_back(ms * 1000.0 / entries);
    std::printf("| %d | %.1f KiB | %.2f ms | %.2f us |\n", entries,
                static_cast<double>(text.size()) / 1024.0, ms, perEntry.back());
  }
  const double growth = perEntry.back() / perEntry.front();
  withinTarget = withinTarget && growth <= kLinearTargetRatio;
  std::printf("per-entry time at 100,000 beside 1,000: %.2f x (target at most %.1f x)\n\n", growth,
              kLinearTargetRatio);

  const std::string plan = writeFile(folder / "bench10000.toml", planOf(10'000));
  const std::vector<std::string> version = {"--version"};
  const std::vector<std::string> at = {"--plan", plan, "--at", "1000.5"};
  std::vector<double> versionMs;
  std::vector<double> atMs;
  const double firstAt = runProgram(at).milliseconds;  // loads the file, fills the plan cache
  runProgram(version);                                 // warms the page cache
  for (int run = 0; run < kExecRuns; ++run) {
    versionMs.push_back(runProgram(version).milliseconds);
    const Run answered = runProgram(at);
    if (answered.status != 0) {
      std::fprintf(stderr, "--at over the plan failed: %d\n", answered.status);
      return 1;
    }
    atMs.push_back(answered.milliseconds);
  }
  const double ratio = median(atMs) / median(versionMs);
  withinTarget = withinTarget && ratio <= kExecTargetRatio;
  std::printf(
      "| figure (median of %d interleaved runs, exec to exit) | time | beside --version |\n",
      kExecRuns);
  std::printf("|---|---|---|\n| `tavrimon --version` | %.3f ms | |\n", median(versionMs));
  std::printf(
      "| `tavrimon --plan <10,000 entries> --at 1000.5` | %.3f ms | %.2f x (target at most "
      "%.1f x) |\n",
      median(atMs), ratio, kExecTargetRatio);
  std::printf("(the first run, which read the file and filled the plan cache: %.3f ms)\n\n",
              firstAt);

  const struct {
    const char* name;
    std::string bytes;
  } badFiles[] = {
      {"over 16 MiB", std::string((16u << 20) + 1, '#')},
      {"a line over 64 KiB", "title = \"t\"\n# " + std::string(70'000, 'x') + "\n"},
      {"NUL bytes", std::string("title = \"t\0\"\n", 13)},
      {"invalid UTF-8", "title = \"caf\xE9\"\n"},
      {"truncated", planOf(1'000).substr(0, 30'001)},
      {"random bytes", randomBytes(1 << 20)},
      {"nested 100,000 deep", "title = \"t\"\nx = " + std::string(100'000, '[')},
      {"past 2^64", "title = \"t\"\n[[band]]\nname = \"b\"\nlower = 18446744073709551616\n"},
      {"negative", "title = \"t\"\n[[band]]\nname = \"b\"\nlower = -1\nupper = 2\n"},
  };
  std::printf("| bad file | --check, exec to exit | status |\n|---|---|---|\n");
  for (const auto& bad : badFiles) {
    const std::string path = writeFile(folder / "bad.toml", bad.bytes);
    const Run checked = runProgram({"--check", path});
    withinTarget = withinTarget && checked.milliseconds <= kBadFileTargetMs && checked.status == 2;
    std::printf("| %s | %.1f ms | %d |\n", bad.name, checked.milliseconds, checked.status);
  }
  std::filesystem::remove_all(folder);
  std::printf("%s\n", withinTarget ? "within the targets" : "OVER a target");
  return 0;
}
