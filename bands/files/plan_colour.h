// Colours as plan files write them: hexadecimal RGB or ARGB, with or without
// a leading '#' (gqrx and AetherSDR write "#", SDR# does not). The model
// keeps "#RRGGBB" or "#AARRGGBB".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavrimon::plans {

// "#" and six or eight hexadecimal digits (the '#' optional), as the model
// keeps it; none for other text.
std::optional<std::string> readHexColour(std::string_view text);

// Whether Qt's QColor takes the text as a colour (gqrx and AetherSDR read
// colours with it): "#" and 3, 6, 8, 9 or 12 hexadecimal digits, or one of
// the SVG colour names, in any case, or "transparent".
bool isQtColour(std::string_view text);

// "#AARRGGBB", opaque where the colour gave no alpha.
std::string colourWithAlpha(std::string_view colour);

// "#RRGGBB", the alpha dropped.
std::string colourWithoutAlpha(std::string_view colour);

}  // namespace tavrimon::plans
