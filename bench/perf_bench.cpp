// The program's performance on a pseudo-terminal of 80 x 25, printed as one
// table: idle cost at the menu and inside a page, key response (beside less
// turning a page of the same text), bytes written per page against a lower
// bound and against the cheaper of a diff and a full draw, time keeping with
// the silent sink, start time, peak memory, and the micro benchmarks' medians.
// Every figure is the median of several runs, and every comparison is taken
// within the same run of this bench. The parts are in bench/perf.
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/perf/detail.h"
#include "bench/perf/idle.h"
#include "bench/perf/in_turn.h"
#include "bench/perf/less_pager.h"
#include "bench/perf/micro_results.h"
#include "bench/perf/model.h"
#include "bench/perf/options.h"
#include "bench/perf/table.h"
#include "bench/perf/tick_drift.h"
#include "bench/perf/walk.h"

int main(int argc, char** argv) {
  using namespace tavrimon::perf;
  using tavrimon::TextScreen;
  const Options options = parse(argc, argv);
  const std::vector<Press> script = walkScript(options.cycles);
  const std::vector<TextScreen> screens = modelScreens(script);
  if (screens.size() != script.size()) {
    std::fprintf(stderr, "the model waited %zu times for %zu keys\n", screens.size(),
                 script.size());
    return 1;
  }
  const std::vector<Press> idleScript = {{"c", Move::MenuToPage, "70 MHz", "70 MHz p1", false},
                                         {" ", Move::PageToMenu, "70 MHz", "70 MHz to menu", false},
                                         {"q", Move::Quit, "", "Q", false}};
  const std::vector<TextScreen> idleScreens = modelScreens(idleScript);

  // Idle processes and the tick drift together: both mostly sleep.
  std::fprintf(stderr, "perf: idle cost (%lld s) and the drift of 10,000 ticks (17 s)...\n",
               static_cast<long long>(options.idlePeriod.count()));
  constexpr std::size_t kDriftTicks = 10'000;
  std::vector<Idle> idleMenu(static_cast<std::size_t>(options.idleRuns));
  std::vector<Idle> idlePage(static_cast<std::size_t>(options.idleRuns));
  std::vector<Drift> drifts(static_cast<std::size_t>(options.driftRuns));
  std::vector<Drift> plainSleeps(static_cast<std::size_t>(options.driftRuns));
  {
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < idleMenu.size(); ++i) {
      threads.emplace_back(
          [&, i] { idleMenu[i] = idleRun(false, idleScreens, options.idlePeriod); });
      threads.emplace_back(
          [&, i] { idlePage[i] = idleRun(true, idleScreens, options.idlePeriod); });
    }
    for (std::size_t i = 0; i < drifts.size(); ++i) {
      threads.emplace_back([&, i] { drifts[i] = driftRun(kDriftTicks); });
      threads.emplace_back([&, i] { plainSleeps[i] = plainSleepRun(kDriftTicks); });
    }
    for (std::thread& thread : threads) thread.join();
  }

  std::fprintf(stderr, "perf: %d walks through every page, each ending with Q...\n", options.walks);
  std::vector<Walk> walks;
  for (int i = 0; i < options.walks; ++i) walks.push_back(walkRun(script, screens));

  std::vector<double> lessTurns;
  InTurn inTurn;
  const std::string less = findLess();
  if (!less.empty()) {
    std::fprintf(stderr, "perf: less turning pages...\n");
    const std::string file = writeLessText();
    for (int i = 0; i < options.lessRuns; ++i) {
      for (const double ms : lessRun(less, file, options.lessTurns)) lessTurns.push_back(ms);
    }
    std::fprintf(stderr, "perf: %d walks in turn with less...\n", options.inTurnWalks);
    for (int i = 0; i < options.inTurnWalks; ++i) inTurnRun(script, screens, less, file, inTurn);
    std::remove(file.c_str());
  }

  std::vector<Micro> micro;
  if (options.micro) {
    std::fprintf(stderr, "perf: micro benchmarks...\n");
    micro = runMicro(TAVRIMON_MICRO_BENCH, options.microRepetitions);
  }

  Measured measured{options,
                    script,
                    screens,
                    std::move(idleMenu),
                    std::move(idlePage),
                    std::move(drifts),
                    std::move(plainSleeps),
                    std::move(walks),
                    less,
                    std::move(lessTurns),
                    std::move(inTurn),
                    std::move(micro)};
  printTable(tableRows(measured));
  if (options.detail && !measured.walks.empty())
    printDetail(script, screens, measured.walks.front());
  if (!options.dump.empty() && !measured.walks.empty())
    dumpBytes(options.dump, script, measured.walks.front());
  return 0;
}
