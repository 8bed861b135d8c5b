// The box-drawing glyphs the plans' tables are drawn with, as the code-page-437
// bytes the screens store: the double frame of the scale diagrams and the
// single lines of their scales and of the 1240-1300 MHz table.
#pragma once

#include "console/screen/cp437.h"

namespace tavrimon::plans::box {

inline constexpr char kDoubleTopLeft = "╔"_cp437[0];
inline constexpr char kDoubleVertical = "║"_cp437[0];
inline constexpr char kDoubleRuleLeft = "╟"_cp437[0];
inline constexpr char kDoubleBottomLeft = "╚"_cp437[0];

inline constexpr char kTopLeft = "┌"_cp437[0];
inline constexpr char kTopRight = "┐"_cp437[0];
inline constexpr char kBottomLeft = "└"_cp437[0];
inline constexpr char kBottomRight = "┘"_cp437[0];
inline constexpr char kVertical = "│"_cp437[0];
inline constexpr char kHorizontal = "─"_cp437[0];
inline constexpr char kTeeRight = "├"_cp437[0];
inline constexpr char kTeeDown = "┬"_cp437[0];
inline constexpr char kTeeUp = "┴"_cp437[0];

// Whether `c` is one of code page 437's box-drawing glyphs (codes 0xB3 to 0xDA).
constexpr bool isBoxGlyph(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code >= 0xB3 && code <= 0xDA;
}

}  // namespace tavrimon::plans::box
