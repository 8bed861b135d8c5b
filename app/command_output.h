// How the command-line modes write: results on standard output, checked to
// the final flush, and the program's own messages on standard error.
#pragma once

#include <cstdio>
#include <optional>
#include <string_view>

namespace tavrimon {

// Says "tavrimon: MESSAGE" on `err`, as one line.
void say(std::FILE* err, std::string_view message);

// Writes `text` to `out` and flushes it: nothing when it all went out, else
// the errno of the failure (0 where the library set none).
std::optional<int> writeFailure(std::FILE* out, std::string_view text);

// The message for a failed write with `error`: "write error: ...".
void sayWriteError(std::FILE* err, int error);

// Writes `text` to `out` and flushes it; on failure says why on `err`, as
// coreutils do, and returns false.
bool writeAll(std::FILE* out, std::FILE* err, std::string_view text);

}  // namespace tavrimon
