#include "app/answers/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace tavrimon {

namespace {

void appendByteEscape(std::string& out, unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

void appendCodePointEscape(std::string& out, std::uint32_t codePoint) {
  char escape[12];
  std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(codePoint));
  out += escape;
}

// The length of the well-formed UTF-8 sequence at the start of `text` and its
// code point, or 0 when it is not one (overlong, a surrogate, past U+10FFFF,
// cut short).
std::size_t utf8Sequence(std::string_view text, std::uint32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, least = 0x80, codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, least = 0x800, codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, least = 0x10000, codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0u) != 0x80u) return 0;
    codePoint = (codePoint << 6) | (next & 0x3Fu);
  }
  if (codePoint < least || codePoint > 0x10FFFF) return 0;
  if (codePoint >= 0xD800 && codePoint <= 0xDFFF) return 0;
  return length;
}

// Characters that print nothing of their own but change how the rest shows:
// C1 controls, bidirectional marks, embeddings, overrides and isolates, zero
// width characters, line and paragraph separators, and the byte order mark.
bool isHiddenFormat(std::uint32_t codePoint) {
  return (codePoint >= 0x80 && codePoint <= 0x9F) || codePoint == 0xAD ||
         (codePoint >= 0x200B && codePoint <= 0x200F) ||
         (codePoint >= 0x2028 && codePoint <= 0x202E) ||
         (codePoint >= 0x2060 && codePoint <= 0x2069) || codePoint == 0xFEFF;
}

}  // namespace

std::string printableText(std::string_view text, OutputCharset charset) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const auto byte = static_cast<unsigned char>(text[0]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += text[0];
      text.remove_prefix(1);
      continue;
    }
    std::uint32_t codePoint = 0;
    const std::size_t length = byte >= 0x80 ? utf8Sequence(text, codePoint) : 0;
    if (length == 0 || charset == OutputCharset::Ascii) {
      appendByteEscape(out, byte);
      text.remove_prefix(1);
      continue;
    }
    if (isHiddenFormat(codePoint)) {
      appendCodePointEscape(out, codePoint);
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string printableText(std::string_view text) {
  return printableText(text, localeCharset());
}

}  // namespace tavrimon
