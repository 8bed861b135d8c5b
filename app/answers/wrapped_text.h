// Text broken at blanks into lines that fit a width, for --help and for the
// notes --at prints under an answer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavrimon {

// `text` broken at blanks into lines of at most `width` characters (UTF-8
// counted by characters) after `indent`, each ending in a line feed; a word
// longer than the width stands on a line of its own.
std::string wrappedText(std::string_view text, std::size_t width, std::string_view indent = {});

}  // namespace tavrimon
