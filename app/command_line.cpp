#include "command_line.h"

namespace tavrimon {

const std::string_view kUsageText =
    "Usage: tavrimon [--help | --version]\n"
    "Shows the IARU Region 1 band plans in the terminal. Keys A to F choose a plan,\n"
    "any key turns its pages, Q ends. TAVRIMON_SOUND=off|auto|DEVICE chooses the sound.\n";
const std::string_view kVersionText = "tavrimon v1.1\n";

CommandLineAction commandLineAction(int argc, const char* const* argv) {
  if (argc <= 1) return CommandLineAction::Run;
  if (argc == 2) {
    const std::string_view option = argv[1];
    if (option == "--help") return CommandLineAction::ShowHelp;
    if (option == "--version") return CommandLineAction::ShowVersion;
  }
  return CommandLineAction::Misused;
}

}  // namespace tavrimon
