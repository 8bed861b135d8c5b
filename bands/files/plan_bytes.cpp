#include "bands/files/plan_bytes.h"

#include <algorithm>

#include "console/screen/utf8.h"

namespace tavrimon::plans {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

PlanMessage error(std::size_t line, std::size_t column, std::string text) {
  return {PlanSeverity::Error, line, column, std::move(text)};
}

}  // namespace

PlanBytes checkPlanBytes(std::string_view bytes) {
  PlanBytes checked;
  if (bytes.size() > kPlanFileByteLimit) {
    checked.error = error(0, 0,
                          "the file is over " + std::to_string(kPlanFileByteLimit >> 20) +
                              " MiB; a plan file is smaller");
    return checked;
  }
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  checked.text.reserve(bytes.size());
  std::size_t line = 1;
  std::size_t column = 1;  // in characters
  for (std::size_t i = 0; i < bytes.size();) {
    // A run of printable ASCII (most of any plan file) checked and kept at once.
    std::size_t run = i;
    while (run < bytes.size() && static_cast<unsigned char>(bytes[run]) - 0x20u < 0x5Fu) ++run;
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
