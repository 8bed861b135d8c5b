#include "console/keys/terminal_family.h"

#include <array>

namespace tavrimon {

namespace {

// TERM prefixes of the families with sequences of their own; every other terminal counts as xterm.
struct FamilyPrefix {
  std::string_view prefix;
  TerminalFamily family;
};
constexpr auto kFamilyPrefixes = std::to_array<FamilyPrefix>({
    {"rxvt", TerminalFamily::Rxvt},
    {"linux", TerminalFamily::Linux},
});

}  // namespace

TerminalFamily terminalFamilyOf(std::string_view term) {
  for (const auto& [prefix, family] : kFamilyPrefixes) {
    if (term.starts_with(prefix)) return family;
  }
  return TerminalFamily::Xterm;
}

}  // namespace tavrimon
