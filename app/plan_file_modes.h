// The command-line modes for plan files: --check (each file's errors,
// warnings and notes, as its result, on standard output) and --export (a
// plan written in another format on standard output, what the format cannot
// hold on standard error).
#pragma once

#include <cstdio>

#include "app/answers/output_charset.h"
#include "app/command_line.h"
#include "app/exit_status.h"

namespace tavrimon {

// Runs --check or --export on `out` and `err`; returns the exit status:
// for --check 0 with no error or warning (notes alone leave it 0), 1 with
// warnings only, 2 with errors.
int runPlanFileMode(const CommandLine& line, std::FILE* out, std::FILE* err, OutputCharset charset);

// The same on standard output and error, in the charset of the user's locale.
int runPlanFileMode(const CommandLine& line);

}  // namespace tavrimon
