/*
 * Reads the arguments from left to right over the defaults, so a later flag overrides an earlier
 * one; an unknown argument prints the usage and ends the process with status 2.
 */
#include "bench/perf/options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "bench/perf/figures.h"

namespace tavrimon::perf {

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on to the flag's value, so that the loop does not read it as a flag. A missing value
    // or one that is not a number gives 0, which --walks raises to 1.
    const auto value = [&] { return i + 1 < argc ? std::atoi(argv[++i]) : 0; };
    if (arg == "--walks") {
      options.walks = std::max(1, value());
    } else if (arg == "--quick") {
      // After --walks 9 this sets 3 walks again, while --walks 9 placed after --quick keeps 9.
      options.walks = 3;
      options.idleRuns = 3;
      options.driftRuns = 3;
      options.lessRuns = 2;
      options.inTurnWalks = 1;
      options.microRepetitions = 3;
    } else if (arg == "--no-idle") {
      options.idleRuns = 0;
      options.driftRuns = 0;
    } else if (arg == "--no-micro") {
      options.micro = false;
    } else if (arg == "--detail") {
      options.detail = true;
    } else if (arg == "--dump" && i + 1 < argc) {
      // With no directory after it, --dump fails the condition and ends in the usage text.
      options.dump = argv[++i];
    } else {
      std::fprintf(
          stderr,
          "usage: %s [--quick] [--walks N] [--no-idle] [--no-micro] [--detail] [--dump DIR]\n"
          "  --no-idle  leaves out the idle and tick drift figures (about 20 s)\n"
          "  --detail   after the table, what each page's bytes are made of\n"
          "  --dump DIR write each page's output bytes to DIR\n"
          "environment, for diagnosis:\n"
          "  TAVRIMON_PERF_BINARY=PATH  runs PATH (a wrapper, say under strace) instead\n"
          "  TAVRIMON_PERF_TRACE=1      prints each response's chunks with their times\n",
          argv[0]);
      std::exit(2);
    }
  }
  return options;
}

}  // namespace tavrimon::perf
