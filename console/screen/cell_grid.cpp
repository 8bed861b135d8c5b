#include "console/screen/cell_grid.h"

#include <algorithm>

namespace tavrimon {

CellGrid::CellGrid(int rows, int columns, Cell blank)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      blank_(blank.attribute),
      cells_(static_cast<std::size_t>(rows_ * columns_), blank) {}

void CellGrid::write(int row, int column, std::string_view text, Attribute attribute) {
  if (row < 1 || row > rows_) return;
  for (const char code : text) {
    if (column >= 1 && column <= columns_) {
      cells_[index(row, column)] = {static_cast<std::uint8_t>(code), attribute};
    }
    ++column;
  }
  ++revision_;
}

void CellGrid::fill(int row, int column, int count, Cell cell) {
  if (row < 1 || row > rows_) return;
  const int first = std::max(column, 1);
  const int last = std::min(column + count - 1, columns_);
  for (int c = first; c <= last; ++c) cells_[index(row, c)] = cell;
  ++revision_;
}

void CellGrid::update(const CellGrid& other) {
  if (rows_ == other.rows_ && columns_ == other.columns_ && blank_ == other.blank_ &&
      cells_ == other.cells_) {
    return;
  }
  rows_ = other.rows_;
  columns_ = other.columns_;
  blank_ = other.blank_;
  cells_ = other.cells_;
  ++revision_;
}

CellFrame CellGrid::frame() const {
  return {cells_, rows_, columns_, 0, blank_};
}

}  // namespace tavrimon
