// The program's options, in one table: each row says what the option takes
// and what it sets, and drives the parser (command_line.cpp), the usage text
// (--help), the man page's list (checked by a test) and the bash completion.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"

namespace tavrimon {

// How many arguments an option takes after it (or attached as --name=VALUE).
enum class OptionArguments {
  None,       // a switch
  One,        // exactly one, whatever it looks like
  Optional,   // one if the next argument is no option
  OneOrMore,  // every argument up to the next option, at least one
};

enum class OptionKind {
  Mode,        // chooses what the program does; only one is given
  Modifier,    // goes with the modes in `goesWith`
  StandAlone,  // --help, --version: alone on the line
};

struct OptionInfo {
  std::string_view name;                          // "--at"
  std::string_view argument;                      // its placeholder, "FREQUENCY...", or empty
  std::string_view summary;                       // one line for --help
  std::vector<std::string> (*words)() = nullptr;  // the words completion offers, or none
  OptionArguments takes = OptionArguments::None;
  std::string_view needs = {};  // what a missing argument is called: "a frequency"
  OptionKind kind = OptionKind::Modifier;
  CommandLineAction action = CommandLineAction::Run;  // the mode it chooses
  std::span<const CommandLineAction> goesWith = {};   // a modifier's modes
  // Takes one argument into the command line (or, for a switch, sets it).
  void (*take)(CommandLine& line, std::string_view argument) = nullptr;
  bool takesFiles = false;          // its arguments may be files: completion offers file names too
  std::string_view shortName = {};  // "-h", or empty
  // A mode's words for the arguments after its first (--export's plans), or none.
  std::vector<std::string> (*furtherWords)() = nullptr;
};

std::span<const OptionInfo> programOptions();

// The option named `name` (its name or its short name), or none.
const OptionInfo* findOption(std::string_view name);
// The option that chooses `action`, or none.
const OptionInfo* modeOption(CommandLineAction action);

// The option whose name `typed` is most likely a slip for, or none.
const OptionInfo* nearestOption(std::string_view typed);

// The usage text, generated from the table; it ends in a line feed.
std::string usageText();

}  // namespace tavrimon
