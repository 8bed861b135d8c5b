// The command-line modes that ask the plans: --at, --print and --list. Each
// parses, asks a pure function and prints; results go to standard output,
// messages to standard error. They never touch the terminal or the sound.
#pragma once

#include <cstdio>

#include "app/answers/output_charset.h"
#include "app/command_line.h"
#include "app/exit_status.h"

namespace tavrimon {

// Runs the mode `line` names on `out` and `err` in `charset` (`--at -`
// reading `in`); returns the exit status.
int runPlanMode(const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset charset,
                std::FILE* in = stdin);

// The same on standard output and error, in the charset of the user's locale.
int runPlanMode(const CommandLine& line);

}  // namespace tavrimon
