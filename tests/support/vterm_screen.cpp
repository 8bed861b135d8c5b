/*
 * Passes a program's bytes to libvterm and turns its zero-based cells into the 1-based ones tests
 * use. Cells and the cursor's position are asked of libvterm when needed, while the cursor's
 * visibility is pushed in through a callback and kept in the object. mismatchOf() sets such cells
 * against the screen model's.
 */
#include "tests/support/vterm_screen.h"

#include <vterm.h>

#include "console/screen/cp437.h"
#include "console/terminal/terminal_style.h"

namespace tavrimon::testing {
namespace {

// The default is tested first because libvterm marks it with a flag beside the colour's type, so a
// default colour can also look indexed. -2 stands for a direct RGB colour, which has no palette
// index.
int indexOf(const VTermColor& colour, bool foreground) {
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour))
    return -1;
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return -2;
}

int onTermProp(VTermProp prop, VTermValue* value, void* user) {
  if (prop == VTERM_PROP_CURSORVISIBLE)
    static_cast<VtermScreen*>(user)->setCursorVisible(value->boolean != 0);
  return 1;
}

VTermPos cursorOf(VTerm* vt) {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
  return pos;
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns) : rows_(rows), columns_(columns) {
  vt_ = vterm_new(rows, columns);
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // libvterm keeps the pointer to this table and not a copy, so it must outlive every emulator.
  // Callbacks left null are not called.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = &onTermProp;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // This comes after the callbacks are set, so that what the reset reports about the cursor
  // reaches this object.
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() {
  vterm_free(vt_);
}

void VtermScreen::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(vt_, rows, columns);
}

// The parser keeps its state between calls, so an escape sequence may be split over two chunks.
void VtermScreen::feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

EmulatedCell VtermScreen::cell(int row, int column) const {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
  EmulatedCell cell;
  // A cell may hold a base character with combining marks; the list ends at a zero or when it is
  // full.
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

std::string VtermScreen::rowText(int row, int first, int last) const {
  // A negative `last` means the right edge at the present width, so it follows a resize.
  if (last < 0) last = columns_;
  std::string text;
  for (int column = first; column <= last; ++column) text += cell(row, column).text;
  return text;
}

int VtermScreen::cursorRow() const {
  return cursorOf(vt_).row + 1;
}
int VtermScreen::cursorColumn() const {
  return cursorOf(vt_).col + 1;
}

// Goes row by row from the left and stops at the first difference. The emulator must have at least
// `rows` rows and as many columns as the model. A result reads: row 3 column 7: shows "A" 7 on 0,
// model "B" 7 on 0 bold.
std::string mismatchOf(const VtermScreen& emulator, const TextScreen& screen, int colours,
                       int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const Cell& cell = screen.cell(row, column);
      const EmulatedCell shown = emulator.cell(row, column);
      std::string glyph;
      appendUtf8(glyph, kCp437ToUnicode[cell.code]);
      const TerminalStyle style = styleOf(cell.attribute, colours);
      // A blank shows its background alone: whatever foreground and boldness
      // it was erased or written in, nothing of them is seen.
      const bool blank = glyph == " " && !shown.reverse;
      // A reversed blank is painted in its foreground colour, so it does not count as blank here
      // and is compared in full.
      if (shown.text != glyph || shown.background != style.background ||
          (!blank && (shown.foreground != style.foreground || shown.bold != style.bold))) {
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
