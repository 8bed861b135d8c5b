/*
 * Holds cells addressed from 1 for a viewer to draw. Text and fills change cells in place, while
 * update takes over another grid's whole content. The revision then moves on, unless the row was
 * outside the grid or update found no difference.
 */
#include "console/screen/cell_grid.h"

#include <algorithm>

#include "console/screen/cp437.h"
#include "console/screen/utf8.h"

namespace tavrimon {

CellGrid::CellGrid(int rows, int columns, Cell blank)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      blank_(blank.attribute),
      cells_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_), blank) {}

void CellGrid::write(int row, int column, std::string_view text, Attribute attribute,
                     int lastColumn) {
  if (row < 1 || row > rows_) return;
  const int last = lastColumn > 0 ? std::min(lastColumn, columns_) : columns_;
  while (!text.empty() && column <= last) {
    char32_t c = 0;
    const std::size_t length = decodeUtf8Character(text, c);
    // An invalid byte is skipped alone, so decoding picks up again at the next one.
    text.remove_prefix(length == 0 ? 1 : length);
    if (length != 0 && (c < 0x20 || c == 0x7F || isInvisibleFormat(c) || isCombiningMark(c)))
      continue;
    Cell cell{'?', attribute};
    if (length != 0 && !isWideCharacter(c)) {
      cell.code = cp437FromUnicode(c).value_or('?');
      if (c >= 0x80) cell.character = c;
    }
    // Columns left of 1 are counted but not stored: "abcd" from column -1 shows only "cd".
    if (column >= 1) cells_[index(row, column)] = cell;
    ++column;
  }
  ++revision_;
}

void CellGrid::fill(int row, int column, int count, Cell cell) {
  if (row < 1 || row > rows_) return;
  const int first = std::max(column, 1);
  // From column -2, a count of 5 covers cells 1 and 2.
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
  // The span views cells_ itself, so take a new frame after an update.
  return {cells_, rows_, columns_, 0, blank_};
}

}  // namespace tavrimon
