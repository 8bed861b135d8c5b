// How a cell's attribute and character code look on a real terminal: the
// terminal's colour numbers and bold/reverse for an attribute, and the bytes
// of each code-page-437 glyph, and of any other character a cell holds, in
// the terminal's character set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "console/screen/text_screen.h"

namespace tavrimon {

struct TerminalStyle {
  int foreground = -1;  // terminal colour number; -1 for the terminal's own
  int background = -1;
  bool bold = false;
  bool reverse = false;
  bool operator==(const TerminalStyle&) const = default;
};

// The style that shows `attribute` on a terminal of `colours` colours. The PC
// numbers colours blue-first (1 blue, 4 red); ANSI numbers them red-first. On
// eight colours the bright foregrounds are the bold forms; without colour,
// bright is bold and a non-black background is reverse video.
TerminalStyle styleOf(Attribute attribute, int colours, bool ansiColourOrder = true);

struct Glyph {
  std::string bytes;
  bool lineDrawing = false;  // sent inside the terminal's line-drawing set
  bool reverse = false;      // drawn as a blank in the foreground colour
};

// The bytes that draw each of the 256 codes.
class GlyphSet {
 public:
  // UTF-8 for a terminal whose locale speaks it.
  static GlyphSet utf8();
  // ASCII, with boxes, blocks and shades through the line-drawing set that
  // `acsc` describes, and plain ASCII stand-ins where it has no match.
  static GlyphSet lineDrawing(std::string_view acsc);

  const Glyph& operator[](std::uint8_t code) const { return glyphs_[code]; }
  // The glyph that draws `cell`: its code's; for a cell that holds its
  // character beyond ASCII, that character in UTF-8, or else its code's,
  // or its nearest ASCII letter where the code's is '?'.
  const Glyph& of(const Cell& cell) const {
    return cell.character == 0 ? glyphs_[cell.code] : ofCharacter(cell);
  }
  // Whether any glyph is drawn from the line-drawing set.
  bool usesLineDrawing() const { return usesLineDrawing_; }

 private:
  const Glyph& ofCharacter(const Cell& cell) const;

  std::array<Glyph, 256> glyphs_;
  bool utf8_ = false;
  bool usesLineDrawing_ = false;
  // The glyphs of the characters beyond code page 437 met so far.
  mutable std::unordered_map<char32_t, Glyph> characters_;
};

}  // namespace tavrimon
