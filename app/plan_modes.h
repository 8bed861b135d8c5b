// The command-line modes that ask the plans: --at, --print and --list. Each
// parses, asks a pure function and prints; results go to standard output,
// messages to standard error. They never touch the terminal or the sound.
#pragma once

#include <cstdio>

#include "app/answers/output_charset.h"
#include "app/command_line.h"

namespace tavrimon {

// Exit statuses of the modes.
inline constexpr int kAnsweredStatus = 0;
inline constexpr int kNotInAnyPlanStatus = 1;  // --at: a frequency is in no plan
inline constexpr int kPlanModeMisusedStatus = 2;
inline constexpr int kWriteFailedStatus = 74;  // the answer could not be written (EX_IOERR)

// Runs the mode `line` names on `out` and `err` in `charset`; returns the
// exit status.
int runPlanMode(const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset charset);

// The same on standard output and error, in the charset of the user's locale.
int runPlanMode(const CommandLine& line);

}  // namespace tavrimon
