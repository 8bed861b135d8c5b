// Hexadecimal colours read and converted between RGB and ARGB.
#include "bands/files/plan_colour.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tavrimon::plans {

namespace {

// Written out in place of std::isxdigit, whose behaviour is undefined for a negative char, as
// bytes past ASCII are where char is signed.
bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The SVG colour names QColor knows, and "transparent", sorted.
constexpr std::array<std::string_view, 148> kQtColourNames = {
    "aliceblue",
    "antiquewhite",
    "aqua",
    "aquamarine",
    "azure",
    "beige",
    "bisque",
    "black",
    "blanchedalmond",
    "blue",
    "blueviolet",
    "brown",
    "burlywood",
    "cadetblue",
    "chartreuse",
    "chocolate",
    "coral",
    "cornflowerblue",
    "cornsilk",
    "crimson",
    "cyan",
    "darkblue",
    "darkcyan",
    "darkgoldenrod",
    "darkgray",
    "darkgreen",
    "darkgrey",
    "darkkhaki",
    "darkmagenta",
    "darkolivegreen",
    "darkorange",
    "darkorchid",
    "darkred",
    "darksalmon",
    "darkseagreen",
    "darkslateblue",
    "darkslategray",
    "darkslategrey",
    "darkturquoise",
    "darkviolet",
    "deeppink",
    "deepskyblue",
    "dimgray",
    "dimgrey",
    "dodgerblue",
    "firebrick",
    "floralwhite",
    "forestgreen",
    "fuchsia",
    "gainsboro",
    "ghostwhite",
    "gold",
    "goldenrod",
    "gray",
    "green",
    "greenyellow",
    "grey",
    "honeydew",
    "hotpink",
    "indianred",
    "indigo",
    "ivory",
    "khaki",
    "lavender",
    "lavenderblush",
    "lawngreen",
    "lemonchiffon",
    "lightblue",
    "lightcoral",
    "lightcyan",
    "lightgoldenrodyellow",
    "lightgray",
    "lightgreen",
    "lightgrey",
    "lightpink",
    "lightsalmon",
    "lightseagreen",
    "lightskyblue",
    "lightslategray",
    "lightslategrey",
    "lightsteelblue",
    "lightyellow",
    "lime",
    "limegreen",
    "linen",
    "magenta",
    "maroon",
    "mediumaquamarine",
    "mediumblue",
    "mediumorchid",
    "mediumpurple",
    "mediumseagreen",
    "mediumslateblue",
    "mediumspringgreen",
    "mediumturquoise",
    "mediumvioletred",
    "midnightblue",
    "mintcream",
    "mistyrose",
    "moccasin",
    "navajowhite",
    "navy",
    "oldlace",
    "olive",
    "olivedrab",
    "orange",
    "orangered",
    "orchid",
    "palegoldenrod",
    "palegreen",
    "paleturquoise",
    "palevioletred",
    "papayawhip",
    "peachpuff",
    "peru",
    "pink",
    "plum",
    "powderblue",
    "purple",
    "red",
    "rosybrown",
    "royalblue",
    "saddlebrown",
    "salmon",
    "sandybrown",
    "seagreen",
    "seashell",
    "sienna",
    "silver",
    "skyblue",
    "slateblue",
    "slategray",
    "slategrey",
    "snow",
    "springgreen",
    "steelblue",
    "tan",
    "teal",
    "thistle",
    "tomato",
    "transparent",
    "turquoise",
    "violet",
    "wheat",
    "white",
    "whitesmoke",
    "yellow",
    "yellowgreen",
};

}  // namespace

// A leading '#' decides the form: such a text is judged by its digits alone and never looked up as
// a name.
bool isQtColour(std::string_view text) {
  if (text.starts_with('#')) {
    const std::string_view digits = text.substr(1);
    const std::size_t n = digits.size();
    // The count leaves out the '#', so "#" alone has none and is refused, as is "#12345" with
    // five.
    return (n == 3 || n == 6 || n == 8 || n == 9 || n == 12) &&
           std::all_of(digits.begin(), digits.end(), isHexDigit);
  }
  std::string lower(text);
  // Lowers only the ASCII letters, whatever the locale, to match the table's lower case: "DarkRed"
  // becomes "darkred". Spaces stay, so " red" is no colour.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  // Binary search needs the table kept in sorted order. An empty text is found nowhere.
  return std::binary_search(kQtColourNames.begin(), kQtColourNames.end(), lower);
}

// Keeps the digits in the case they came in: "ff8000" and "#ff8000" both give "#ff8000".
std::optional<std::string> readHexColour(std::string_view text) {
  // Takes off one '#' at most. A second one stays and fails the digit test below, so "##12345" is
  // refused although six characters are left.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), isHexDigit)) return std::nullopt;
  return "#" + std::string(text);
}

// Expects a colour as readHexColour gives it and goes by length alone: seven characters are '#'
// and RGB, so "#102030" becomes "#FF102030". Any other length comes back unchanged, which leaves
// an alpha already there as it is.
std::string colourWithAlpha(std::string_view colour) {
  return colour.size() == 7 ? "#FF" + std::string(colour.substr(1)) : std::string(colour);
}

// Nine characters are '#', two digits of alpha and RGB. Skipping the first three turns "#80102030"
// into "#102030"; any other length comes back unchanged.
std::string colourWithoutAlpha(std::string_view colour) {
  return colour.size() == 9 ? "#" + std::string(colour.substr(3)) : std::string(colour);
}

}  // namespace tavrimon::plans
