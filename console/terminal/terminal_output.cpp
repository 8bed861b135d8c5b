#include "console/terminal/terminal_output.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <utility>

#include "console/terminal/terminfo.h"

namespace tavrimon {

namespace {

using Capability = ParameterisedCapability;

// A run of changed cells to the end of a row is erased rather than written
// when it is at least this long.
constexpr int kMinimumErase = 4;

// A look's parts: a style in its low bits, then the code and the character;
// a plain blank's look is the flag with its background alone.
constexpr int kCodeShift = 18;
constexpr int kCharacterShift = 26;
constexpr std::uint64_t kBlankLook = std::uint64_t{1} << 62;

// Appends a glyph's bytes; the few of most go byte by byte, which is
// cheaper than the copy a string's append makes.
void appendGlyph(std::string& out, std::string_view bytes) {
  if (bytes.size() > 4) {
    out += bytes;
    return;
  }
  for (const char byte : bytes) out.push_back(byte);
}

std::uint64_t lookOfStyle(const TerminalStyle& style) {
  return static_cast<std::uint64_t>((style.foreground + 1) & 0xFF) |
         static_cast<std::uint64_t>((style.background + 1) & 0xFF) << 8 |
         static_cast<std::uint64_t>(style.bold) << 16 |
         static_cast<std::uint64_t>(style.reverse) << 17;
}

}  // namespace

TerminalOutput::TerminalOutput(TerminalCapabilities caps, GlyphSet glyphs)
    : caps_(std::move(caps)), glyphs_(std::move(glyphs)) {
  for (std::size_t attribute = 0; attribute < styles_.size(); ++attribute) {
    TerminalStyle style =
        styleOf(static_cast<Attribute>(attribute), caps_.colours, caps_.ansiColourOrder);
    styles_[attribute] = style;
    styleLooks_[attribute] = lookOfStyle(style);
    blankLooks_[attribute] =
        style.reverse ? kUnknownLook
                      : kBlankLook | static_cast<std::uint64_t>((style.background + 1) & 0xFF);
    if (style.foreground >= 0) {
      std::swap(style.foreground, style.background);
      if (style.bold && caps_.colours < 16) style.bold = false;  // no bright backgrounds there
    } else {
      style.reverse = !style.reverse;
    }
    swappedStyles_[attribute] = style;
    swappedStyleLooks_[attribute] = lookOfStyle(style);
  }
  for (std::size_t code = 0; code < codeForms_.size(); ++code) {
    const Glyph& glyph = glyphs_[static_cast<std::uint8_t>(code)];
    CodeForm& form = codeForms_[code];
    form = {glyph.bytes == " " && !glyph.lineDrawing && !glyph.reverse, glyph.reverse,
            glyph.lineDrawing};
    if (glyph.bytes.size() <= form.bytes.size()) {
      form.size = static_cast<std::uint8_t>(glyph.bytes.size());
      std::copy(glyph.bytes.begin(), glyph.bytes.end(), form.bytes.begin());
    }
  }
  resize(rows_, columns_);
  std::string clear;
  terminfo::append(clear, caps_.resetAttributes);
  terminfo::append(clear, caps_.clearScreen);
  clearBytes_ = clear.size();
  terminfo::append(lineDrawingOffBytes_, caps_.lineDrawingOff);
}

// Appends a terminfo string, its parameters filled in, to `out`.
void TerminalOutput::emit(std::string& out, const std::string& capability) {
  terminfo::append(out, capability);
}
void TerminalOutput::emit(std::string& out, ParameterisedCapability capability, int first,
                          int second) {
  out += expansion(capability, first, second);
}

// A capability of caps_ with its parameters filled in, expanded once.
const std::string& TerminalOutput::expansion(ParameterisedCapability capability, int first,
                                             int second) {
  std::string* kept = nullptr;
  if (capability == Capability::CursorAddress && first >= 0 && first < rows_ && second >= 0 &&
      second < columns_) {
    kept = &cursorAddresses_[static_cast<std::size_t>(first * columns_ + second)];
  } else if (capability == Capability::CursorForward && first >= 0 && first <= columns_) {
    kept = &cursorForwards_[static_cast<std::size_t>(first)];
  }
  if (kept != nullptr) {
    if (kept->empty()) terminfo::append(*kept, caps_[capability], first, second);
    return *kept;
  }
  auto [entry, isNew] = expansions_.try_emplace({capability, first, second});
  if (isNew) terminfo::append(entry->second, caps_[capability], first, second);
  return entry->second;
}

std::size_t TerminalOutput::ExpansionKeyHash::operator()(const ExpansionKey& key) const {
  const auto bits = static_cast<std::uint64_t>(key.capability) << 48 ^
                    static_cast<std::uint64_t>(static_cast<std::uint32_t>(key.first)) << 24 ^
                    static_cast<std::uint32_t>(key.second);
  return std::hash<std::uint64_t>{}(bits);
}

void TerminalOutput::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  for (Redraw& redraw : redraws_) redraw.cells.clear();
  cursorAddresses_.assign(
      static_cast<std::size_t>(std::max(rows, 0)) * static_cast<std::size_t>(std::max(columns, 0)),
      std::string());
  cursorForwards_.assign(static_cast<std::size_t>(std::max(columns, 0)) + 1, std::string());
  invalidate();
}

void TerminalOutput::invalidate() {
  belief_.shownValid = false;
  noticeShown_ = false;
  belief_.styleKnown = false;
  belief_.cursorRow = 0;
}

// Hides the cursor; where boxes come from the line-drawing set, first makes
// that set reachable (screen, tmux and the Linux console switch to it with SO,
// which selects it only once enacs has designated it).
void TerminalOutput::begin(std::string& out) {
  if (glyphs_.usesLineDrawing()) emit(out, caps_.lineDrawingEnable);
  emit(out, caps_.hideCursor);
}

void TerminalOutput::render(CellScreen& screen, std::string& out) {
  const int scrolls = screen.takeScrolls();
  if (tooSmall()) {
    showSizeNotice(out);
    return;
  }
  const CellFrame frame = screen.frame();
  fitTo(frame);
  const bool lineDrawing = belief_.lineDrawing;
  // The frame's looks: those kept with its redraw, or else worked out.
  Redraw* redraw = keptRedraw(frame);
  if (redraw != nullptr) {
    frameLooks_ = redraw->looks.data();
  } else {
    takeLooks(frame);
    frameLooks_ = looks_.data();
  }
  if (!belief_.shownValid) {
    sendRedraw(redraw != nullptr ? *redraw : workOutRedraw(frame), lineDrawing, out);
    return;
  }
  // The changed cells, and a clear with the whole screen drawn again, both
  // worked out from what the terminal shows now: the shorter goes out. The
  // changes are worked out only until they are longer than a redraw kept for
  // these cells, and a redraw only where it could be the shorter.
  changes_.clear();
  if (scrolls > 0) scrollWindow(frame, scrolls, changes_);
  drawRows(frame, changes_,
           redraw != nullptr ? redrawSize(*redraw, lineDrawing) : static_cast<std::size_t>(-1));
  if (changes_.empty()) return;
  if (redraw == nullptr && changes_.size() > redrawAtLeast(frame)) redraw = &workOutRedraw(frame);
  if (redraw != nullptr && redrawSize(*redraw, lineDrawing) < changes_.size()) {
    sendRedraw(*redraw, lineDrawing, out);
    return;
  }
  out += changes_;
}

// The redraw kept for the frame's cells, if there is one.
TerminalOutput::Redraw* TerminalOutput::keptRedraw(const CellFrame& frame) {
  for (Redraw& redraw : redraws_) {
    if (redraw.rows == frame.rows && redraw.columns == frame.columns &&
        redraw.blank == frame.blank && redraw.cells.size() == frame.cells.size() &&
        !redraw.cells.empty() && std::equal(redraw.cells.begin(), redraw.cells.end(), frame.cells.begin())) {
      redraw.used = ++redrawsUsed_;
      return &redraw;
    }
  }
  return nullptr;
}

// Works out a clear with the frame drawn again, in place of the redraw used longest ago.
TerminalOutput::Redraw& TerminalOutput::workOutRedraw(const CellFrame& frame) {
  Redraw& redraw = *std::min_element(
      redraws_.begin(), redraws_.end(),
      [](const Redraw& a, const Redraw& b) { return a.used < b.used; });
  redraw.cells.assign(frame.cells.begin(), frame.cells.end());
  redraw.rows = frame.rows;
  redraw.columns = frame.columns;
  redraw.blank = frame.blank;
  redraw.looks.assign(looks_.begin(), looks_.end());
  redraw.used = ++redrawsUsed_;
  redraw.bytes.clear();
  std::swap(belief_, redraw.belief);
  belief_.lineDrawing = false;
  clearAll(frame, redraw.bytes);
  drawRows(frame, redraw.bytes);
  std::swap(belief_, redraw.belief);
  return redraw;
}

std::size_t TerminalOutput::redrawSize(const Redraw& redraw, bool lineDrawing) const {
  return (lineDrawing ? lineDrawingOffBytes_.size() : 0) + redraw.bytes.size();
}

void TerminalOutput::sendRedraw(const Redraw& redraw, bool lineDrawing, std::string& out) {
  if (lineDrawing) out += lineDrawingOffBytes_;
  out += redraw.bytes;
  belief_ = redraw.belief;
}

// A screen of another size than the one shown: nothing of it is known to be shown.
void TerminalOutput::fitTo(const CellFrame& frame) {
  if (frame.rows == shownRows_ && frame.columns == shownColumns_) return;
  shownRows_ = frame.rows;
  shownColumns_ = frame.columns;
  const auto cells =
      static_cast<std::size_t>(frame.rows) * static_cast<std::size_t>(frame.columns);
  belief_.shown.assign(cells, Cell{});
  belief_.looks.assign(cells, kUnknownLook);
  belief_.shownValid = false;
}

// The look of every cell of the frame, worked out once for both ways of drawing it.
void TerminalOutput::takeLooks(const CellFrame& frame) {
  looks_.resize(frame.cells.size());
  for (std::size_t i = 0; i < frame.cells.size(); ++i) looks_[i] = lookOf(frame.cells[i]);
}

TerminalOutput::Look TerminalOutput::lookOf(const Cell& cell) const {
  if (cell.character == 0) {
    const CodeForm form = codeForms_[cell.code];
    if (form.blank && blankLooks_[cell.attribute] != kUnknownLook)
      return blankLooks_[cell.attribute];
    const Look style =
        form.reverse ? swappedStyleLooks_[cell.attribute] : styleLooks_[cell.attribute];
    return style | Look{cell.code} << kCodeShift;
  }
  const Glyph& glyph = glyphs_.of(cell);
  const bool blank = glyph.bytes == " " && !glyph.lineDrawing && !glyph.reverse;
  if (blank && blankLooks_[cell.attribute] != kUnknownLook) return blankLooks_[cell.attribute];
  const Look style =
      glyph.reverse ? swappedStyleLooks_[cell.attribute] : styleLooks_[cell.attribute];
  return style | Look{cell.code} << kCodeShift | Look{cell.character} << kCharacterShift;
}

// The fewest bytes a clear with the whole frame drawn again can take: the
// clear, and the glyph of every cell that the cleared terminal does not
// already show and no erase can reach (all but blanks).
std::size_t TerminalOutput::redrawAtLeast(const CellFrame& frame) const {
  const Look cleared = caps_.backColourErase ? lookOf({' ', frame.blank}) : kUnknownLook;
  const int rows = std::min(frame.rows, rows_);
  const int columns = std::min(frame.columns, columns_);
  std::size_t bytes = clearBytes_;
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      const std::size_t i = at(row, column);
      const Cell& cell = frame.cells[i];
      if (frameLooks_[i] == cleared || (cell.code == ' ' && cell.character == 0) ||
          isLastCell(row, column))
        continue;
      bytes += glyphOf(cell).bytes.size();
    }
  }
  return bytes;
}

// Draws the rows that differ, until the bytes are more than `limit`.
void TerminalOutput::drawRows(const CellFrame& frame, std::string& out, std::size_t limit) {
  const int rows = std::min(frame.rows, rows_);
  for (int row = 1; row <= rows && out.size() <= limit; ++row) renderRow(frame, row, out);
}

void TerminalOutput::end(int row, int column, std::string& out) {
  out += handBackBytes(row, column);
  belief_.lineDrawing = false;
  belief_.styleKnown = false;
  belief_.cursorRow = 0;
}

std::string TerminalOutput::handBackBytes(int row, int column) const {
  std::string out;
  if (glyphs_.usesLineDrawing()) terminfo::append(out, caps_.lineDrawingOff);
  terminfo::append(out, caps_.resetAttributes);
  // The whole terminal as the scroll region again, as a window scroll leaves
  // it only between two of its writes; before the cursor goes to its place,
  // since setting the region homes the cursor.
  if (!caps_.scrollRegion.empty())
    terminfo::append(out, caps_.scrollRegion, 0, std::max(rows_, 1) - 1);
  row = std::clamp(row, 1, std::max(rows_, 1));
  column = std::clamp(column, 1, std::max(shownColumns_, 1));
  terminfo::append(out, caps_.cursorAddress, row - 1, tooSmall() ? 0 : column - 1);
  terminfo::append(out, caps_.showCursor);
  return out;
}

// Clears the whole terminal in the colours of the model's blank cells, so
// that cells the model leaves blank (or blank on the same background) need no
// bytes of their own.
void TerminalOutput::clearAll(const CellFrame& frame, std::string& out) {
  const Attribute blank = frame.blank;
  setLineDrawing(false, out);
  emit(out, caps_.resetAttributes);
  belief_.style = {};
  belief_.styleKnown = true;
  setStyle(styleFor({' ', blank}), out);
  emit(out, caps_.clearScreen);
  belief_.cursorRow = 1;
  belief_.cursorColumn = 1;
  // Without back-colour erase the cleared cells show the terminal's own
  // background, so every cell is still to be drawn.
  const Cell cleared{' ', blank};
  const auto cells = static_cast<std::size_t>(shownRows_) * static_cast<std::size_t>(shownColumns_);
  belief_.shown.assign(cells, cleared);
  belief_.looks.assign(cells, caps_.backColourErase ? lookOf(cleared) : kUnknownLook);
  belief_.shownValid = true;
}

// Scrolls the window rows of the terminal (1 to 24 of the model) as the
// screen scrolled them, so that only the new bottom rows need drawing. The
// rows below stay where they are.
void TerminalOutput::scrollWindow(const CellFrame& frame, int count, std::string& out) {
  const int window = frame.windowRows;
  const bool canScroll = !caps_.scrollRegion.empty() && !caps_.cursorAddress.empty() &&
                         (!caps_.scrollForward.empty() || !caps_.scrollForwardMany.empty());
  if (!canScroll || count >= window) return;
  const Attribute blank = frame.cell(window, frame.columns).attribute;
  setStyle(styleFor({' ', blank}), out);
  setLineDrawing(false, out);
  emit(out, Capability::ScrollRegion, 0, window - 1);
  emit(out, Capability::CursorAddress, window - 1, 0);
  if (count > 1 && !caps_.scrollForwardMany.empty()) {
    emit(out, Capability::ScrollForwardMany, count);
  } else {
    for (int i = 0; i < count; ++i) emit(out, caps_.scrollForward);
  }
  emit(out, Capability::ScrollRegion, 0, rows_ - 1);
  belief_.cursorRow = 0;
  const Cell cleared{' ', blank};
  const Look clearedLook = caps_.backColourErase ? lookOf(cleared) : kUnknownLook;
  for (int row = 1; row <= window; ++row) {
    for (int column = 1; column <= frame.columns; ++column) {
      const int from = row + count;
      const std::size_t i = at(row, column);
      belief_.shown[i] = from <= window ? belief_.shown[at(from, column)] : cleared;
      belief_.looks[i] = from <= window ? belief_.looks[at(from, column)] : clearedLook;
    }
  }
}

void TerminalOutput::renderRow(const CellFrame& frame, int row, std::string& out) {
  // A row the terminal shows alike already needs nothing.
  const int columns = std::min(frame.columns, columns_);
  const Look* looks = frameLooks_ + at(row, 1);
  const Look* shownLooks = belief_.looks.data() + at(row, 1);
  if (std::equal(looks, looks + columns, shownLooks)) return;
  // From the right: how many cells differ from what the terminal shows from
  // each column on, and where the run of blanks that look alike and end the
  // row begins.
  const Cell* cells = frame.cells.data() + at(row, 1);
  const auto index = [](int column) { return static_cast<std::size_t>(column); };
  differing_.resize(index(columns + 2));
  differing_[index(columns + 1)] = 0;
  int blankTail = columns + 1;
  bool inTail = true;
  for (int column = columns; column >= 1; --column) {
    const Look look = looks[column - 1];
    differing_[index(column)] =
        differing_[index(column + 1)] + (shownLooks[column - 1] != look ? 1 : 0);
    if (inTail) {
      const Cell& cell = cells[column - 1];
      inTail = cell.code == ' ' && cell.character == 0 && (column == columns || look == looks[column]);
      if (inTail) blankTail = column;
    }
  }
  const auto differs = [&](int column) {
    return differing_[index(column)] != differing_[index(column + 1)];
  };
  const bool canErase = caps_.backColourErase && !caps_.clearToLineEnd.empty();
  const auto erasesFrom = [&](int column) {
    return canErase && column >= blankTail && differing_[index(column)] >= kMinimumErase;
  };
  for (int column = 1; column <= columns && differing_[index(column)] > 0;) {
    if (!differs(column)) {
      ++column;
      continue;
    }
    if (erasesFrom(column)) {
      eraseTail(frame, row, column, out);
      return;
    }
    // The run of changed cells from here, up to where the rest of the row is erased.
    int last = column;
    while (last < columns && differs(last + 1) && !erasesFrom(last + 1)) ++last;
    moveTo(row, column, out);
    writeCells(frame, row, column, last, out);
    column = last + 1;
  }
}

// Erases from `column` to the end of the row, all of it blanks that look
// alike, on a terminal that erases in the current background.
void TerminalOutput::eraseTail(const CellFrame& frame, int row, int column, std::string& out) {
  const Cell blank = frame.cell(row, column);
  moveTo(row, column, out);
  setStyle(styleFor(blank), out);
  emit(out, caps_.clearToLineEnd);
  const int columns = std::min(frame.columns, columns_);
  for (int c = column; c <= columns; ++c) {
    belief_.shown[at(row, c)] = frame.cell(row, c);
    belief_.looks[at(row, c)] = frameLooks_[at(row, c)];
  }
}

// Puts the terminal's cursor on a cell by the shortest way: writing the
// unchanged cells in between again, moving it right along its row, or
// addressing it.
void TerminalOutput::moveTo(int row, int column, std::string& out) {
  if (belief_.cursorRow == row && belief_.cursorColumn == column) return;
  const std::string* move = &expansion(Capability::CursorAddress, row - 1, column - 1);
  if (belief_.cursorRow == row && belief_.cursorColumn < column) {
    if (!caps_.cursorForward.empty()) {
      const std::string& forward =
          expansion(Capability::CursorForward, column - belief_.cursorColumn, 0);
      if (forward.size() < move->size()) move = &forward;
    }
    // A cell can be written again as it is where the current style draws it
    // alike: its own style, or for a plain blank any style of its background.
    std::size_t bytes = 0;
    bool bridgeable = belief_.styleKnown;
    for (int c = belief_.cursorColumn; c < column && bridgeable; ++c) {
      const Cell& cell = belief_.shown[at(row, c)];
      const Look look = belief_.looks[at(row, c)];
      const CellGlyph glyph = glyphOf(cell);
      const TerminalStyle& style =
          glyph.reverse ? swappedStyles_[cell.attribute] : styles_[cell.attribute];
      bytes += glyph.bytes.size();
      bridgeable = look != kUnknownLook && glyph.lineDrawing == belief_.lineDrawing &&
                   bytes < move->size() &&
                   (style == belief_.style ||
                    (!belief_.style.reverse && (look & kBlankLook) != 0 &&
                     style.background == belief_.style.background));
    }
    if (bridgeable) {
      for (int c = belief_.cursorColumn; c < column; ++c)
        appendGlyph(out, glyphOf(belief_.shown[at(row, c)]).bytes);
      belief_.cursorColumn = column;
      return;
    }
  }
  out += *move;
  belief_.cursorRow = row;
  belief_.cursorColumn = column;
}

// Writes the cells `first` to `last` of a row, the cursor standing on the
// first, in one loop that keeps the style and the character set at hand.
void TerminalOutput::writeCells(const CellFrame& frame, int row, int first, int last,
                                std::string& out) {
  const std::size_t start = at(row, first);
  const Cell* cells = frame.cells.data() + start;
  const Look* looks = frameLooks_ + start;
  Cell* shown = belief_.shown.data() + start;
  Look* shownLooks = belief_.looks.data() + start;
  const int count = last - first + 1;
  // The bottom-right cell of a terminal that wraps at once is written on its own.
  const bool guardLast = isLastCell(row, last) && caps_.autoMargins && !caps_.lateWrap;
  const int plain = guardLast ? count - 1 : count;
  TerminalStyle style = belief_.style;
  bool styleKnown = belief_.styleKnown;
  bool lineDrawing = belief_.lineDrawing;
  for (int k = 0; k < plain; ++k) {
    const Cell cell = cells[k];
    shown[k] = cell;
    shownLooks[k] = looks[k];
    const CellGlyph glyph = glyphOf(cell);
    const TerminalStyle& cellStyle =
        glyph.reverse ? swappedStyles_[cell.attribute] : styles_[cell.attribute];
    if (!styleKnown || !(cellStyle == style)) {
      setStyle(cellStyle, out);
      style = cellStyle;
      styleKnown = true;
      lineDrawing = belief_.lineDrawing;
    }
    if (glyph.lineDrawing != lineDrawing) {
      setLineDrawing(glyph.lineDrawing, out);
      lineDrawing = glyph.lineDrawing;
    }
    appendGlyph(out, glyph.bytes);
  }
  belief_.cursorColumn += plain;
  if (guardLast) {
    writeCell(row, last, cells[count - 1], out);
  } else if (belief_.cursorColumn > shownColumns_) {
    // After the last column the cursor's place differs between terminals.
    belief_.cursorRow = 0;
  }
}

void TerminalOutput::writeCell(int row, int column, const Cell& cell, std::string& out) {
  const std::size_t i = at(row, column);
  belief_.shown[i] = cell;
  belief_.looks[i] = frameLooks_[i];
  const bool guardMargin = isLastCell(row, column) && caps_.autoMargins && !caps_.lateWrap;
  // Writing the bottom-right cell of a terminal that wraps at once would
  // scroll it; without a way to turn auto-margins off, that cell stays as it is.
  if (guardMargin && caps_.autoMarginsOff.empty()) return;
  const CellGlyph glyph = glyphOf(cell);
  const TerminalStyle& style =
      glyph.reverse ? swappedStyles_[cell.attribute] : styles_[cell.attribute];
  if (!belief_.styleKnown || !(style == belief_.style)) setStyle(style, out);
  if (glyph.lineDrawing != belief_.lineDrawing) setLineDrawing(glyph.lineDrawing, out);
  if (guardMargin) emit(out, caps_.autoMarginsOff);
  out += glyph.bytes;
  if (guardMargin) emit(out, caps_.autoMarginsOn);
  ++belief_.cursorColumn;
  // After the last column the cursor's place differs between terminals.
  if (belief_.cursorColumn > shownColumns_) belief_.cursorRow = 0;
}

bool TerminalOutput::isLastCell(int row, int column) const {
  return row == rows_ && column == columns_;
}

void TerminalOutput::setStyle(const TerminalStyle& style, std::string& out) {
  if (belief_.styleKnown && style == belief_.style) return;
  const bool reset = !belief_.styleKnown || (belief_.style.bold && !style.bold) ||
                     (belief_.style.reverse && !style.reverse);
  if (reset) {
    setLineDrawing(false, out);
    emit(out, caps_.resetAttributes);
    belief_.style = {};
  }
  if (style.bold && !belief_.style.bold) emit(out, caps_.bold);
  if (style.reverse && !belief_.style.reverse) emit(out, caps_.reverse);
  if (style.foreground >= 0 && style.foreground != belief_.style.foreground) {
    emit(out, Capability::Foreground, style.foreground);
  }
  if (style.background >= 0 && style.background != belief_.style.background) {
    emit(out, Capability::Background, style.background);
  }
  belief_.style = style;
  belief_.styleKnown = true;
}

void TerminalOutput::setLineDrawing(bool on, std::string& out) {
  if (on == belief_.lineDrawing) return;
  emit(out, on ? caps_.lineDrawingOn : caps_.lineDrawingOff);
  belief_.lineDrawing = on;
}

// While the terminal is smaller than the screen needs, a short centred notice
// says what it needs and what it has; the screen returns when it grows back.
void TerminalOutput::showSizeNotice(std::string& out) {
  if (noticeShown_) return;
  setLineDrawing(false, out);
  emit(out, caps_.resetAttributes);
  belief_.style = {};
  belief_.styleKnown = true;
  emit(out, caps_.clearScreen);
  char need[64];
  char have[64];
  if (tooLarge()) {
    std::snprintf(need, sizeof need, "Tavrimon shows at most %d x %d.", largestColumns_,
                  largestRows_);
  } else {
    std::snprintf(need, sizeof need, "Tavrimon needs %d x %d.", kMinimumColumns, kMinimumRows);
  }
  std::snprintf(have, sizeof have, "This terminal is %d x %d.", columns_, rows_);
  const std::string lines[] = {need, have};
  const int top = std::max(0, rows_ / 2 - 1);
  for (int i = 0; i < 2; ++i) {
    const std::string text = lines[i].substr(0, static_cast<std::size_t>(std::max(columns_, 0)));
    const int left = std::max(0, (columns_ - static_cast<int>(text.size())) / 2);
    if (top + i >= rows_) break;
    emit(out, Capability::CursorAddress, top + i, left);
    out += text;
  }
  belief_.cursorRow = 0;
  belief_.shownValid = false;
  noticeShown_ = true;
}

// The cell's attribute as this terminal shows it; a glyph drawn as a blank in
// reverse video (a full block without one in the line-drawing set) swaps it.
TerminalStyle TerminalOutput::styleFor(const Cell& cell) const {
  return glyphOf(cell).reverse ? swappedStyles_[cell.attribute] : styles_[cell.attribute];
}

}  // namespace tavrimon
