#include "bands/files/plan_bytes.h"

namespace tavrimon::plans {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the UTF-8 sequence at `text[i]`, or 0 when it is invalid.
std::size_t utf8Length(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(k) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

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
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    if (c == '\n' || (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) {
      i += c == '\n' ? 1 : 2;
      checked.text += '\n';
      ++line, column = 1, lineStart = i;
      continue;
    }
    if (i - lineStart >= kPlanLineByteLimit) {
      checked.error = error(line, 0,
                            "a line over " + std::to_string(kPlanLineByteLimit >> 10) +
                                " KiB; no plan file writes lines that long");
      return checked;
    }
    if (c == '\0') {
      checked.error = error(line, column, "a NUL byte; a plan file is text");
      return checked;
    }
    const std::size_t length = utf8Length(bytes, i);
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
