/*
 * Reads a process's figures from the text files under Linux's /proc, adding up CPU time and
 * context switches thread by thread and taking peak memory from the process's own status.
 */
#include "bench/perf/proc_figures.h"

#include <dirent.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace tavrimon::perf {

ProcessCost costOf(pid_t pid) {
  ProcessCost cost;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  // A process that is gone costs 0 here, whereas peakMemoryMiB answers NaN.
  if (dir == nullptr) return cost;
  while (const dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    std::ifstream schedstat(task + "/schedstat");
    // The first field of schedstat is the time spent on a CPU in nanoseconds; an unreadable file
    // adds 0.
    double onCpu = 0;
    schedstat >> onCpu;
    cost.cpuNs += onCpu;
    std::ifstream status(task + "/status");
    for (std::string line; std::getline(status, line);) {
      std::istringstream fields(line);
      std::string name;
      long value = 0;
      fields >> name >> value;
      // Reading by white space leaves the colon on the label, so the comparison includes it.
      if (name == "voluntary_ctxt_switches:") cost.voluntary += value;
      if (name == "nonvoluntary_ctxt_switches:") cost.involuntary += value;
    }
  }
  closedir(dir);
  return cost;
}

double peakMemoryMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string name;
    double kib = 0;
    fields >> name >> kib;
    // The kernel gives this in units of 1024 bytes: 5120 becomes 5 MiB.
    if (name == "VmHWM:") return kib / 1024;
  }
  return std::nan("");
}

}  // namespace tavrimon::perf
