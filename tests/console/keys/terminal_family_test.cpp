/*
 * Checks that a terminal's type name picks its family by how it starts: "rxvt" and "linux" match
 * with or without a suffix, while "xrxvt", an empty name and unrelated types such as "vt220" come
 * out as Xterm.
 */
#include "console/keys/terminal_family.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tavrimon {
namespace {

TEST(TerminalFamilyTest, FamilyOfTerminalType) {
  constexpr auto kXterm = TerminalFamily::Xterm;
  constexpr auto kRxvt = TerminalFamily::Rxvt;
  constexpr auto kLinux = TerminalFamily::Linux;
  constexpr struct {
    std::string_view term;
    TerminalFamily family;
  } kCases[] = {
      {"rxvt", kRxvt},
      {"rxvt-unicode-256color", kRxvt},
      {"linux", kLinux},
      {"linux-16color", kLinux},
      {"xterm-256color", kXterm},
      {"screen", kXterm},
      {"tmux-256color", kXterm},
      {"vt220", kXterm},
      {"", kXterm},
      {"xrxvt", kXterm},
  };
  for (const auto& [term, family] : kCases) {
    EXPECT_EQ(terminalFamilyOf(term), family) << term;
  }
}

}  // namespace
}  // namespace tavrimon
