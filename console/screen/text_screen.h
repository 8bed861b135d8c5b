// The text screen model: 25 rows of 80 cells, the current colours and the
// cursor with its pending-wrap column 81. Rows 1 to 24 form the text window
// that printing scrolls; row 25 is written only by clear. Pure: no terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/screen/cell_screen.h"

namespace tavrimon {

class TextScreen final : public CellScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kWindowRows = 24;
  static constexpr int kPendingWrapColumn = kColumns + 1;

  void clear();
  void setColour(int foreground, int background);
  void locate(int row, int column);
  void printText(std::string_view text);
  void printLine(std::string_view text);
  void printSpaces(std::int16_t count);
  void printNumber(float value);
  void hideKeyLine();

  const Cell& cell(int row, int column) const { return cells_[index(row, column)]; }
  int cursorRow() const override { return row_; }
  int cursorColumn() const override { return column_; }
  ColourPair colours() const { return colours_; }

  // Counts every change to a cell, so that a viewer can tell when it is behind.
  std::uint64_t revision() const override { return revision_; }
  // How often the text window has scrolled since the last call, for a viewer
  // that can scroll its own copy instead of redrawing it; a clear resets it.
  int takeScrolls() override;
  // The whole screen, the text window and row 25's colours as a viewer draws them.
  CellFrame frame() const override;

 private:
  static constexpr std::size_t index(int row, int column) {
    return static_cast<std::size_t>((row - 1) * kColumns + (column - 1));
  }
  void endLine();
  void writeCharacter(std::uint8_t code);
  void blankRow(int row);

  std::array<Cell, kRows * kColumns> cells_{};
  ColourPair colours_{};
  int row_ = 1;
  int column_ = 1;
  std::uint64_t revision_ = 0;
  int scrolls_ = 0;
};

}  // namespace tavrimon
