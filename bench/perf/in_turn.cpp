/*
 * Keeps the program and less open on two pseudo-terminals and, before each key of the script,
 * times one space in less, then the key itself. kindOf sorts the press into a frame kind, whose
 * number picks the two lists in InTurn that receive the times. Times are appended, so several
 * walks can add to the same InTurn.
 */
#include "bench/perf/in_turn.h"

#include <cstdio>

#include "bench/perf/figures.h"
#include "bench/perf/pty_response.h"

namespace tavrimon::perf {

namespace {

// The band matters for page turns alone: one in 432 MHz is a ScrolledPage and one in HF a
// PageToPage, while opening 432 MHz is still MenuToPage.
FrameKind kindOf(const Press& press) {
  switch (press.move) {
    case Move::MenuToPage:
      return FrameKind::MenuToPage;
    case Move::PageToMenu:
      return FrameKind::PageToMenu;
    case Move::Quit:
      return FrameKind::Farewell;
    case Move::PageTurn:
      break;
  }
  // The long listings, which the terminal's own scrolling moves.
  return press.band == "144 MHz" || press.band == "432 MHz" ? FrameKind::ScrolledPage
                                                            : FrameKind::PageToPage;
}

// A page turn of less, to its last byte; none when it drew nothing.
std::optional<double> lessTurn(PtyProgram& pager) {
  const Clock::time_point typed = pager.type(" ");
  const Response response = awaitResponse(pager, nullptr, 2s);
  if (!response.lastByte) return std::nullopt;
  return millis(*response.lastByte - typed);
}

}  // namespace

void inTurnRun(const std::vector<Press>& script, const std::vector<TextScreen>& screens,
               const std::string& less, const std::string& file, InTurn& into) {
  PtyOptions lessOptions = stampedOptions(less, {file});
  lessOptions.environment = {{"LESSHISTFILE", "-"}};
  PtyProgram pager(std::move(lessOptions));
  // Reads the first page of less here, so that its bytes are not taken for the first timed turn.
  awaitResponse(pager, nullptr);
  PtyProgram program(programOptions());
  const Response first = awaitResponse(program, shows(screens[0]));
  if (!first.complete) {
    std::fprintf(stderr, "in turn with less: the first menu did not come\n");
    return;
  }
  program.settleUntil(*first.complete + kToneWait);
  pager.settleUntil(Clock::now() + 100ms);
  // screens[i] stands before press i, so press i is checked against screens[i + 1].
  for (std::size_t i = 0; i < script.size(); ++i) {
    const FrameKind kind = kindOf(script[i]);
    const std::optional<double> lessMs = lessTurn(pager);
    const Clock::time_point typed = program.type(script[i].key);
    // The farewell screen has no model screen: its last byte before the
    // quiet, while its tune plays on.
    const Response response = kind == FrameKind::Farewell
                                  ? awaitResponse(program, nullptr)
                                  : awaitResponse(program, shows(screens[i + 1]));
    // Without the expected screen the later keys would be out of step, so the walk ends here;
    // pairs already added stay in `into`.
    if (!response.lastByte || (kind != FrameKind::Farewell && !response.complete)) {
      std::fprintf(stderr, "in turn with less: %s did not come\n", script[i].label.c_str());
      return;
    }
    // When less drew nothing the program's time is dropped too, which keeps the two lists equal in
    // length and paired by index.
    if (lessMs) {
      const auto k = static_cast<std::size_t>(kind);
      into.program[k].push_back(millis(*response.lastByte - typed));
      into.less[k].push_back(*lessMs);
    }
    // The menu plays its tone on return, and the next key has to wait for its end.
    if (kind == FrameKind::PageToMenu) program.settleUntil(*response.lastByte + kToneWait);
  }
  // The closing tune lasts nearly 3 s, so the wait for the exit is much longer than the one for
  // less.
  program.waitExit(10s);
  pager.type("q");
  pager.waitExit(2s);
}

}  // namespace tavrimon::perf
