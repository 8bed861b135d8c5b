// A terminal emulator for tests (libvterm): bytes a program sends go in, and
// every cell's character, colours and the cursor can be read back.
#pragma once

#include <string>
#include <string_view>

#include "console/screen/text_screen.h"
#include "console/terminal/terminal_style.h"
#include "tests/support/screen_text.h"

struct VTerm;
struct VTermScreen;

namespace tavrimon::testing {

struct EmulatedCell {
  std::string text;     // UTF-8; a blank for an empty cell
  int foreground = -1;  // palette index, -1 for the terminal's default
  int background = -1;
  bool bold = false;
  bool reverse = false;
};

class VtermScreen {
 public:
  VtermScreen(int rows, int columns);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(std::string_view bytes);
  // The emulated terminal's new size, as when its window is resized.
  void resize(int rows, int columns);

  // The cell at 1-based `row` and `column`.
  EmulatedCell cell(int row, int column) const;
  // Columns `first` to `last` of `row` as UTF-8 text.
  std::string rowText(int row, int first = 1, int last = -1) const;

  int cursorRow() const;
  int cursorColumn() const;
  bool cursorVisible() const { return cursorVisible_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

  // libvterm's report of a terminal property (here: whether the cursor shows).
  void setCursorVisible(bool visible) { cursorVisible_ = visible; }

 private:
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
};

// The first cell where `emulator` does not show `screen` (glyph, colours,
// bold; of a blank, its background only) on a terminal of `colours` colours,
// described; empty when all match.
std::string mismatchOf(const VtermScreen& emulator, const TextScreen& screen, int colours,
                       int rows = TextScreen::kRows);

}  // namespace tavrimon::testing
