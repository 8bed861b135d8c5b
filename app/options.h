// The program's options, in one table: it writes the usage text (--help),
// the man page must list every entry, and a shell completion can read the
// words each option takes from it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavrimon {

struct OptionInfo {
  std::string_view name;                // "--at"
  std::string_view argument;            // its placeholder, "FREQUENCY...", or empty
  std::string_view summary;             // one line for --help
  std::vector<std::string> (*words)();  // the words it takes, for completion; or none
};

std::span<const OptionInfo> programOptions();

// The option named `name`, or none.
const OptionInfo* findOption(std::string_view name);

// The names --print takes: each plan's id, "all", and the menu letters.
std::vector<std::string> planNameWords();

// The usage text, generated from the table; it ends in a line feed.
std::string usageText();

}  // namespace tavrimon
