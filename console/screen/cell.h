// A cell of a text screen: the character it shows and the attribute it is
// drawn in, and the colour pairs attributes are made of.
#pragma once

#include <cstdint>

namespace tavrimon {

// A foreground (0 to 31) and background (0 to 15), kept exactly as set.
struct ColourPair {
  int foreground = 7;
  int background = 0;
  bool operator==(const ColourPair&) const = default;
};

// Bits 0 to 3 foreground, 4 to 6 background, 7 blink.
using Attribute = std::uint8_t;

// The attribute a colour pair writes: background mod 8, foreground mod 16, blink for 16 and above.
constexpr Attribute attributeOf(ColourPair colours) {
  return static_cast<Attribute>((colours.background % 8) * 16 + colours.foreground % 16 +
                                (colours.foreground >= 16 ? 128 : 0));
}

// The character is a code-page-437 code, as every band screen's is; a cell
// of the live view (a CellGrid) holds a character beyond ASCII in
// `character` too, `code` being its code-page-437 form or '?' where the code
// page has none.
struct Cell {
  std::uint8_t code = ' ';
  Attribute attribute = 0x07;
  char32_t character = 0;  // 0: the character is `code`'s
  bool operator==(const Cell&) const = default;
};

}  // namespace tavrimon
