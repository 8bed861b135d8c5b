// What a viewer draws: a screen of any size as one frame of cells. The
// 80 x 25 TextScreen is one; a CellGrid, sized to the terminal, is another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "console/screen/cell.h"

namespace tavrimon {

// The cells of a screen, row by row, with what a viewer needs to draw them
// cheaply: the rows that scroll together, and the attribute of the blanks
// that most of the screen is (a clear fills the terminal with it).
struct CellFrame {
  std::span<const Cell> cells;
  int rows = 0;
  int columns = 0;
  int windowRows = 0;  // rows 1 to windowRows scroll together; 0 when none do
  Attribute blank = 0x07;
  const Cell& cell(int row, int column) const {
    return cells[static_cast<std::size_t>((row - 1) * columns + (column - 1))];
  }
};

class CellScreen {
 public:
  virtual CellFrame frame() const = 0;
  // Counts every change to a cell, so that a viewer can tell when it is behind.
  virtual std::uint64_t revision() const = 0;
  // How often the window rows have scrolled since the last call.
  virtual int takeScrolls() = 0;
  // Where the cursor stands; the terminal is handed back with it there.
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;

 protected:
  ~CellScreen() = default;
};

}  // namespace tavrimon
