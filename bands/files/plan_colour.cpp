// Hexadecimal colours read and converted between RGB and ARGB.
#include "bands/files/plan_colour.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace tavrimon::plans {

namespace {

bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::optional<std::string> readHexColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  if (!std::all_of(text.begin(), text.end(), isHexDigit)) return std::nullopt;
  return "#" + std::string(text);
}

std::string colourWithAlpha(std::string_view colour) {
  return colour.size() == 7 ? "#FF" + std::string(colour.substr(1)) : std::string(colour);
}

std::string colourWithoutAlpha(std::string_view colour) {
  return colour.size() == 9 ? "#" + std::string(colour.substr(3)) : std::string(colour);
}

}  // namespace tavrimon::plans
