// Costs of the hot paths: play of the closing tune, one tick, the model's
// printLine, the terminal update of a full page and the transmit guard's
// verdict at each poll of a rig.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include "app/guard/transmit_verdict.h"
#include "app/main_menu.h"
#include "bands/band_plans.h"
#include "bands/plan_data.h"
#include "console/terminal/terminal_output.h"
#include "console/terminal/terminfo.h"
#include "console/tunes/tune_player.h"
#include "tests/support/test_console.h"

namespace tavrimon {
namespace {

constexpr std::string_view kClosingTune = "o2l16b9n0baan0g-n0g-n0g-eeen0o1b9n0baan0b";

// play of the closing tune up to its return, not counting the ticks it waits
// through: the waits are taken by the bench, which only runs the ticks.
void playClosingTune(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    testing::ManualToneSink sink;
    TunePlayer player(sink);
    state.ResumeTiming();
    player.play("mb");
    player.play(kClosingTune);
    benchmark::DoNotOptimize(player.queued());
    state.PauseTiming();
    player.shutdown();
    state.ResumeTiming();
  }
}
BENCHMARK(playClosingTune);

// One tick while a long tone sounds: the common case, a count down.
void tickCountingDown(benchmark::State& state) {
  testing::ManualToneSink sink;
  TunePlayer player(sink);
  player.play("mbt32l1c");
  for (auto _ : state) {
    player.tick();
    if (player.ticksLeft() < 2) {
      state.PauseTiming();
      player.shutdown();
      player.play("t32l1c");
      state.ResumeTiming();
    }
  }
}
BENCHMARK(tickCountingDown);

// Every tick of the closing tune, entry loads and the stop included: the
// average cost of a tick in real use.
void tickThroughClosingTune(benchmark::State& state) {
  testing::ManualToneSink sink;
  TunePlayer player(sink);
  std::int64_t ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    sink.calls.clear();
    player.play("mb");
    player.play(kClosingTune);
    state.ResumeTiming();
    while (player.running()) {
      player.tick();
      ++ticks;
    }
  }
  state.SetItemsProcessed(ticks);
}
BENCHMARK(tickThroughClosingTune);

// printLine of a listing line at the bottom of the window, so that every line scrolls it.
void printLine(benchmark::State& state) {
  TextScreen screen;
  const std::string_view line = k144MHzPlanScreen.tables.front().lines[10];
  for (auto _ : state) {
    screen.printLine(line);
    benchmark::DoNotOptimize(screen.revision());
  }
}
BENCHMARK(printLine);

// The bytes of a full page drawn over another on an xterm-256color terminal.
void renderFullPage(benchmark::State& state) {
  terminfo::load("xterm-256color", STDERR_FILENO);
  TerminalOutput output(TerminalCapabilities::fromTerminfo(), GlyphSet::utf8());
  testing::TestConsole test;
  MainMenu menu(test.console);
  std::string bytes;
  std::size_t sent = 0;
  for (auto _ : state) {
    menu.draw();
    bytes.clear();
    output.render(test.screen, bytes);
    test.screen.setColour(10, 0);
    test.screen.clear();
    for (const Step& step : band70MHzPlan()) {
      if (step.kind == StepKind::PrintLines) {
        for (const std::string_view text : step.lines) test.screen.printLine(text);
      }
    }
    output.render(test.screen, bytes);
    sent += bytes.size();
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(sent), benchmark::Counter::kAvgIterations);
}
BENCHMARK(renderFullPage);

// The guard's verdict on an LSB signal against the six built-in plans, as
// each poll of a moving rig judges it: a new dial each time, over a band edge
// and into the CW segment, so that every finding's path is taken.
void judgeSignalAtAPoll(benchmark::State& state) {
  const std::span<const plans::Plan> plans = plans::allPlans();
  const TransmitSignal first{findSignalMode("LSB"), 6'999'000, 2'700};
  Hertz step = 0;
  for (auto _ : state) {
    TransmitSignal signal = first;
    signal.dialHz += (step++ % 64) * 100;
    const TransmitVerdict verdict = judgeSignal(plans, signal, "");
    benchmark::DoNotOptimize(verdict.findings.data());
  }
}
BENCHMARK(judgeSignalAtAPoll);

}  // namespace
}  // namespace tavrimon

BENCHMARK_MAIN();
