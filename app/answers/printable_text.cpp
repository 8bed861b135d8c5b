/*
 * Copies text piece by piece, replacing what a message must not show raw with visible escapes.
 */
#include "app/answers/printable_text.h"

#include <cstdio>

#include "console/screen/utf8.h"

namespace tavrimon {

namespace {

void appendByteEscape(std::string& out, unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

void appendCodePointEscape(std::string& out, char32_t codePoint) {
  char escape[12];
  std::snprintf(escape, sizeof escape, "\\u{%04X}", static_cast<unsigned>(codePoint));
  out += escape;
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
    char32_t codePoint = 0;
    const std::size_t length = byte >= 0x80 ? decodeUtf8Character(text, codePoint) : 0;
    // Only one byte is consumed here, so decoding resumes at the next one and a broken sequence
    // doesn't swallow the text after it. In ASCII a two-byte character becomes two escapes, "é"
    // giving "\xC3\xA9".
    if (length == 0 || charset == OutputCharset::Ascii) {
      appendByteEscape(out, byte);
      text.remove_prefix(1);
      continue;
    }
    if (isInvisibleFormat(codePoint)) {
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
