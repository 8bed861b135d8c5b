// What the program's output is made of, and what the terminal output would
// send for the same screens rendered offline: the diff from the screen
// before, and a clear with a full draw from a fresh output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen/text_screen.h"

namespace tavrimon::perf {

struct Breakdown {
  std::size_t moveBytes = 0, moves = 0;      // CSI H / f
  std::size_t sgrBytes = 0, sgrs = 0;        // CSI m
  std::size_t eraseBytes = 0, erases = 0;    // CSI K / J
  std::size_t scrollBytes = 0, scrolls = 0;  // CSI r / S / T, ESC D / M
  std::size_t otherBytes = 0, others = 0;    // any other escape sequence
  std::size_t glyphBytes = 0, glyphs = 0, spaces = 0;
  std::size_t controls = 0, lineFeeds = 0;
  std::vector<std::string> scrollForms;  // the scrolling sequences, readable
};

Breakdown breakdownOf(std::string_view bytes);
// Whether the output scrolls the terminal, and how.
std::string scrollingOf(const Breakdown& b);

// The two ways to bring a terminal of xterm-256color, 80 x 25, to a screen.
struct RenderCost {
  std::size_t diff = 0;  // from the screen before, as shown after it
  std::size_t full = 0;  // a clear and a full draw, from a fresh output
  std::size_t cheaper() const { return diff < full ? diff : full; }
};

// The cost of each of `screens` in turn, as TerminalOutput renders them
// offline; each screen carries the scrolls of the text window since the one
// before. The first screen's diff is its draw from nothing.
std::vector<RenderCost> renderCosts(const std::vector<TextScreen>& screens);

}  // namespace tavrimon::perf
