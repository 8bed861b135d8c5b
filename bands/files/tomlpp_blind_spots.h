// What keeps toml++ 3.3 from its undefined behaviour on some characters.
//
// Its test for non-ASCII whitespace falls to __builtin_unreachable() for the
// code points U+00A1-U+0499, U+2C5E-U+3057 (but U+3000) and U+FB26-U+FEFE.
// It asks that test only of characters outside strings and comments, and in a
// multi-line basic string of the character after a backslash and of the first
// one after a line-ending backslash's whitespace. No valid TOML holds such a
// character in the first two places, so a file that does is refused; in the
// third it is written as its \u escape, which toml++ reads as the same text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

struct TomlppSafeText {
  std::optional<PlanMessage> refusal;    // an error at the character's line and column
  std::optional<std::string> rewritten;  // the text to hand toml++, when not the file's own
};

TomlppSafeText makeSafeForTomlpp(std::string_view bytes);

// Whether toml++'s whitespace test has no answer for the code point.
bool tomlppMisjudges(char32_t codePoint);

}  // namespace tavrimon::plans
