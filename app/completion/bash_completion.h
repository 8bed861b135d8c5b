// The bash completion script, written from the program's table of options:
// the option names, and after an option the words it takes.
#pragma once

#include <span>
#include <string>

#include "app/options.h"

namespace tavrimon {

// The script that defines _tavrimon and registers it for tavrimon. Throws
// std::invalid_argument for a name or word that is not one plain shell word.
std::string bashCompletionScript(std::span<const OptionInfo> options);

}  // namespace tavrimon
