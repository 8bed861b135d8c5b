#include "console/screen/text_screen.h"

#include <algorithm>

#include "console/screen/illegal_function_call.h"
#include "console/screen/list_number.h"

namespace tavrimon {

void TextScreen::clear() {
  for (int row = 1; row <= kRows; ++row) blankRow(row);
  row_ = 1;
  column_ = 1;
  scrolls_ = 0;
}

void TextScreen::setColour(int foreground, int background) {
  if (foreground < 0 || foreground > 31 || background < 0 || background > 15) {
    throw IllegalFunctionCall();
  }
  colours_ = {foreground, background};
}

void TextScreen::locate(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) throw IllegalFunctionCall();
  row_ = row;
  column_ = column;
}

void TextScreen::printText(std::string_view text) {
  if (text.empty()) return;
  const auto room = static_cast<std::size_t>(kColumns - (column_ - 1));
  if (text.size() > room && column_ != 1) endLine();
  // A row's part at a time, up to the pending-wrap column.
  const Attribute attribute = attributeOf(colours_);
  revision_ += text.size();
  while (!text.empty()) {
    if (column_ == kPendingWrapColumn) endLine();
    const std::size_t part =
        std::min(text.size(), static_cast<std::size_t>(kPendingWrapColumn - column_));
    Cell* cell = &cells_[index(row_, column_)];
    for (std::size_t i = 0; i < part; ++i) cell[i] = {static_cast<std::uint8_t>(text[i]), attribute};
    column_ += static_cast<int>(part);
    text.remove_prefix(part);
  }
}

void TextScreen::printLine(std::string_view text) {
  printText(text);
  endLine();
}

void TextScreen::printSpaces(std::int16_t count) {
  const int blanks = count < 0 ? 0 : count % kColumns;
  for (int i = 0; i < blanks; ++i) writeCharacter(' ');
}

void TextScreen::printNumber(float value) {
  printText(formatListNumber(value));
}

// The key line is off from the start and never turned on, so there is nothing to do.
void TextScreen::hideKeyLine() {}

CellFrame TextScreen::frame() const {
  return {cells_, kRows, kColumns, kWindowRows, cell(kRows, 1).attribute};
}

int TextScreen::takeScrolls() {
  const int scrolls = scrolls_;
  scrolls_ = 0;
  return scrolls;
}

// Moves to column 1 of the next row, scrolling the text window at its bottom.
void TextScreen::endLine() {
  column_ = 1;
  if (row_ == kRows) row_ = kWindowRows;
  if (row_ < kWindowRows) {
    ++row_;
    return;
  }
  // Rows 2 to 24 are contiguous: one move takes them up a row.
  const auto first = cells_.begin() + static_cast<std::ptrdiff_t>(index(2, 1));
  const auto end = cells_.begin() + static_cast<std::ptrdiff_t>(index(kWindowRows + 1, 1));
  std::copy(first, end, cells_.begin());
  blankRow(kWindowRows);
  ++scrolls_;
}

void TextScreen::writeCharacter(std::uint8_t code) {
  if (column_ == kPendingWrapColumn) endLine();
  cells_[index(row_, column_)] = {code, attributeOf(colours_)};
  ++column_;
  ++revision_;
}

void TextScreen::blankRow(int row) {
  const Cell blank{' ', attributeOf(colours_)};
  for (int column = 1; column <= kColumns; ++column) cells_[index(row, column)] = blank;
  ++revision_;
}

}  // namespace tavrimon
