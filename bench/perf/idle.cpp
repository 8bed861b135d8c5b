/*
 * Brings a fresh program to the menu, or on into a page, lets it settle, then compares its process
 * figures and output size before and after a sleep.
 */
#include "bench/perf/idle.h"

#include <thread>

#include "bench/perf/proc_figures.h"
#include "bench/perf/pty_response.h"

namespace tavrimon::perf {

Idle idleRun(bool inPage, const std::vector<TextScreen>& screens, Clock::duration period) {
  PtyProgram program(programOptions());
  const Response menu = awaitResponse(program, shows(screens[0]));
  // A start that fails returns NaN in each field, which median and countValid leave out.
  if (!menu.complete) return {};
  program.settleUntil(*menu.complete + kToneWait + 300ms);
  if (inPage) {
    program.type("c");
    const Response page = awaitResponse(program, shows(screens[1]));
    if (!page.complete) return {};
    program.settleUntil(*page.complete + 1s);
  }
  // The baseline is taken after settling, so start-up and drawing are not charged to idling.
  const std::size_t bytesBefore = program.output().size();
  const ProcessCost before = costOf(program.pid());
  std::this_thread::sleep_for(period);
  const ProcessCost after = costOf(program.pid());
  // This thread reads nothing while it sleeps, so a short settle comes before the output is
  // counted.
  program.settleUntil(Clock::now() + 20ms);
  Idle idle;
  idle.cpuMs = (after.cpuNs - before.cpuNs) / 1e6;
  idle.voluntary = static_cast<double>(after.voluntary - before.voluntary);
  idle.involuntary = static_cast<double>(after.involuntary - before.involuntary);
  idle.bytes = static_cast<double>(program.output().size() - bytesBefore);
  return idle;
}

}  // namespace tavrimon::perf
