// Fuzzes the text screen model with sequences of operations, each with
// arguments in its valid range, checking the cursor and row 25 after each.
//
// Input: one byte per operation (its value mod 8 picks it), then its arguments:
//   0 clear | 1 setColour: 2 bytes | 2 locate: 2 bytes | 3 printText and
//   4 printLine: a length byte (mod 170) and that many bytes | 5 printSpaces:
//   2 bytes, any int16 | 6 printNumber: 4 bytes, any float | 7 hideKeyLine
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/screen/text_screen.h"

namespace {

using tavrimon::Cell;
using tavrimon::TextScreen;

constexpr int kLastRow = TextScreen::kRows;
constexpr std::size_t kMaxText = 170;  // past two rows, to wrap

void check(bool holds, const char* what, int op) {
  if (holds) return;
  std::fprintf(stderr, "text screen: %s (operation %d)\n", what, op);
  std::abort();
}

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ == size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::string_view text(std::size_t length) {
    length = std::min(length, size_ - at_);
    const std::string_view bytes(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return bytes;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

using Row = std::array<Cell, TextScreen::kColumns>;

Row lastRowOf(const TextScreen& screen) {
  Row row;
  for (int column = 1; column <= TextScreen::kColumns; ++column)
    row[static_cast<std::size_t>(column - 1)] = screen.cell(kLastRow, column);
  return row;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TextScreen screen;
  Input input(data, size);
  while (!input.empty()) {
    const int op = input.byte() % 8;
    const int rowBefore = screen.cursorRow();
    const int columnBefore = screen.cursorColumn();
    const Row lastBefore = lastRowOf(screen);
    switch (op) {
      case 0:
        screen.clear();
        break;
      case 1: {
        const int foreground = input.byte() % 32;
        screen.setColour(foreground, input.byte() % 16);
        break;
      }
      case 2: {
        const int row = input.byte() % TextScreen::kRows + 1;
        screen.locate(row, input.byte() % TextScreen::kColumns + 1);
        break;
      }
      case 3:
        screen.printText(input.text(input.byte() % kMaxText));
        break;
      case 4:
        screen.printLine(input.text(input.byte() % kMaxText));
        break;
      case 5: {
        const auto high = static_cast<unsigned>(input.byte()) << 8;
        screen.printSpaces(
            static_cast<std::int16_t>(static_cast<std::uint16_t>(high | input.byte())));
        break;
      }
      case 6: {
        std::array<std::uint8_t, sizeof(float)> bytes{};
        for (std::uint8_t& b : bytes) b = input.byte();
        float value = 0;
        std::memcpy(&value, bytes.data(), sizeof value);
        screen.printNumber(value);
        break;
      }
      default:
        screen.hideKeyLine();
        break;
    }

    // The cursor stays on the screen, with column 81 for a pending wrap.
    check(screen.cursorRow() >= 1 && screen.cursorRow() <= kLastRow, "cursor row off the screen",
          op);
    check(screen.cursorColumn() >= 1 && screen.cursorColumn() <= TextScreen::kPendingWrapColumn,
          "cursor column off the screen", op);

    // Row 25 lies outside the text window: printing never scrolls into it or
    // moves the cursor onto it. Only locate puts the cursor there, and then
    // printing writes row 25 from the cursor rightwards until the first line
    // end or wrap, which moves on to row 24. So after an operation:
    //  - clear has blanked it (and the cursor is at 1,1);
    //  - otherwise it changed only if the operation began with the cursor on
    //    row 25, and only in the columns from the cursor's to the right;
    //  - the cursor is on row 25 only after a locate there, or if it already was.
    const Row lastAfter = lastRowOf(screen);
    if (op == 0) {
      const Cell blank{' ', tavrimon::attributeOf(screen.colours())};
      for (const Cell& cell : lastAfter)
        check(cell == blank, "clear did not blank row 25 in the colours set", op);
      check(screen.cursorRow() == 1 && screen.cursorColumn() == 1,
            "clear left the cursor away from 1,1", op);
      continue;
    }
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const auto i = static_cast<std::size_t>(column - 1);
      if (lastAfter[i] == lastBefore[i]) continue;
      check(rowBefore == kLastRow, "row 25 written while the cursor was elsewhere", op);
      check(column >= columnBefore, "row 25 written left of the cursor", op);
    }
    if (op != 2 && screen.cursorRow() == kLastRow) {
      check(rowBefore == kLastRow, "the cursor moved onto row 25 without locate", op);
      check(screen.cursorColumn() >= columnBefore, "the cursor moved left on row 25", op);
    }
  }
  return 0;
}
