// The bench's use of the pseudo-terminal harness: the program started as a
// user starts it, and a response read to its end.
//
// How the end of a response is found: every read from the pseudo-terminal is
// stamped when read returns, and no byte is parsed while output is coming. A
// response's output is taken as ended once no byte has come for 100 ms; its
// chunks are then fed one by one to the terminal emulator, and the response
// time is the stamp of the chunk after which the emulator shows the model's
// screen in every cell (glyph and colours). The quiet period is thus never
// part of a time. For less, whose screens the model does not know, the time
// is the stamp of the last chunk before the quiet period. The reader sleeps in
// poll as a terminal emulator does: polling without sleeping was tried and
// made times worse, up to 7 ms, as the kernel worker that moves
// pseudo-terminal data then waited behind the spinning reader on its CPU.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bench/perf/figures.h"
#include "console/screen/text_screen.h"
#include "tests/support/pty_program.h"

namespace tavrimon::perf {

using testing::PtyOptions;
using testing::PtyProgram;

struct Response {
  std::optional<Clock::time_point> complete;  // the chunk after which the screen was whole
  std::optional<Clock::time_point> lastByte;  // the last chunk before the quiet period
};

// Variables of the bench's own environment that would change what the
// program or less draws.
extern const std::vector<std::string> kUnset;

// Options for a stamped run on 80 x 25 of `program` with `arguments`.
PtyOptions stampedOptions(std::string program, std::vector<std::string> arguments = {});
// The program as a user starts it, on xterm-256color, silent: the built one,
// or for diagnosis a wrapper that runs it (under strace, say) named by
// TAVRIMON_PERF_BINARY.
PtyOptions programOptions();

// Reads until output has ended, then finds when `done` first held; without
// `done`, only the last byte's time is taken.
Response awaitResponse(PtyProgram& program, const PtyProgram::Done& done,
                       Clock::duration limit = kLimit);

// Whether the emulator shows `expected` in every cell.
PtyProgram::Done shows(const TextScreen& expected);

}  // namespace tavrimon::perf
