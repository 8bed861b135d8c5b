// The lower bound of the bytes that change one screen into another.
//
// Over the cells that differ (glyph or colours), in reading order: each
// cell's UTF-8 bytes; one colour change wherever the colours differ from the
// cell written before, costing the shortest SGR: 5 bytes for foreground or
// background alone ("\x1b[3Xm", "\x1b[9Xm", "\x1b[4Xm") and 8 for both
// ("\x1b[3X;4Xm"), the first always both; and one cursor move per run of
// consecutive changed cells (a run may wrap into the next row, as the
// terminal's auto-margin does), costing the shortest cursor address
// "\x1b[R;CH" with a parameter of 1 left out ("\x1b[RH", "\x1b[;CH",
// "\x1b[H"). Erasing (ED, EL) and scrolling can beat cell writes, so a
// ratio below 1 is possible on pages that blank many cells or scroll.
#pragma once

#include <cstddef>

#include "console/screen/text_screen.h"

namespace tavrimon::perf {

struct Bound {
  std::size_t glyphs = 0;
  std::size_t colours = 0;
  std::size_t moves = 0;
  std::size_t extra = 0;  // what taking the terminal over needs, on the first screen
  std::size_t cells = 0;
  std::size_t runs = 0;
  std::size_t total() const { return glyphs + colours + moves + extra; }
};

Bound boundOf(const TextScreen& before, const TextScreen& after);

}  // namespace tavrimon::perf
