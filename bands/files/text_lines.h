// The lines of a text plan file, for the readers that read it line by line.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tavrimon::plans {

// `bytes` split at each "\n", a "\r" before it dropped; a last line without
// "\n" counts, an empty one after the last "\n" does not.
std::vector<std::string_view> textLines(std::string_view bytes);
// The first of `rest`'s lines as textLines gives them, taken off `rest`.
std::string_view nextTextLine(std::string_view& rest);

// `text` split at every `separator`, each part trimmed of blanks and tabs.
std::vector<std::string_view> splitFields(std::string_view text, char separator);

// `text` without blanks and tabs at either end.
std::string_view trimmedField(std::string_view text);

}  // namespace tavrimon::plans
