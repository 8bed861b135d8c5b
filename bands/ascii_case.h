// Letters compared without their case, ASCII only: option words, mode and
// licence class names, plan names, none of which are other than ASCII.
#pragma once

#include <algorithm>
#include <string_view>

namespace tavrimon {

constexpr char asciiUpperCase(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return asciiUpperCase(x) == asciiUpperCase(y); });
}

constexpr bool endsWithIgnoringCase(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         sameIgnoringCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace tavrimon
