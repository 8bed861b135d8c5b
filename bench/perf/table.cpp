/*
 * Turns the measurements of one bench run into rows of text and prints them as a Markdown table.
 * tableRows works through idle cost, key responses, bytes sent, time keeping, start, memory and
 * micro benchmarks, appending to one vector whose order is that of the table. Most figures are a
 * median tested against a target written beside it. The script, the screens and a walk's steps
 * share one index: press i leads from screens[i] to screens[i + 1], and its answer is in steps[i].
 * printTable only lays out the finished text.
 */
#include "bench/perf/table.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

#include "bench/perf/byte_bound.h"
#include "bench/perf/figures.h"
#include "bench/perf/output_analysis.h"

namespace tavrimon::perf {

// A figure that was not measured stays NaN, and the tests against targets are written as less
// than, at most or equal, which are false for NaN. Keep that form: a test turned round, such as
// !(x > 2), would count a missing figure as met.
std::vector<Row> tableRows(const Measured& measured) {
  const Options& options = measured.options;
  const std::vector<Press>& script = measured.script;
  const std::vector<TextScreen>& screens = measured.screens;
  const std::vector<Idle>& idleMenu = measured.idleMenu;
  const std::vector<Idle>& idlePage = measured.idlePage;
  const std::vector<Drift>& drifts = measured.drifts;
  const std::vector<Drift>& plainSleeps = measured.plainSleeps;
  const std::vector<Walk>& walks = measured.walks;
  const std::string& less = measured.less;
  const std::vector<double>& lessTurns = measured.lessTurns;
  const std::vector<Micro>& micro = measured.micro;
  std::vector<Row> rows;
  const auto collectIdle = [](const std::vector<Idle>& runs, double Idle::*field) {
    std::vector<double> values;
    for (const Idle& idle : runs) values.push_back(idle.*field);
    return values;
  };
  for (const auto& [where, runs] : {std::pair{"at the menu after its tone", &idleMenu},
                                    std::pair{"in the 70 MHz page", &idlePage}}) {
    const std::vector<double> cpu = collectIdle(*runs, &Idle::cpuMs);
    const std::vector<double> voluntary = collectIdle(*runs, &Idle::voluntary);
    const std::vector<double> involuntary = collectIdle(*runs, &Idle::involuntary);
    const std::vector<double> bytes = collectIdle(*runs, &Idle::bytes);
    // The limit of 0.0005 ms is where three decimals stop showing zero: a median of 0.0004 ms
    // prints as 0.000 ms and meets the target, while 0.0006 ms prints as 0.001 ms and does not.
    rows.push_back({std::string("idle ") + where + ": CPU over 10 s (all threads)",
                    format("%.3f ms", median(cpu)), runsOf(cpu), "0 ms",
                    yesNo(median(cpu) < 0.0005, median(cpu))});
    // Both medians have to be 0 to meet the target, though the runs column lists only the
    // voluntary switches: 0 voluntary with 2 involuntary misses it.
    rows.push_back(
        {std::string("idle ") + where + ": voluntary context switches over 10 s",
         format("%.0f", median(voluntary)) + format(" (+%.0f involuntary)", median(involuntary)),
         runsOf(voluntary), "0, no periodic wake-ups",
         yesNo(median(voluntary) == 0 && median(involuntary) == 0, median(voluntary))});
    rows.push_back({std::string("idle ") + where + ": bytes written over 10 s",
                    format("%.0f", median(bytes)), runsOf(bytes), "0",
                    yesNo(median(bytes) == 0, median(bytes))});
  }

  // Responses.
  std::vector<double> firstC;
  std::vector<double> firstKey;
  std::vector<double> laterA;
  std::vector<double> hfTurns;
  std::vector<double> hfTurnsLastByte;
  std::vector<double> toMenu;
  std::vector<double> starts;
  std::vector<double> peaks;
  std::vector<double> quits;
  for (const Walk& walk : walks) {
    starts.push_back(walk.startMs);
    peaks.push_back(walk.peakMiB);
    quits.push_back(walk.quitMs);
    // steps has one entry per press even when a walk broke off, so script[i] is in range, and
    // presses that were not reached bring NaN into the lists, not zeros.
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
      const Press& press = script[i];
      const StepResult& step = walk.steps[i];
      if (press.move == Move::MenuToPage && press.key == "c") firstC.push_back(step.responseMs);
      // Key a is split by position: as press 0 it is the first key after the start and goes into
      // firstKey, at any later i into laterA, so a slower first answer does not mix with the rest.
      if (press.move == Move::MenuToPage && press.key == "a") {
        (i == 0 ? firstKey : laterA).push_back(step.responseMs);
      }
      if (press.move == Move::PageTurn && press.band == "HF") {
        hfTurns.push_back(step.responseMs);
        hfTurnsLastByte.push_back(step.lastByteMs);
      }
      if (press.move == Move::PageToMenu) toMenu.push_back(step.responseMs);
    }
  }
  const auto responseRow = [&](const std::string& figure, const std::vector<double>& values) {
    rows.push_back({figure, format("%.3f ms", median(values)), runsOf(values), "under 2 ms",
                    yesNo(median(values) < 2.0, median(values))});
  };
  responseRow("response: menu to first page, key c (70 MHz), to the screen complete", firstC);
  responseRow("response: menu to first page, key a (HF), the first key after start", firstKey);
  responseRow("response: menu to first page, key a (HF), after the first visits", laterA);
  responseRow("response: page turn in the HF plan, to the screen complete", hfTurns);
  responseRow("response: last page back to the menu (every band), to the screen complete", toMenu);
  rows.push_back({"response: page turn in the HF plan, to the last byte",
                  format("%.3f ms", median(hfTurnsLastByte)), runsOf(hfTurnsLastByte), "", ""});
  rows.push_back(
      {"response: less turning a page (space; 80x25, xterm-256color, the 70 MHz text), to the last "
       "byte",
       less.empty() ? "n/a (less not installed)" : format("%.3f ms", median(lessTurns)),
       runsOf(lessTurns), "", ""});
  // Above 1 the program is slower than less: 0.6 ms against 0.5 ms gives 1.20 and misses. The runs
  // column shows the times of less, as the program's own stand in the row of page turns to the
  // last byte.
  const double ratio = median(hfTurnsLastByte) / median(lessTurns);
  rows.push_back(
      {"response ratio program/less (HF page turn / less page turn, both to the last byte)",
       format("%.2f", ratio), runsOf(lessTurns), "at most 1", yesNo(ratio <= 1, ratio)});
  for (std::size_t kind = 0; kind < kFrameKinds; ++kind) {
    const std::vector<double>& ours = measured.inTurn.program[kind];
    const std::vector<double>& theirs = measured.inTurn.less[kind];
    if (ours.empty()) continue;
    const double inTurn = median(ours) / median(theirs);
    rows.push_back(
        {std::string("in turn with less, key to the last byte: ") + kFrameKindNames[kind] +
             format(" (%.3f ms", median(ours)) + format(" / less %.3f ms)", median(theirs)),
         format("%.2f x", inTurn), runsOf(ours), "at most 1 x", yesNo(inTurn <= 1, inTurn)});
  }

  // Bytes: deterministic, so the runs only confirm one another.
  const auto bytesRow = [&](const std::string& label, std::size_t index, const Bound& bound,
                            const std::string& note) {
    // Index 0 stands for the first menu and index n for step n - 1, since the menu comes before
    // any press. Empty bytes, as from a walk that broke off earlier, count as NaN: a size of 0
    // would pass for a very cheap screen.
    std::vector<double> sizes;
    for (const Walk& walk : walks) {
      const std::string& bytes = index == 0 ? walk.firstMenuBytes : walk.steps[index - 1].bytes;
      sizes.push_back(bytes.empty() ? std::nan("") : static_cast<double>(bytes.size()));
    }
    const double ratioToBound = median(sizes) / static_cast<double>(bound.total());
    rows.push_back({"bytes/bound, " + label + note,
                    format("%.2f", ratioToBound) + format(" (%.0f B", median(sizes)) + " / " +
                        std::to_string(bound.total()) + " B)",
                    runsOf(sizes), "at most 1.3", yesNo(ratioToBound <= 1.3, ratioToBound)});
  };
  Bound firstBound = boundOf(TextScreen{}, screens[0]);
  firstBound.extra = 18;  // the cursor hidden (6), the blank colour (8), the clear (4)
  bytesRow("first menu", 0, firstBound, "");
  // The last press quits and leaves no screen behind, so the loop stops one short of it; screens[i
  // + 1] would be out of range there.
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    if (!script[i].firstPass) continue;
    std::string note;
    if ((script[i].band == "144 MHz" || script[i].band == "432 MHz") && !walks.empty() &&
        script[i].move != Move::PageToMenu) {
      note = " (" + scrollingOf(breakdownOf(walks.front().steps[i].bytes)) + ")";
    }
    // The index is shifted by one because bytesRow keeps 0 for the first menu: for i = 0 it reads
    // steps[0], against the bound from screens[0] to screens[1].
    bytesRow(script[i].label, i + 1, boundOf(screens[i], screens[i + 1]), note);
  }

  // Bytes against the cheaper of the two ways the output can take to each
  // screen: the diff from the screen before, and a clear with a full draw.
  const auto sentFor = [&](std::size_t step) {
    std::vector<double> sizes;
    for (const Walk& walk : walks) {
      const std::string& bytes = walk.steps[step].bytes;
      sizes.push_back(bytes.empty() ? std::nan("") : static_cast<double>(bytes.size()));
    }
    return sizes;
  };
  const std::vector<RenderCost> costs = renderCosts(screens);
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    if (!script[i].firstPass) continue;
    const std::vector<double> sizes = sentFor(i);
    // costs runs parallel to screens, so the cost of reaching the screen that press i brings up is
    // at i + 1. With a diff of 900 B and a full draw of 700 B the limit is 700 B, and sending
    // exactly that still meets it.
    const RenderCost& cost = costs[i + 1];
    const double sent = median(sizes);
    rows.push_back({"bytes sent / the cheaper way, " + script[i].label,
                    format("%.0f B", sent) + " / " + std::to_string(cost.cheaper()) + " B (diff " +
                        std::to_string(cost.diff) + " B, clear and full draw " +
                        std::to_string(cost.full) + " B)",
                    runsOf(sizes), "no larger than the cheaper way",
                    yesNo(sent <= static_cast<double>(cost.cheaper()), sent)});
  }
  for (std::size_t i = 0; i + 1 < script.size(); ++i) {
    if (!script[i].firstPass || script[i].move != Move::MenuToPage || script[i].key != "c")
      continue;
    const std::vector<double> sizes = sentFor(i);
    const double sent = median(sizes);
    rows.push_back({"bytes, the 70 MHz page drawn from the menu", format("%.0f B", sent),
                    runsOf(sizes), "at most 1700 B", yesNo(sent <= 1700, sent)});
  }

  // Time keeping.
  const double quit = median(quits);
  // The bracket holds the signed distance from the length of the tune, and the test takes its
  // absolute value: an exit 6 ms too early misses just as one 6 ms too late does.
  rows.push_back({"Q to exit, silent sink",
                  format("%.2f ms", quit) + format(" (%+.2f)", quit - kClosingTuneMs),
                  runsOf(quits), format("%.2f ms, within 5 ms", kClosingTuneMs),
                  yesNo(std::abs(quit - kClosingTuneMs) <= 5, quit)});
  for (const auto& [who, runs] :
       {std::pair{"the silent sink", &drifts},
        std::pair{"a plain sleep_until loop (control, no program code)", &plainSleeps}}) {
    std::vector<double> end;
    std::vector<double> largest;
    std::vector<double> p999;
    std::vector<double> late;
    for (const Drift& drift : *runs) {
      end.push_back(drift.endMs);
      largest.push_back(drift.largestMs);
      p999.push_back(drift.p999Ms);
      late.push_back(drift.lateTicks);
    }
    // The two lists are told apart by address, which works because runs points at the very vectors
    // named above. The control gets an empty target and verdict, as it shows the machine's own
    // timer and not the program.
    const bool control = runs == &plainSleeps;
    // The tick count and 17164.42 ms are fixed text, so they have to change together with the
    // count passed to driftRun and plainSleepRun. The sign is dropped only after the median: runs
    // of -3, +1 and +2 ms give 1, not 2.
    rows.push_back(
        {std::string("10,000 ticks of ") + who + ": wall time less tickOffset(10000) (17164.42 ms)",
         format("%+.3f ms", median(end)), runsOf(end),
         control ? "" : format("within one tick (%.3f ms)", kTickMs),
         control ? "" : yesNo(std::abs(median(end)) <= kTickMs, median(end))});
    rows.push_back(
        {std::string("10,000 ticks of ") + who + ": largest offset of any tick from its schedule",
         format("%+.3f ms", median(largest)) +
             format(" (99.9 %% of ticks within %+.3f ms;", median(p999)) +
             format(" %.0f ticks over one tick late)", median(late)),
         runsOf(largest), control ? "" : format("within one tick (%.3f ms)", kTickMs),
         control ? "" : yesNo(std::abs(median(largest)) <= kTickMs, median(largest))});
  }

  // Start and memory.
  rows.push_back({"start: exec to the whole menu in the emulator",
                  format("%.2f ms", median(starts)), runsOf(starts), "under 20 ms",
                  yesNo(median(starts) < 20, median(starts))});
  rows.push_back({"peak memory (VmHWM) at the menu after every page",
                  format("%.2f MiB", median(peaks)), runsOf(peaks), "under 8 MiB",
                  yesNo(median(peaks) < 8, median(peaks))});

  // Micro benchmarks.
  const std::map<std::string, std::string> microNames = {
      {"playClosingTune", "micro: play of the closing tune (its 37 entries queued)"},
      {"tickCountingDown", "micro: one tick counting down"},
      {"tickThroughClosingTune", "micro: one tick, averaged over the closing tune"},
      {"printLine", "micro: printLine of a listing line that scrolls the window"},
      {"renderFullPage", "micro: terminal update of the menu then the 70 MHz page"},
      {"judgeSignalAtAPoll", "micro: the transmit guard's verdict at one poll (built-in plans)"},
  };
  // The micro figures that have a target: the guard at most 10 µs a poll,
  // the program's own work for a frame (the menu then a page) at most 50 µs.
  const std::map<std::string, double> microTargetsNs = {{"judgeSignalAtAPoll", 10'000},
                                                        {"renderFullPage", 50'000}};
  for (const Micro& m : micro) {
    // A benchmark whose name is not in microNames gets no row, so a new or renamed one needs an
    // entry there to appear.
    const auto name = microNames.find(m.name);
    if (name == microNames.end()) continue;
    double ns = toNanoseconds(m.realTime, m.unit);
    // Here the time per item is wanted, not per iteration: 50,000,000 items per second give 1e9 /
    // 50,000,000 = 20 ns. Without a rate the time per iteration stands.
    if (m.name == "tickThroughClosingTune" && !std::isnan(m.itemsPerSecond))
      ns = 1e9 / m.itemsPerSecond;
    std::string value = ns >= 1000 ? format("%.2f µs", ns / 1000) : format("%.1f ns", ns);
    if (!std::isnan(m.bytes)) value += format(" (%.0f bytes)", m.bytes);
    const auto target = microTargetsNs.find(m.name);
    if (target == microTargetsNs.end()) {
      rows.push_back({name->second, value, std::to_string(options.microRepetitions), "", ""});
      continue;
    }
    rows.push_back({name->second, value, std::to_string(options.microRepetitions),
                    format("at most %.0f µs", target->second / 1000),
                    yesNo(ns <= target->second, ns)});
  }

  return rows;
}

// Cells are written as they are, so the text of a row must hold no pipe or line break, which would
// upset the columns. An empty target or verdict becomes a dash.
void printTable(const std::vector<Row>& rows) {
  std::printf("| figure | median | runs | target | met |\n|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    std::printf("| %s | %s | %s | %s | %s |\n", row.figure.c_str(), row.median.c_str(),
                row.runs.c_str(), row.target.empty() ? "-" : row.target.c_str(),
                row.met.empty() ? "-" : row.met.c_str());
  }
}

}  // namespace tavrimon::perf
