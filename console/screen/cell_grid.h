// A screen of any size, written cell by cell and by runs of text in UTF-8,
// each cell holding one character; pure. The
// cursor stands on the bottom row's first cell, where the terminal is handed
// back.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "console/screen/cell_screen.h"

namespace tavrimon {

class CellGrid final : public CellScreen {
 public:
  // `rows` x `columns` cells of `blank`.
  CellGrid(int rows, int columns, Cell blank);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }

  // Writes UTF-8 `text` from `row`, `column` on, a character a cell; what
  // falls outside the grid, or past `lastColumn` when one is given, is
  // dropped. A combining mark, an invisible format character or a control
  // takes no cell; a character drawn two cells wide, or a byte that starts no
  // character, is one '?'.
  void write(int row, int column, std::string_view text, Attribute attribute, int lastColumn = 0);
  // Sets `count` cells from `row`, `column` on to `cell`, within the grid.
  void fill(int row, int column, int count, Cell cell);
  // Takes `other`'s size and cells; counts a revision only when something differs.
  void update(const CellGrid& other);

  CellFrame frame() const override;
  std::uint64_t revision() const override { return revision_; }
  int takeScrolls() override { return 0; }
  int cursorRow() const override { return rows_; }
  int cursorColumn() const override { return 1; }

 private:
  std::size_t index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column - 1);
  }

  int rows_;
  int columns_;
  Attribute blank_;
  std::vector<Cell> cells_;
  std::uint64_t revision_ = 0;
};

}  // namespace tavrimon
