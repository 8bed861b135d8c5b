// A cell of a text screen: a code-page-437 code and the attribute it is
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

struct Cell {
  std::uint8_t code = ' ';
  Attribute attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

}  // namespace tavrimon
