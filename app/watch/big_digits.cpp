/*
 * Builds large digits by looking up a glyph for each character and appending its three rows to
 * three growing lines. Glyphs are stored one code-page-437 byte a cell and turned into UTF-8 only
 * as they are written out.
 */
#include "app/watch/big_digits.h"

#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// Each glyph's three rows, three cells wide (a dot one), from half and full blocks.
struct BigGlyph {
  char character;
  std::array<std::string_view, kBigDigitRows> rows;
};

constexpr std::array<BigGlyph, 11> kGlyphs = {{
    {'0', {"█▀█"_cp437, "█ █"_cp437, "▀▀▀"_cp437}},
    {'1', {"▀█ "_cp437, " █ "_cp437, "▀▀▀"_cp437}},
    {'2', {"▀▀█"_cp437, "█▀▀"_cp437, "▀▀▀"_cp437}},
    {'3', {"▀▀█"_cp437, " ▀█"_cp437, "▀▀▀"_cp437}},
    {'4', {"█ █"_cp437, "▀▀█"_cp437, "  ▀"_cp437}},
    {'5', {"█▀▀"_cp437, "▀▀█"_cp437, "▀▀▀"_cp437}},
    {'6', {"█▀▀"_cp437, "█▀█"_cp437, "▀▀▀"_cp437}},
    {'7', {"▀▀█"_cp437, "  █"_cp437, "  ▀"_cp437}},
    {'8', {"█▀█"_cp437, "█▀█"_cp437, "▀▀▀"_cp437}},
    {'9', {"█▀█"_cp437, "▀▀█"_cp437, "▀▀▀"_cp437}},
    {'.', {" "_cp437, " "_cp437, "▀"_cp437}},
}};

// As wide as a digit, so an unknown character still takes a digit's place.
constexpr std::array<std::string_view, kBigDigitRows> kBlank = {"   ", "   ", "   "};

// The reference stays valid after the call, since both tables have static storage.
const std::array<std::string_view, kBigDigitRows>& glyphRows(char character) {
  for (const BigGlyph& glyph : kGlyphs) {
    if (glyph.character == character) return glyph.rows;
  }
  return kBlank;
}

}  // namespace

std::array<std::string, kBigDigitRows> bigDigits(std::string_view text, bool wide) {
  std::array<std::string, kBigDigitRows> rows;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto& glyph = glyphRows(text[i]);
    for (int row = 0; row < kBigDigitRows; ++row) {
      std::string& out = rows[static_cast<std::size_t>(row)];
      // The gap between glyphs is one cell even when wide: "14" takes 7 cells, or 13 with doubled
      // strokes.
      if (i > 0) out += ' ';
      for (const char cell : glyph[static_cast<std::size_t>(row)]) {
        // The block characters lie above 127, where a signed char would give a negative index
        // without the cast.
        const char32_t c = kCp437ToUnicode[static_cast<unsigned char>(cell)];
        appendUtf8(out, c);
        if (wide) appendUtf8(out, c);
      }
    }
  }
  return rows;
}

}  // namespace tavrimon
