#include "app/answers/output_charset.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "console/screen/ascii_fold.h"
#include "console/screen/utf8.h"
#include "console/screen/utf8_locale.h"

namespace tavrimon {

namespace {

// Control characters, and the invisible ones that reorder or hide text.
bool isControl(char32_t c) {
  return c < 0x20 || c == 0x7F || isInvisibleFormat(c);
}

bool isPrintableAscii(char c) {
  return c >= 0x20 && c < 0x7F;
}

}  // namespace

OutputCharset localeCharset() {
  return localeIsUtf8() ? OutputCharset::Utf8 : OutputCharset::Ascii;
}

void appendFromUtf8(std::string& out, std::string_view utf8, OutputCharset charset) {
  out.reserve(out.size() + utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // Printable ASCII, most of every text, comes out as it is in either
    // charset: taken a run at a time.
    std::size_t plain = i;
    while (plain < utf8.size() && isPrintableAscii(utf8[plain])) ++plain;
    if (plain > i) {
      out.append(utf8, i, plain - i);
      i = plain;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = decodeUtf8Character(utf8.substr(i), c);
    if (length == 0 || isControl(c)) {
      out += '?';
      i += length == 0 ? 1 : length;
      continue;
    }
    if (charset == OutputCharset::Utf8 || c < 0x80) {
      out.append(utf8.substr(i, length));
    } else if (const std::optional<std::string_view> ascii = nearestAscii(c)) {
      out += *ascii;
    } else {
      out += '?';
    }
    i += length;
  }
}

std::string fromUtf8(std::string_view utf8, OutputCharset charset) {
  std::string out;
  appendFromUtf8(out, utf8, charset);
  return out;
}

}  // namespace tavrimon
