// The table the bench prints: one row per figure, with its median, the runs
// it is the median of, its target and whether the target is met.
#pragma once

#include <string>
#include <vector>

#include "bench/perf/idle.h"
#include "bench/perf/in_turn.h"
#include "bench/perf/micro_results.h"
#include "bench/perf/model.h"
#include "bench/perf/options.h"
#include "bench/perf/tick_drift.h"
#include "bench/perf/walk.h"

namespace tavrimon::perf {

struct Row {
  std::string figure;
  std::string median;
  std::string runs;
  std::string target;
  std::string met;
};

// Everything measured in one run of the bench.
struct Measured {
  Options options;
  std::vector<Press> script;
  std::vector<TextScreen> screens;  // the model's, one before each press of the script
  std::vector<Idle> idleMenu;
  std::vector<Idle> idlePage;
  std::vector<Drift> drifts;
  std::vector<Drift> plainSleeps;
  std::vector<Walk> walks;
  std::string less;  // its path; empty when it is not installed
  std::vector<double> lessTurns;
  InTurn inTurn;
  std::vector<Micro> micro;
};

std::vector<Row> tableRows(const Measured& measured);
void printTable(const std::vector<Row>& rows);

}  // namespace tavrimon::perf
