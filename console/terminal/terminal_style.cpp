#include "console/terminal/terminal_style.h"

#include <optional>

#include "console/screen/ascii_fold.h"
#include "console/screen/cp437.h"

namespace tavrimon {

namespace {

// PC colour number (0 to 7) to its ANSI number.
constexpr std::array<int, 8> kPcToAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

// A glyph that has no ASCII form: the line-drawing character that stands for
// it, and the ASCII stand-in where the terminal lacks that.
struct LineDrawingForm {
  char32_t glyph;
  char acs;
  char ascii;
};

constexpr LineDrawingForm kLineDrawingForms[] = {
    {U'─', 'q', '-'}, {U'═', 'q', '='}, {U'│', 'x', '|'}, {U'║', 'x', '|'}, {U'┌', 'l', '+'},
    {U'╔', 'l', '+'}, {U'┐', 'k', '+'}, {U'╗', 'k', '+'}, {U'└', 'm', '+'}, {U'╚', 'm', '+'},
    {U'┘', 'j', '+'}, {U'╝', 'j', '+'}, {U'├', 't', '+'}, {U'╟', 't', '+'}, {U'╠', 't', '+'},
    {U'┤', 'u', '+'}, {U'╢', 'u', '+'}, {U'╣', 'u', '+'}, {U'┬', 'w', '+'}, {U'╤', 'w', '+'},
    {U'╦', 'w', '+'}, {U'┴', 'v', '+'}, {U'╧', 'v', '+'}, {U'╩', 'v', '+'}, {U'┼', 'n', '+'},
    {U'╪', 'n', '+'}, {U'╫', 'n', '+'}, {U'╬', 'n', '+'}, {U'█', '0', '#'}, {U'▄', '0', '#'},
    {U'▀', '0', '#'}, {U'▌', '0', '#'}, {U'▐', '0', '#'}, {U'▓', 'a', '#'}, {U'▒', 'a', ':'},
    {U'░', 'a', '.'}, {U'±', 'g', '+'}, {U'°', 'f', 'o'}, {U'·', '~', '.'}, {U'≤', 'y', '<'},
    {U'≥', 'z', '>'}, {U'π', '{', '*'}, {U'£', '}', 'L'},
};

// The byte the terminal draws the line-drawing character `acs` with, if it has one.
std::optional<char> acsByte(std::string_view acsc, char acs) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) {
    if (acsc[i] == acs) return acsc[i + 1];
  }
  return std::nullopt;
}

}  // namespace

TerminalStyle styleOf(Attribute attribute, int colours, bool ansiColourOrder) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const auto order = [&](int pc) {
    return ansiColourOrder ? kPcToAnsi[static_cast<std::size_t>(pc)] : pc;
  };
  TerminalStyle style;
  if (colours < 8) {
    style.bold = foreground >= 8;
    style.reverse = background != 0;
  } else if (colours < 16) {
    style.foreground = order(foreground % 8);
    style.background = order(background);
    style.bold = foreground >= 8;
  } else {
    style.foreground = order(foreground % 8) + (foreground >= 8 ? 8 : 0);
    style.background = order(background);
  }
  return style;
}

GlyphSet GlyphSet::utf8() {
  GlyphSet set;
  set.utf8_ = true;
  for (std::size_t code = 0; code < set.glyphs_.size(); ++code) {
    appendUtf8(set.glyphs_[code].bytes, kCp437ToUnicode[code]);
  }
  return set;
}

GlyphSet GlyphSet::lineDrawing(std::string_view acsc) {
  GlyphSet set;
  for (std::size_t code = 0; code < set.glyphs_.size(); ++code) {
    const char32_t c = kCp437ToUnicode[code];
    Glyph& glyph = set.glyphs_[code];
    glyph.bytes = c < 0x7F ? std::string(1, static_cast<char>(c)) : "?";
    for (const LineDrawingForm& form : kLineDrawingForms) {
      if (form.glyph != c) continue;
      const std::optional<char> acs = acsByte(acsc, form.acs);
      glyph.lineDrawing = acs.has_value();
      set.usesLineDrawing_ = set.usesLineDrawing_ || glyph.lineDrawing;
      glyph.bytes = std::string(1, acs.value_or(form.ascii));
      // Without a solid block in the set (xterm's has none), a full block is
      // exactly a blank in reverse colours.
      if (c == U'█' && !acs) {
        glyph.bytes = " ";
        glyph.reverse = true;
      }
    }
  }
  return set;
}

const Glyph& GlyphSet::ofCharacter(const Cell& cell) const {
  const auto [entry, isNew] = characters_.try_emplace(cell.character);
  if (!isNew) return entry->second;
  Glyph& glyph = entry->second;
  if (utf8_) {
    appendUtf8(glyph.bytes, cell.character);
    return glyph;
  }
  // The code's glyph (a box line through the line-drawing set), unless that
  // is '?' and the character has a one-letter ASCII form ("ł" as "l"); an
  // ellipsis, whose "..." takes three, as the one cell's ".".
  glyph = glyphs_[cell.code];
  const std::optional<std::string_view> ascii = nearestAscii(cell.character);
  if (glyph.bytes == "?" && ascii && ascii->size() == 1) glyph = {std::string(*ascii)};
  if (glyph.bytes == "?" && ascii && *ascii == "...") glyph = {std::string(".")};
  return glyph;
}

}  // namespace tavrimon
