// The command line: without arguments the program runs in the terminal; the
// options of app/options.h ask the plans instead (--at, --print, --list,
// with --json for --at, and --plan to choose them), follow the radio
// (--follow, with --json and --cues), show it live on the plan (--watch, with
// --cues), judge a signal against them (--mode, --width, --licence, --quiet
// with --at), check or convert plan files (--check, --export), or answer --help
// and --version.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrimon {

enum class CommandLineAction {
  Run,
  ShowHelp,
  ShowVersion,
  AskAt,
  PrintPlan,
  ListPlans,
  Follow,
  Watch,
  CheckPlans,
  ExportPlans,
  Misused
};

struct CommandLine {
  CommandLineAction action = CommandLineAction::Run;
  // --at's frequency texts; a unit given as an argument of its own
  // ("14074" "kHz") is joined to the number before it ("14074 kHz").
  std::vector<std::string> frequencies;
  std::string planName;  // --print's argument
  bool json = false;     // --json, which goes with --at or --follow
  bool brief = false;    // --brief, which goes with --at: no notes
  // --follow's or --watch's HOST[:PORT]: none for the default, empty when given empty
  std::optional<std::string> rigAddress;
  bool cues = false;               // --cues, which goes with --follow or --watch
  std::vector<std::string> plans;  // each --plan's FILE or NAME, in order
  // The transmit guard's signal: --mode's name, --width's text (a unit given
  // as an argument of its own joined to it), --licence's class; and --quiet.
  std::string signalMode;
  std::string signalWidth;
  std::string licence;
  bool quiet = false;
  std::vector<std::string> checkFiles;   // --check's files
  std::string exportFormat;              // --export's FORMAT
  std::vector<std::string> exportPlans;  // the PLAN names after it
  bool toConfig = false;                 // --to-config: --export into the plan folder
  std::string problem;     // when misused: what is wrong, one line without a line feed
  std::string_view meant;  // when misused: the option most likely meant, or empty
};

CommandLine parseCommandLine(int argc, const char* const* argv);

// What a misused command line says on one line (without its line feed):
// the problem, the option meant where one is near, and where to read more.
std::string misuseMessage(const CommandLine& line);

// The usage text, and the name and version, each ending in a line feed.
extern const std::string_view kUsageText;
extern const std::string_view kVersionText;

}  // namespace tavrimon
