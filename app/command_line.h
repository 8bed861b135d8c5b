// The command line: the program takes no arguments but the two every Unix
// program answers, --help and --version.
#pragma once

#include <string_view>

namespace tavrimon {

enum class CommandLineAction { Run, ShowHelp, ShowVersion, Misused };

CommandLineAction commandLineAction(int argc, const char* const* argv);

// The usage text, and the name and version, each ending in a line feed.
extern const std::string_view kUsageText;
extern const std::string_view kVersionText;

}  // namespace tavrimon
