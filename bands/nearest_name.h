// The name a mistyped one was most likely meant to be: the plan files' keys
// and the command line's options both answer "did you mean ...?" with it.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace tavrimon {

// The one of `names` within two single-character edits of `typed` (the
// nearest, the first of equals), or none.
std::optional<std::string_view> nearestName(std::string_view typed,
                                            std::span<const std::string_view> names);

}  // namespace tavrimon
