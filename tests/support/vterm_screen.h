// A terminal emulator for tests (libvterm): bytes a program sends go in, and
// every cell's character, colours and the cursor can be read back.
#pragma once

#include <vterm.h>

#include <string>
#include <string_view>

#include "console/terminal/terminal_style.h"
#include "tests/support/screen_text.h"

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
  VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
    vt_ = vterm_new(rows, columns);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    static const VTermScreenCallbacks callbacks = [] {
      VTermScreenCallbacks c{};
      c.settermprop = &VtermScreen::onTermProp;
      return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);
  }
  ~VtermScreen() { vterm_free(vt_); }
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(std::string_view bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }

  // The cell at 1-based `row` and `column`.
  EmulatedCell cell(int row, int column) const {
    VTermScreenCell raw{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
    EmulatedCell cell;
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && raw.chars[i] != 0; ++i) {
      appendUtf8(cell.text, raw.chars[i]);
    }
    if (cell.text.empty()) cell.text = " ";
    cell.foreground = indexOf(raw.fg, true);
    cell.background = indexOf(raw.bg, false);
    cell.bold = raw.attrs.bold != 0;
    cell.reverse = raw.attrs.reverse != 0;
    return cell;
  }

  // Columns `first` to `last` of `row` as UTF-8 text.
  std::string rowText(int row, int first = 1, int last = -1) const {
    if (last < 0) last = columns_;
    std::string text;
    for (int column = first; column <= last; ++column) text += cell(row, column).text;
    return text;
  }

  int cursorRow() const { return cursor().row + 1; }
  int cursorColumn() const { return cursor().col + 1; }
  bool cursorVisible() const { return cursorVisible_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }

 private:
  VTermPos cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  static int indexOf(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
      return -1;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return -2;
  }
  static int onTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE)
      static_cast<VtermScreen*>(user)->cursorVisible_ = value->boolean != 0;
    return 1;
  }

  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int rows_;
  int columns_;
  bool cursorVisible_ = true;
};

// The first cell where `emulator` does not show `screen` (glyph, colours,
// bold) on a terminal of `colours` colours, described; empty when all match.
inline std::string mismatchOf(const VtermScreen& emulator, const TextScreen& screen, int colours,
                              int rows = TextScreen::kRows) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      const EmulatedCell shown = emulator.cell(row, column);
      std::string glyph;
      appendUtf8(glyph, kCp437ToUnicode[cell.code]);
      const TerminalStyle style = styleOf(cell.attribute, colours);
      if (shown.text != glyph || shown.foreground != style.foreground ||
          shown.background != style.background || shown.bold != style.bold) {
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": shows \"" +
               shown.text + "\" " + std::to_string(shown.foreground) + " on " +
               std::to_string(shown.background) + (shown.bold ? " bold" : "") + ", model \"" +
               glyph + "\" " + std::to_string(style.foreground) + " on " +
               std::to_string(style.background) + (style.bold ? " bold" : "");
      }
    }
  }
  return {};
}

}  // namespace tavrimon::testing
