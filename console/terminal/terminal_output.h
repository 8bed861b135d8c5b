// Brings a real terminal up to date with a screen (the 80 x 25 model, or a
// grid of any size). It keeps a copy
// of what the terminal shows and sends only the cells that differ, scrolling
// the terminal's own text window where the model scrolled; or, where that is
// shorter, clears the terminal and draws the whole screen, keeping the last
// few of those for frames that come again. All of it goes through the
// terminal's terminfo strings. The bytes go to a buffer; the caller writes them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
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
  // How a cell shows on this terminal, as one number: two cells show alike
  // exactly when their looks are equal (the same code and character in the
  // same style, or plain blanks on one background). kUnknownLook is no
  // cell's: the terminal's cell is not known.
  using Look = std::uint64_t;
  static constexpr Look kUnknownLook = ~Look{0};
  // What this output believes the terminal shows and the state it left it
  // in, as one value: a frame is worked out both ways, each in a belief of its own.
  struct Belief {
    // The screen's cells row by row, sized as the screen, and their looks.
    std::vector<Cell> shown =
        std::vector<Cell>(static_cast<std::size_t>(TextScreen::kRows * TextScreen::kColumns));
    std::vector<Look> looks = std::vector<Look>(
        static_cast<std::size_t>(TextScreen::kRows * TextScreen::kColumns), kUnknownLook);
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
  // A clear with a whole frame drawn again, kept for the frames drawn most
  // lately: it is the same bytes for the same cells whatever the terminal
  // showed before, but for leaving the line-drawing set first.
  struct Redraw {
    std::vector<Cell> cells;  // the frame's, and their looks
    std::vector<Look> looks;
    int rows = 0;
    int columns = 0;
    Attribute blank = 0;
    std::string bytes;  // from outside the line-drawing set
    Belief belief;      // what the terminal shows after them
    std::uint64_t used = 0;
  };
  static constexpr std::size_t kKeptRedraws = 4;
  // What a code's glyph is, for working out a look and writing it without the glyph.
  struct CodeForm {
    bool blank = false;        // a plain space, outside the line-drawing set
    bool reverse = false;      // drawn as a blank in swapped colours
    bool lineDrawing = false;  // sent inside the line-drawing set
    std::uint8_t size = 0;     // its bytes' count; 0 where they do not fit here
    std::array<char, 4> bytes{};
  };

  // A cell's glyph as it is written: its code's packed form where it has
  // one, else the glyph set's.
  struct CellGlyph {
    std::string_view bytes;
    bool lineDrawing;
    bool reverse;
  };
  CellGlyph glyphOf(const Cell& cell) const {
    const CodeForm& form = codeForms_[cell.code];
    if (cell.character == 0 && form.size > 0)
      return {{form.bytes.data(), form.size}, form.lineDrawing, form.reverse};
    const Glyph& glyph = glyphs_.of(cell);
    return {glyph.bytes, glyph.lineDrawing, glyph.reverse};
  }

  void fitTo(const CellFrame& frame);
  void takeLooks(const CellFrame& frame);
  Look lookOf(const Cell& cell) const;
  Look styledLook(std::uint8_t code, char32_t character, const TerminalStyle& style,
                  bool blankGlyph) const;
  std::size_t redrawAtLeast(const CellFrame& frame) const;
  Redraw* keptRedraw(const CellFrame& frame);
  Redraw& workOutRedraw(const CellFrame& frame);
  std::size_t redrawSize(const Redraw& redraw, bool lineDrawing) const;
  void sendRedraw(const Redraw& redraw, bool lineDrawing, std::string& out);
  void drawRows(const CellFrame& frame, std::string& out,
                std::size_t limit = static_cast<std::size_t>(-1));

  void clearAll(const CellFrame& frame, std::string& out);
  void scrollWindow(const CellFrame& frame, int count, std::string& out);
  void renderRow(const CellFrame& frame, int row, std::string& out);
  void eraseTail(const CellFrame& frame, int row, int column, std::string& out);
  void moveTo(int row, int column, std::string& out);
  void writeCells(const CellFrame& frame, int row, int first, int last, std::string& out);
  void writeCell(int row, int column, const Cell& cell, std::string& out);
  bool isLastCell(int row, int column) const;
  void setStyle(const TerminalStyle& style, std::string& out);
  void setLineDrawing(bool on, std::string& out);
  void showSizeNotice(std::string& out);
  std::size_t at(int row, int column) const {
    return static_cast<std::size_t>((row - 1) * shownColumns_ + (column - 1));
  }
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
  // The looks of each attribute's styles, as drawn and swapped, and of a
  // plain blank in it (kUnknownLook where its style is reverse video, which
  // shows no blank as the background alone).
  std::array<Look, 256> styleLooks_{};
  std::array<Look, 256> swappedStyleLooks_{};
  std::array<Look, 256> blankLooks_{};
  std::array<CodeForm, 256> codeForms_{};
  // The bytes a clear sends at the least, whatever the terminal's state before,
  // and those that leave the line-drawing set.
  std::size_t clearBytes_ = 0;
  std::string lineDrawingOffBytes_;
  // Parameterised capabilities as expanded so far, by capability and
  // parameters: terminfo parses a capability's string on every expansion.
  std::unordered_map<ExpansionKey, std::string, ExpansionKeyHash> expansions_;
  // The moves, sent for nearly every cell, kept by place (row by row on the
  // terminal) and by count of columns; an empty one is not expanded yet.
  std::vector<std::string> cursorAddresses_;
  std::vector<std::string> cursorForwards_;
  int rows_ = TextScreen::kRows;
  int columns_ = TextScreen::kColumns;
  int largestRows_ = 0;  // 0: no largest
  int largestColumns_ = 0;
  Belief belief_;
  std::array<Redraw, kKeptRedraws> redraws_;
  std::uint64_t redrawsUsed_ = 0;
  // The size of the screen `belief_.shown` is of.
  int shownRows_ = TextScreen::kRows;
  int shownColumns_ = TextScreen::kColumns;
  // A frame's work, kept between frames so that none allocates: the looks of
  // its cells, the changes as bytes, and for a row how many cells differ
  // from each column on.
  std::vector<Look> looks_;
  const Look* frameLooks_ = nullptr;  // the frame's looks: looks_, or a kept redraw's
  std::string changes_;
  std::vector<int> differing_;
  bool noticeShown_ = false;
};

}  // namespace tavrimon
