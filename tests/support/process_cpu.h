// The CPU time a running process has used, from /proc.
#pragma once

#include <sys/types.h>

namespace tavrimon::testing {

// User and system CPU time of `pid` so far, in clock ticks (sysconf(_SC_CLK_TCK) a
// second); 0 once it is gone.
long cpuTicks(pid_t pid);

}  // namespace tavrimon::testing
