// The program on a pseudo-terminal of 80 x 25: what it costs while it waits
// at the menu, and how closely the closing tune keeps time (silent sink).
// Each figure is the median of several runs.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "tests/e2e/pty_program.h"

namespace {

using tavrimon::testing::PtyProgram;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr double kClosingTuneMs = 1736 * 2048 / 1193.18;

// CPU time (ns) and context switches of all of a process's threads, from the scheduler.
struct ProcessCost {
  double cpuNs = 0;
  long voluntarySwitches = 0;
  long involuntarySwitches = 0;
};

ProcessCost costOf(pid_t pid) {
  ProcessCost cost;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (dir == nullptr) return cost;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    std::ifstream schedstat(task + "/schedstat");
    double onCpu = 0;
    schedstat >> onCpu;
    cost.cpuNs += onCpu;
    std::ifstream status(task + "/status");
    for (std::string line; std::getline(status, line);) {
      std::istringstream fields(line);
      std::string name;
      long value = 0;
      fields >> name >> value;
      if (name == "voluntary_ctxt_switches:") cost.voluntarySwitches += value;
      if (name == "nonvoluntary_ctxt_switches:") cost.involuntarySwitches += value;
    }
  }
  closedir(dir);
  return cost;
}

bool showsMenu(const tavrimon::testing::VtermScreen& screen) {
  return screen.rowText(21).find("▓▓▓▓▓▓▓▓") != std::string::npos;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Idle at the menu for `period` after its tone has ended: CPU ms and wake-ups.
std::pair<double, double> idleCost(std::chrono::seconds period) {
  PtyProgram program;
  if (!program.waitFor(showsMenu)) return {-1, -1};
  program.settle(1s);  // the menu tone lasts 513 ms
  const ProcessCost before = costOf(program.pid());
  std::this_thread::sleep_for(period);
  const ProcessCost after = costOf(program.pid());
  program.type("q");
  program.waitExit();
  return {(after.cpuNs - before.cpuNs) / 1e6,
          static_cast<double>(after.voluntarySwitches + after.involuntarySwitches -
                              before.voluntarySwitches - before.involuntarySwitches)};
}

// Milliseconds from typing Q at the idle menu to the program's exit.
double quitTime() {
  PtyProgram program;
  if (!program.waitFor(showsMenu)) return -1;
  program.settle(1s);
  const auto typed = Clock::now();
  program.type("q");
  if (!program.waitExitPrecisely(10s)) return -1;
  return std::chrono::duration<double, std::milli>(Clock::now() - typed).count();
}

}  // namespace

int main() {
  constexpr int kIdleRuns = 3;
  constexpr int kQuitRuns = 7;
  std::vector<std::thread> idle;
  std::vector<std::pair<double, double>> idleResults(kIdleRuns);
  for (int i = 0; i < kIdleRuns; ++i) {
    idle.emplace_back([&, i] { idleResults[static_cast<std::size_t>(i)] = idleCost(10s); });
  }
  for (auto& thread : idle) thread.join();
  std::vector<double> cpu;
  std::vector<double> wakeups;
  for (const auto& [ms, switches] : idleResults) {
    cpu.push_back(ms);
    wakeups.push_back(switches);
  }
  std::vector<double> quits;
  for (int i = 0; i < kQuitRuns; ++i) quits.push_back(quitTime());

  std::printf("| figure | median | runs | target |\n|---|---|---|---|\n");
  std::printf("| idle menu, CPU over 10 s | %.3f ms | %d | no measurable CPU |\n", median(cpu), kIdleRuns);
  std::printf("| idle menu, context switches over 10 s | %.0f | %d | no periodic wake-ups |\n",
              median(wakeups), kIdleRuns);
  const double quit = median(quits);
  std::printf("| Q to exit (silent sink) | %.2f ms | %d | %.2f ms + the tune's start, within 10 ms |\n",
              quit, kQuitRuns, kClosingTuneMs);
  std::printf("| Q to exit minus the tune's length | %.2f ms | %d | under 10 ms |\n",
              quit - kClosingTuneMs, kQuitRuns);
  return 0;
}
