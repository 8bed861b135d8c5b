// A cheap look at a JSON file's first character and its keys, for telling
// the JSON formats apart before reading one.
#pragma once

#include <string_view>

namespace tavrimon::plans {

// The first character that is not JSON white space, or '\0'.
char firstJsonCharacter(std::string_view bytes);

// Whether `"key"` followed by a colon appears anywhere in `bytes`.
bool mentionsJsonKey(std::string_view bytes, std::string_view key);

}  // namespace tavrimon::plans
