// Figures of a process from /proc: the CPU time and context switches of all
// its threads, and its peak memory.
#pragma once

#include <sys/types.h>

namespace tavrimon::perf {

struct ProcessCost {
  double cpuNs = 0;
  long voluntary = 0;
  long involuntary = 0;
};

ProcessCost costOf(pid_t pid);
// VmHWM of a process, in MiB.
double peakMemoryMiB(pid_t pid);

}  // namespace tavrimon::perf
