/*
 * Builds each message whole and writes it in one call, and flushes results at once, so that a full
 * disk or a closed pipe shows up here and not at exit.
 */
#include "app/command_output.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace tavrimon {

void say(std::FILE* err, std::string_view message) {
  std::string line = "tavrimon: ";
  line.append(message);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), err);
  std::fflush(err);
}

std::optional<int> writeFailure(std::FILE* out, std::string_view text) {
  // Cleared first, since an errno left by an earlier call would otherwise be reported as this
  // failure's reason.
  errno = 0;
  // fwrite may not be given a null pointer, which an empty view can hold.
  const bool written = text.empty() || std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const bool flushed = std::fflush(out) == 0;
  if (written && flushed && !std::ferror(out)) return std::nullopt;
  return errno;
}

void sayWriteError(std::FILE* err, int error) {
  say(err, std::string("write error: ") + (error != 0 ? std::strerror(error) : "unknown"));
}

bool writeAll(std::FILE* out, std::FILE* err, std::string_view text) {
  const std::optional<int> failure = writeFailure(out, text);
  if (failure) sayWriteError(err, *failure);
  return !failure;
}

}  // namespace tavrimon
