/*
 * Starts programs with the bench's terminal size and environment and waits for their responses.
 * awaitResponse first lets collect read until the output goes quiet, then has parsePending look
 * for the moment `done` held. If the screen is not yet whole it reads on, until the limit passes
 * or the program closes.
 */
#include "bench/perf/pty_response.h"

#include <algorithm>
#include <cstdlib>

#include "tests/support/vterm_screen.h"

namespace tavrimon::perf {
namespace {

// Reads until no byte has come for the quiet period after at least one, or until `until`.
void collect(PtyProgram& program, Clock::time_point until) {
  bool got = false;
  Clock::time_point last{};
  while (!program.closed()) {
    // Before the first byte only `until` ends the wait; afterwards each read moves the end on, so
    // a last byte at 40 ms ends it at 140 ms.
    const Clock::time_point end = got ? std::min(until, last + kQuiet) : until;
    if (Clock::now() >= end) return;
    if (program.readOnce(end)) {
      got = true;
      last = program.chunks().back().at;
    }
  }
}

}  // namespace

const std::vector<std::string> kUnset = {"LINES", "COLUMNS",  "ESCDELAY",  "SSH_CONNECTION",
                                         "LESS",  "LESSOPEN", "LESSCLOSE", "LESSKEY"};

PtyOptions stampedOptions(std::string program, std::vector<std::string> arguments) {
  PtyOptions options;
  options.program = std::move(program);
  options.arguments = std::move(arguments);
  options.rows = kRows;
  options.columns = kColumns;
  options.unset = kUnset;
  options.stampOutput = true;
  return options;
}

PtyOptions programOptions() {
  const char* wrapper = std::getenv("TAVRIMON_PERF_BINARY");
  // A variable that is set but empty counts as not set.
  return stampedOptions(wrapper != nullptr && *wrapper != '\0' ? wrapper
                                                               : testing::programUnderTest());
}

Response awaitResponse(PtyProgram& program, const PtyProgram::Done& done, Clock::duration limit) {
  const Clock::time_point deadline = Clock::now() + limit;
  // Remembered so that a response with no new chunk leaves lastByte empty instead of reporting an
  // older one.
  const std::size_t firstChunk = program.chunks().size();
  Response response;
  while (!program.closed() && Clock::now() < deadline) {
    collect(program, deadline);
    const std::optional<Clock::time_point> complete = program.parsePending(done);
    if (!response.complete) response.complete = complete;
    // Without `done` one quiet spell is enough, as there is no screen to wait for.
    if (!done || response.complete) break;
  }
  program.parsePending();
  if (program.chunks().size() > firstChunk) response.lastByte = program.chunks().back().at;
  return response;
}

PtyProgram::Done shows(const TextScreen& expected) {
  // Keeps a reference, so `expected` must outlive the returned function.
  return [&expected](const testing::VtermScreen& screen) {
    return testing::mismatchOf(screen, expected, kColours).empty();
  };
}

}  // namespace tavrimon::perf
