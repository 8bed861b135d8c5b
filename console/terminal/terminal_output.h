// Brings a real terminal up to date with a screen (the 80 x 25 model, or a
// grid of any size). It keeps a copy
// of what the terminal shows and sends only the cells that differ, scrolling
// the terminal's own text window where the model scrolled; or, where that is
// shorter, clears the terminal and draws the whole screen. All of it goes
// through the terminal's terminfo strings. The bytes go to a buffer; the
// caller writes them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "console/screen/cell_screen.h"
#include "console/screen/text_screen.h"
#include "console/terminal/terminal_capabilities.h"
#include "console/terminal/terminal_style.h"

namespace tavrimon {

class TerminalOutput {
 public:
  static constexpr int kMinimumRows = TextScreen::kWindowRows;
  static constexpr int kMinimumColumns = TextScreen::kColumns;

  TerminalOutput(TerminalCapabilities caps, GlyphSet glyphs);

  // The terminal's size; the next render redraws everything.
  void resize(int rows, int columns);
  // What the terminal shows is no longer known; the next render redraws everything.
  void invalidate();
  // The largest size a screen of the terminal's size may take (the live
  // view's); a larger terminal gets the size notice. None by default.
  void setLargest(int rows, int columns) {
    largestRows_ = rows;
    largestColumns_ = columns;
  }
  bool tooLarge() const {
    return largestRows_ > 0 && (rows_ > largestRows_ || columns_ > largestColumns_);
  }
  // Too small, or too large for a screen of its size: the size notice shows.
  bool tooSmall() const { return rows_ < kMinimumRows || columns_ < kMinimumColumns || tooLarge(); }

  // Bytes that prepare the terminal at start: the cursor hidden.
  void begin(std::string& out);
  // Bytes that make the terminal show `screen`, or the size notice while it is too small.
  void render(CellScreen& screen, std::string& out);
  // Bytes that hand the terminal back: colours and character set reset, the
  // cursor shown at `row` and `column` (the pending-wrap column counts as the last);
  // the screen stays as it is.
  void end(int row, int column, std::string& out);
  // The same bytes, for sending later (as a fatal signal's handler does),
  // without changing what this output believes the terminal shows.
  std::string handBackBytes(int row, int column) const;

 private:
  struct ShownCell {
    Cell cell;
    bool known = false;
  };
  // What this output believes the terminal shows and the state it left it
  // in, as one value: a frame is worked out both ways from the same copy.
  struct Belief {
    // The screen's cells row by row, sized as the screen.
    std::vector<ShownCell> shown =
        std::vector<ShownCell>(static_cast<std::size_t>(TextScreen::kRows * TextScreen::kColumns));
    bool shownValid = false;  // shown holds what the terminal shows
    TerminalStyle style{};
    bool styleKnown = false;
    bool lineDrawing = false;
    int cursorRow = 0;  // 1-based; 0 when unknown
    int cursorColumn = 0;
  };
  // A parameterised capability with its parameters: what an expansion is kept by.
  struct ExpansionKey {
    ParameterisedCapability capability;
    int first;
    int second;
    bool operator==(const ExpansionKey&) const = default;
  };
  struct ExpansionKeyHash {
    std::size_t operator()(const ExpansionKey& key) const;
  };

  void fitTo(const CellFrame& frame);
  void drawRows(const CellFrame& frame, std::string& out);
  bool showsAlike(const Cell& shownCell, const Cell& cell) const;
  bool isPlainBlank(const Cell& cell, const TerminalStyle& style) const;

  void clearAll(const CellFrame& frame, std::string& out);
  void scrollWindow(const CellFrame& frame, int count, std::string& out);
  void renderRow(const CellFrame& frame, int row, std::string& out);
  bool eraseTail(const CellFrame& frame, int row, int column, std::string& out);
  void moveTo(int row, int column, std::string& out);
  void writeCell(int row, int column, const Cell& cell, std::string& out);
  bool isLastCell(int row, int column) const;
  void setStyle(const TerminalStyle& style, std::string& out);
  void setLineDrawing(bool on, std::string& out);
  void showSizeNotice(std::string& out);
  ShownCell& shown(int row, int column);
  TerminalStyle styleFor(const Cell& cell) const;
  void emit(std::string& out, const std::string& capability);
  void emit(std::string& out, ParameterisedCapability capability, int first, int second = 0);
  const std::string& expansion(ParameterisedCapability capability, int first, int second);

  TerminalCapabilities caps_;
  GlyphSet glyphs_;
  // Each attribute's style on this terminal, as drawn and with the colours
  // swapped (a glyph drawn as a blank in reverse), worked out once.
  std::array<TerminalStyle, 256> styles_{};
  std::array<TerminalStyle, 256> swappedStyles_{};
  // Parameterised capabilities as expanded so far, by capability and
  // parameters: terminfo parses a capability's string on every expansion.
  std::unordered_map<ExpansionKey, std::string, ExpansionKeyHash> expansions_;
  int rows_ = TextScreen::kRows;
  int columns_ = TextScreen::kColumns;
  int largestRows_ = 0;  // 0: no largest
  int largestColumns_ = 0;
  Belief belief_;
  // The size of the screen `belief_.shown` is of.
  int shownRows_ = TextScreen::kRows;
  int shownColumns_ = TextScreen::kColumns;
  // A row's work, kept between rows: which cells differ, and how many from each column on.
  std::vector<unsigned char> differs_;
  std::vector<int> differing_;
  bool noticeShown_ = false;
};

}  // namespace tavrimon
