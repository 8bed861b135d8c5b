// The nearest plain ASCII for a character, where a terminal or locale cannot
// show it: the letter without its accent ("ł" to "l", "é" to "e"), Cyrillic
// and Greek letters by their usual Latin spelling ("Морзе" to "Morze"), the
// code-page-437 glyphs' plain forms ("µ" to "u", "±" to "+/-", box lines to
// "-", "|" and "+"). One table for the command-line modes' ASCII and the live
// view's cells.
#pragma once

#include <optional>
#include <string_view>

namespace tavrimon {

// The ASCII for `c`, a character outside printable ASCII: a stand-in of one
// or more characters, or empty where the glyph is best dropped (shades and
// blocks); none where no stand-in is known (and for printable ASCII itself).
std::optional<std::string_view> nearestAscii(char32_t c);

}  // namespace tavrimon
