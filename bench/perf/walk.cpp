/*
 * Drives the program once through the script on a pseudo-terminal and times its answers. walkRun
 * waits for the first menu, then types one key at a time and waits until the emulated screen
 * matches the model's next one, so no key overtakes the output. A screen that does not come ends
 * the walk, and what was not measured stays NaN or empty.
 */
#include "bench/perf/walk.h"

#include <cstdio>
#include <cstdlib>

#include "bench/perf/figures.h"
#include "bench/perf/proc_figures.h"
#include "bench/perf/pty_response.h"
#include "tests/support/vterm_screen.h"

namespace tavrimon::perf {

Walk walkRun(const std::vector<Press>& script, const std::vector<TextScreen>& screens) {
  Walk walk;
  // Sized in advance so that steps[i] belongs to script[i] even after an early return; the entry
  // of the last press is not filled.
  walk.steps.resize(script.size());
  PtyProgram program(programOptions());
  const Response first = awaitResponse(program, shows(screens[0]));
  if (!first.complete) {
    std::fprintf(stderr, "the first menu did not come: %s\n",
                 tavrimon::testing::mismatchOf(program.screen(), screens[0], kColours).c_str());
    return walk;
  }
  walk.startMs = millis(*first.complete - program.execAt());
  program.settleUntil(*first.complete + kToneWait);
  walk.firstMenuBytes = program.output();
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    StepResult& result = walk.steps[i];
    const std::size_t from = program.output().size();
    const std::size_t firstChunk = program.chunks().size();
    const Clock::time_point typed = program.type(script[i].key);
    const Response response = awaitResponse(program, shows(screens[i + 1]));
    if (std::getenv("TAVRIMON_PERF_TRACE") != nullptr) {
      // For diagnosis: when each chunk of the response came, and how big it was.
      std::fprintf(stderr, "%s:", script[i].label.c_str());
      std::size_t begin = from;
      for (std::size_t c = firstChunk; c < program.chunks().size(); ++c) {
        const testing::PtyChunk& chunk = program.chunks()[c];
        std::fprintf(stderr, " %.3f ms %zu B;", millis(chunk.at - typed), chunk.end - begin);
        begin = chunk.end;
      }
      std::fprintf(stderr, " complete %.3f ms\n",
                   response.complete ? millis(*response.complete - typed) : std::nan(""));
    }
    if (response.complete) result.responseMs = millis(*response.complete - typed);
    if (response.lastByte) result.lastByteMs = millis(*response.lastByte - typed);
    // Back at the menu the tone is waited out before the next key and before the bytes are taken
    // below, so late output counts towards this step.
    if (script[i].move == Move::PageToMenu) {
      program.settleUntil(response.complete.value_or(Clock::now()) + kToneWait);
    }
    result.bytes = program.output().substr(from);
    if (!response.complete) {
      std::fprintf(
          stderr, "%s did not come: %s\n", script[i].label.c_str(),
          tavrimon::testing::mismatchOf(program.screen(), screens[i + 1], kColours).c_str());
      return walk;
    }
  }
  // Read while the program still runs, as its figures in /proc go when it exits.
  walk.peakMiB = peakMemoryMiB(program.pid());
  const Clock::time_point typed = program.type("q");
  if (program.waitExit(10s)) walk.quitMs = millis(*program.exitedAt() - typed);
  return walk;
}

}  // namespace tavrimon::perf
