/*
 * Adds up the fewest bytes that cell-by-cell drawing needs to turn one screen into another. One
 * pass in reading order skips cells that look alike, and carries the last written style and
 * whether a run is open from cell to cell, so the visiting order decides the move and colour
 * totals.
 */
#include "bench/perf/byte_bound.h"

#include <optional>
#include <string>

#include "bench/perf/figures.h"
#include "console/screen/cp437.h"
#include "console/terminal/terminal_style.h"

namespace tavrimon::perf {
namespace {

std::size_t digits(int n) {
  return n >= 100 ? 3 : n >= 10 ? 2 : 1;
}

// For row 12, column 5 this gives 3 + 2 + 2 = 7 bytes; for row 1, column 1 just 3.
std::size_t moveCost(int row, int column) {
  return 3 + (row > 1 ? digits(row) : 0) + (column > 1 ? 1 + digits(column) : 0);
}

std::size_t colourCost(const std::optional<TerminalStyle>& from, const TerminalStyle& to) {
  const bool foreground = !from || from->foreground != to.foreground;
  const bool background = !from || from->background != to.background;
  return foreground && background ? 8 : (foreground || background ? 5 : 0);
}

}  // namespace

Bound boundOf(const TextScreen& before, const TextScreen& after) {
  Bound bound;
  std::optional<TerminalStyle> pen;
  bool inRun = false;
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const Cell& was = before.cell(row, column);
      const Cell& now = after.cell(row, column);
      const TerminalStyle style = tavrimon::styleOf(now.attribute, kColours);
      // Compared as shown, so different codes with the same character and style count as
      // unchanged.
      const bool same =
          tavrimon::kCp437ToUnicode[was.code] == tavrimon::kCp437ToUnicode[now.code] &&
          tavrimon::styleOf(was.attribute, kColours) == style;
      if (same) {
        // Ends the run but keeps the pen, since a cursor move leaves the colours set.
        inRun = false;
        continue;
      }
      if (!inRun) {
        bound.moves += moveCost(row, column);
        ++bound.runs;
        inRun = true;
      }
      bound.colours += colourCost(pen, style);
      pen = style;
      std::string glyph;
      tavrimon::appendUtf8(glyph, tavrimon::kCp437ToUnicode[now.code]);
      bound.glyphs += glyph.size();
      ++bound.cells;
    }
  }
  return bound;
}

}  // namespace tavrimon::perf
