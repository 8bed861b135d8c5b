// The radio's frequency in digits built from block characters, three screen
// rows high, as the menu's banner builds its letters: "14.074.000" to be
// read from across the room.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tavrimon {

inline constexpr int kBigDigitRows = 3;

// `text` (digits and dots) as three rows of UTF-8 text, a block character a
// cell; `wide` doubles every stroke's width. Any other character is a blank.
std::array<std::string, kBigDigitRows> bigDigits(std::string_view text, bool wide);

}  // namespace tavrimon
