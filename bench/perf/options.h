// The bench's command line.
#pragma once

#include <chrono>
#include <string>

namespace tavrimon::perf {

// Holds the bench's run counts and switches as parse fills them in; the initial values are the run
// made when no flag is given.
struct Options {
  int walks = 7;
  int idleRuns = 5;
  int driftRuns = 5;
  int lessRuns = 3;
  int lessTurns = 12;
  int inTurnWalks = 3;
  int microRepetitions = 5;
  int cycles = 3;
  bool micro = true;
  bool detail = false;
  std::string dump;
  std::chrono::seconds idlePeriod = std::chrono::seconds(10);
};

Options parse(int argc, char** argv);

}  // namespace tavrimon::perf
