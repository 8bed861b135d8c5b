#include "app/answers/output_charset.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// Whether every byte of `word` is printable ASCII: the lowest byte that is
// not sets its top bit in the word (0x80 and up), in the word less 0x20 a
// byte (below 0x20) or in the word plus 1 a byte (0x7F); the bytes below it
// pass, so nothing carries or borrows into it.
bool allPrintableAscii(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101'0101'0101'0101;
  constexpr std::uint64_t kTops = 0x8080'8080'8080'8080;
  return ((word | (word - 0x20 * kOnes) | (word + kOnes)) & kTops) == 0;
}

// Where the run of printable ASCII from `from` on ends: eight bytes at a
// time while they all are, then byte by byte.
std::size_t endOfPrintableAscii(std::string_view text, std::size_t from) {
  std::size_t end = from;
  for (std::uint64_t word = 0; end + sizeof word <= text.size(); end += sizeof word) {
    std::memcpy(&word, text.data() + end, sizeof word);
    if (!allPrintableAscii(word)) break;
  }
  while (end < text.size() && isPrintableAscii(text[end])) ++end;
  return end;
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
    const std::size_t plain = endOfPrintableAscii(utf8, i);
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
