#include "bands/files/plan_bytes.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "console/screen/utf8.h"

namespace tavrimon::plans {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

PlanMessage error(std::size_t line, std::size_t column, std::string text) {
  return {PlanSeverity::Error, line, column, std::move(text)};
}

// Whether all eight bytes at `at` are printable ASCII (0x20 to 0x7E), taken
// as one word: a byte below 0x20 borrows into its top bit, one of 0x7F or
// more has it set or carries into it. Either test is exact for the word as
// a whole.
bool printableAsciiWord(const char* at) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kTops = 0x8080808080808080ull;
  std::uint64_t word = 0;
  std::memcpy(&word, at, sizeof word);
  const std::uint64_t below = (word - kOnes * 0x20) & ~word & kTops;
  const std::uint64_t above = ((word + kOnes) | word) & kTops;
  return (below | above) == 0;
}

}  // namespace

std::size_t printableAsciiRun(std::string_view text) {
  std::size_t run = 0;
  while (run + 8 <= text.size() && printableAsciiWord(text.data() + run)) run += 8;
  while (run < text.size() && static_cast<unsigned char>(text[run]) - 0x20u < 0x5Fu) ++run;
  return run;
}

PlanBytes checkPlanBytes(std::string_view bytes, std::size_t byteLimit) {
  PlanBytes checked;
  if (bytes.size() > byteLimit) {
    checked.error = error(
        0, 0,
        "the file is over " + std::to_string(byteLimit >> 20) + " MiB; a plan file is smaller");
    return checked;
  }
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  checked.text.reserve(bytes.size());
  std::size_t line = 1;
  std::size_t column = 1;  // in characters
  for (std::size_t i = 0; i < bytes.size();) {
    // A run of printable ASCII (most of any plan file) checked and kept at once.
    const std::size_t run = i + printableAsciiRun(bytes.substr(i));
    if (run > i) {
      checked.text.append(bytes.substr(i, run - i));
      column += run - i, i = run;
      continue;
    }
    const char c = bytes[i];
    if (c == '\n' || c == '\r') {
      i += c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n' ? std::size_t{2}
                                                                     : std::size_t{1};
      checked.text += '\n';
      ++line, column = 1;
      continue;
    }
    if (c == '\0') {
      checked.error = error(line, column, "a NUL byte; a plan file is text");
      return checked;
    }
    char32_t character = 0;
    const std::size_t length = decodeUtf8Character(bytes.substr(i), character);
    if (length == 0) {
      checked.error = error(line, column, "invalid UTF-8; a plan file is UTF-8 text");
      return checked;
    }
    checked.text.append(bytes.substr(i, length));
    i += length, ++column;
  }
  return checked;
}

}  // namespace tavrimon::plans
