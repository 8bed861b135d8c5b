#include "app/answers/output_charset.h"

#include <array>
#include <cstddef>
#include <optional>
#include <utility>

#include "console/screen/cp437.h"
#include "console/screen/utf8.h"
#include "console/screen/utf8_locale.h"

namespace tavrimon {

namespace {

// A plain-ASCII stand-in for each code-page-437 glyph outside printable
// ASCII: codes 0x00 to 0x1F, 0x7F and 0x80 to 0xFF, in that order. Shades
// and blocks are dropped; box lines become "-", "=", "|" and "+".
constexpr std::array<std::string_view, 32> kLowGlyphs = {
    " ", "",  "", "",   "", "", "",  "*", "",  "o", "",   "",   "", "",    "",  "",
    ">", "<", "", "!!", "", "", "-", "",  "^", "v", "->", "<-", "", "<->", "^", "v",
};
constexpr std::string_view kDeleteGlyph = "";
constexpr std::array<std::string_view, 128> kHighGlyphs = {
    "C",   "u",   "e",   "a",    "a",   "a", "a",   "c",   // 0x80
    "e",   "e",   "e",   "i",    "i",   "i", "A",   "A",   //
    "E",   "ae",  "AE",  "o",    "o",   "o", "u",   "u",   // 0x90
    "y",   "O",   "U",   "c",    "L",   "Y", "Pts", "f",   //
    "a",   "i",   "o",   "u",    "n",   "N", "a",   "o",   // 0xA0
    "?",   "-",   "-",   "1/2",  "1/4", "!", "<<",  ">>",  //
    "",    "",    "",    "|",    "|",   "|", "|",   "+",   // 0xB0
    "+",   "|",   "|",   "+",    "+",   "+", "+",   "+",   //
    "+",   "+",   "+",   "|",    "-",   "+", "|",   "|",   // 0xC0
    "+",   "+",   "+",   "+",    "|",   "=", "+",   "+",   //
    "+",   "+",   "+",   "+",    "+",   "+", "+",   "+",   // 0xD0
    "+",   "+",   "+",   "",     "",    "",  "",    "",    //
    "a",   "ss",  "G",   "pi",   "S",   "s", "u",   "t",   // 0xE0
    "F",   "Th",  "Ohm", "d",    "inf", "f", "e",   "n",   //
    "=",   "+/-", ">=",  "<=",   "",    "",  "/",   "~",   // 0xF0
    "deg", ".",   ".",   "sqrt", "n",   "2", "",    " ",   //
};

bool isPrintableAscii(unsigned char code) {
  return code >= 0x20 && code < 0x7F;
}

std::string_view asciiGlyph(unsigned char code) {
  if (code < 0x20) return kLowGlyphs[code];
  if (code == 0x7F) return kDeleteGlyph;
  if (code >= 0x80) return kHighGlyphs[code - 0x80U];
  return {};
}

// Control characters, and the invisible ones that reorder or hide text.
bool isControl(char32_t c) {
  return c < 0x20 || c == 0x7F || isInvisibleFormat(c);
}

}  // namespace

OutputCharset localeCharset() {
  return localeIsUtf8() ? OutputCharset::Utf8 : OutputCharset::Ascii;
}

std::string fromCp437(std::string_view cp437, OutputCharset charset) {
  std::string out;
  appendFromCp437(out, cp437, charset);
  return out;
}

void appendFromCp437(std::string& out, std::string_view cp437, OutputCharset charset) {
  out.reserve(out.size() + cp437.size());
  // Runs of printable ASCII, most of the text, are copied as they are.
  std::size_t start = 0;
  for (std::size_t i = 0; i < cp437.size(); ++i) {
    const auto code = static_cast<unsigned char>(cp437[i]);
    if (isPrintableAscii(code)) continue;
    out.append(cp437.substr(start, i - start));
    if (charset == OutputCharset::Utf8) {
      appendUtf8(out, kCp437ToUnicode[code]);
    } else {
      out += asciiGlyph(code);
    }
    start = i + 1;
  }
  out.append(cp437.substr(start));
}

void appendFromUtf8(std::string& out, std::string_view utf8, OutputCharset charset) {
  out.reserve(out.size() + utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const std::size_t length = decodeUtf8Character(utf8.substr(i), c);
    if (length == 0 || isControl(c)) {
      out += '?';
      i += length == 0 ? 1 : length;
      continue;
    }
    if (charset == OutputCharset::Utf8 || c < 0x80) {
      out.append(utf8.substr(i, length));
    } else if (const std::optional<std::uint8_t> code = cp437FromUnicode(c)) {
      out += asciiGlyph(*code);
    } else {
      out += '?';
    }
    i += length;
  }
}

}  // namespace tavrimon
