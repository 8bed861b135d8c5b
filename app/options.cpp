/*
 * Holds the table of command-line options and the code that reads it. Each row that takes
 * arguments or sets a switch carries a function that stores them in a CommandLine; some of these
 * look at what an earlier call left there, so the arguments have to be handed over in the order
 * typed. The lookups return pointers into the constant table, which stay good while the program
 * runs. The usage text is built from the same rows, so the order of the rows is also the order of
 * the help.
 */
#include "options.h"

#include <algorithm>
#include <array>

#include "app/answers/wrapped_text.h"
#include "app/exit_status.h"
#include "app/guard/signal_request.h"
#include "app/guard/transmit_signal.h"
#include "bands/files/amateur_bands.h"
#include "bands/files/plan_formats.h"
#include "bands/frequency_text.h"
#include "bands/nearest_name.h"
#include "bands/plan_catalogue.h"

namespace tavrimon {

namespace {

// What each option takes into the command line.
void takeFrequency(CommandLine& line, std::string_view text) {
  // A unit given as an argument of its own ("14074" "kHz") joins the number before it.
  const bool afterNumber = !line.frequencies.empty() && !line.frequencies.back().empty() &&
                           line.frequencies.back().back() >= '0' &&
                           line.frequencies.back().back() <= '9';
  // The digit test stops a second unit from joining: after "14074" and "kHz" the last entry is
  // "14074 kHz", which ends in a letter, so a following "MHz" becomes an entry of its own. A unit
  // with no entry before it does too.
  if ((isFrequencyUnit(text) || plans::isBandLengthUnit(text)) && afterNumber) {
    line.frequencies.back() += ' ';
    line.frequencies.back() += text;
  } else {
    line.frequencies.emplace_back(text);
  }
}
void takePlanName(CommandLine& line, std::string_view name) {
  line.planName = name;
}
// Shared by --follow and --watch, which are both modes, so one command line fills the address for
// one of them.
void takeRigAddress(CommandLine& line, std::string_view address) {
  line.rigAddress = address;
}
void takePlan(CommandLine& line, std::string_view plan) {
  // --plan may be repeated, so each call appends and the order given is kept.
  line.plans.emplace_back(plan);
}
void takeCheckFile(CommandLine& line, std::string_view file) {
  line.checkFiles.emplace_back(file);
}
// --export's first argument is the format, the others the plans.
void takeExportArgument(CommandLine& line, std::string_view argument) {
  // An empty format means that none has been taken yet: "gqrx hf 50" sets the format to "gqrx" and
  // appends "hf" and "50" to the plans.
  if (line.exportFormat.empty()) {
    line.exportFormat = argument;
  } else {
    line.exportPlans.emplace_back(argument);
  }
}
void takeMode(CommandLine& line, std::string_view mode) {
  line.signalMode = mode;
}
// "500" "Hz" as two arguments reads as "500 Hz".
void takeWidth(CommandLine& line, std::string_view width) {
  // The blank goes in only before a later argument, so a lone "2.7k" is kept as typed.
  if (!line.signalWidth.empty()) line.signalWidth += ' ';
  line.signalWidth += width;
}
void takeLicence(CommandLine& line, std::string_view licence) {
  line.licence = licence;
}
// A switch has no argument; the unnamed parameter is there so that the function fits OptionInfo's
// `take` pointer, as in the other setters below.
void setQuiet(CommandLine& line, std::string_view) {
  line.quiet = true;
}
void setJson(CommandLine& line, std::string_view) {
  line.json = true;
}
void setToConfig(CommandLine& line, std::string_view) {
  line.toConfig = true;
}
void setBrief(CommandLine& line, std::string_view) {
  line.brief = true;
}
void setCues(CommandLine& line, std::string_view) {
  line.cues = true;
}

// The names --print takes that completion offers: each plan's id and "all"
// (the menu letters are taken too, but offering them would only crowd the list).
std::vector<std::string> planCompletionWords() {
  std::vector<std::string> words;
  for (const plans::BuiltInPlan& plan : plans::kBuiltInPlans) words.emplace_back(plan.id);
  words.emplace_back("all");
  return words;
}

std::vector<std::string> formatWords() {
  std::vector<std::string> words;
  for (const plans::PlanFormat& format : plans::planFormats()) words.emplace_back(format.name);
  return words;
}

// A row's `goesWith` is a span and owns nothing, so the lists it views are arrays at namespace
// scope that live as long as the table.
constexpr std::array kJsonModes = {CommandLineAction::AskAt, CommandLineAction::Follow};
// Each mode in the table but --check, which takes its files as its own arguments.
constexpr std::array kPlanModes = {CommandLineAction::AskAt,     CommandLineAction::PrintPlan,
                                   CommandLineAction::ListPlans, CommandLineAction::Follow,
                                   CommandLineAction::Watch,     CommandLineAction::ExportPlans};
constexpr std::array kCuesModes = {CommandLineAction::Follow, CommandLineAction::Watch};
constexpr std::array kSignalModes = {CommandLineAction::AskAt, CommandLineAction::Follow,
                                     CommandLineAction::Watch};
constexpr std::array kQuietModes = {CommandLineAction::AskAt};
constexpr std::array kBriefModes = {CommandLineAction::AskAt};
constexpr std::array kExportModes = {CommandLineAction::ExportPlans};

std::vector<std::string> modeWords() {
  std::vector<std::string> words;
  for (const SignalMode& mode : signalModes()) words.emplace_back(mode.name);
  words.emplace_back(kRigWord);
  return words;
}

using enum OptionArguments;
using enum OptionKind;

// One row an option: name, argument, summary, completion words, what it
// takes, what a missing argument is called, its kind, the mode it chooses,
// the modes it goes with, and how it takes its arguments.
// clang-format off
const auto kOptions = std::to_array<OptionInfo>({
    {"--at", "FREQUENCY...", "say what the plans have at each frequency",
     nullptr, OneOrMore, "a frequency", Mode, CommandLineAction::AskAt, {}, takeFrequency},
    {"--json", "", "with --at: one JSON document; with --follow: one a line",
     nullptr, None, {}, Modifier, CommandLineAction::Run, kJsonModes, setJson},
    {"--brief", "", "with --at: leave the band's notes out",
     nullptr, None, {}, Modifier, CommandLineAction::Run, kBriefModes, setBrief},
    {"--mode", "MODE", "judge the signal sent in MODE (USB, LSB, CW, ...)",
     modeWords, One, "a mode", Modifier, CommandLineAction::Run, kSignalModes, takeMode},
    {"--width", "WIDTH", "its width: 2.7k, 2700, \"500 Hz\", rig (its passband)",
     nullptr, OneOrMore, "a width", Modifier, CommandLineAction::Run, kSignalModes, takeWidth},
    {"--licence", "CLASS", "judge it against this licence class too",
     nullptr, One, "a licence class", Modifier, CommandLineAction::Run, kSignalModes, takeLicence},
    {"--quiet", "", "with --at: print nothing, only set the status",
     nullptr, None, {}, Modifier, CommandLineAction::Run, kQuietModes, setQuiet},
    {"--print", "[PLAN]", "print a plan: hf, 50 ... 1200, a-f, all, or --plan's",
     planCompletionWords, Optional, "a plan", Mode, CommandLineAction::PrintPlan, {}, takePlanName},
    {"--list", "", "list the plans: name for --print, range, edition",
     nullptr, None, {}, Mode, CommandLineAction::ListPlans, {}, nullptr},
    {"--plan", "FILE|NAME", "answer from this plan file or plan name; repeatable",
     planCompletionWords, One, "a plan file or a plan's name", Modifier, CommandLineAction::Run,
     kPlanModes, takePlan, true},
    {"--follow", "[HOST[:PORT]]", "follow the radio through rigctld (127.0.0.1:4532)",
     nullptr, Optional, {}, Mode, CommandLineAction::Follow, {}, takeRigAddress},
    {"--watch", "[HOST[:PORT]]", "show the radio live on its band's plan, full screen",
     nullptr, Optional, {}, Mode, CommandLineAction::Watch, {}, takeRigAddress},
    {"--cues", "", "with --follow, --watch: tones at segment and band edges",
     nullptr, None, {}, Modifier, CommandLineAction::Run, kCuesModes, setCues},
    {"--check", "FILE...", "check plan files; say each fault as FILE:LINE: what",
     nullptr, OneOrMore, "a plan file", Mode, CommandLineAction::CheckPlans, {}, takeCheckFile,
     true},
    {"--export", "FORMAT [PLAN...]", "write plans in FORMAT (tavrimon, gqrx, sdrpp, ...)",
     formatWords, OneOrMore, "a format", Mode, CommandLineAction::ExportPlans, {},
     takeExportArgument, false, {}, planCompletionWords},
    {"--to-config", "", "with --export: write into the plan folder",
     nullptr, None, {}, Modifier, CommandLineAction::Run, kExportModes, setToConfig},
    {"--help", "", "print this text and exit",
     nullptr, None, {}, StandAlone, CommandLineAction::ShowHelp, {}, nullptr, false, "-h"},
    {"--version", "", "print the name and version and exit",
     nullptr, None, {}, StandAlone, CommandLineAction::ShowVersion, {}, nullptr},
});
// clang-format on

constexpr std::string_view kUsageIntro =
    "Shows the IARU Region 1 band plans in the terminal. Keys A to F choose a\n"
    "plan, any key turns its pages, Q ends. TAVRIMON_SOUND=off|auto|DEVICE\n"
    "chooses the sound. With an option it answers on standard output instead, as\n"
    "plain lines, and leaves the terminal alone; --watch shows the radio on its\n"
    "band's plan, full screen, until Q.\n"
    "\n"
    "Options:\n";

// Ends with the heading of the exit statuses, because usageText appends their list straight after
// it.
constexpr std::string_view kUsageTail =
    "\n"
    "Examples:\n"
    "  tavrimon --at 14.074\n"
    "  tavrimon --at 145.500 70.2 1296.2\n"
    "  tavrimon --at \"$(rigctl -m 2 f)\" --json\n"
    "  tavrimon --print hf | grep -i beacon\n"
    "  tavrimon --follow | espeak-ng          # say each change of segment\n"
    "\n"
    "Exit status:\n";

// Wrapped text and the synopsis are broken to fit this width, but the table's summaries are not:
// one that starts at column 24 has room for 55 characters.
constexpr std::size_t kLineWidth = 79;
constexpr std::size_t kSummaryColumn = 24;
// Two blanks and a status padded to four characters, as usageText writes them; the three numbers
// have to change together.
constexpr std::size_t kStatusColumn = 6;

}  // namespace

std::span<const OptionInfo> programOptions() {
  return kOptions;
}

const OptionInfo* findOption(std::string_view name) {
  for (const OptionInfo& option : kOptions) {
    // Without the test for an empty short name, an empty `name` would match the first row that has
    // none.
    if (option.name == name || (!option.shortName.empty() && option.shortName == name))
      return &option;
  }
  return nullptr;
}

const OptionInfo* nearestOption(std::string_view typed) {
  std::vector<std::string_view> names;
  // Only the long names are compared; findOption then turns the chosen name back into its row.
  for (const OptionInfo& option : kOptions) names.push_back(option.name);
  const std::optional<std::string_view> nearest = nearestName(typed, names);
  return nearest ? findOption(*nearest) : nullptr;
}

const OptionInfo* modeOption(CommandLineAction action) {
  for (const OptionInfo& option : kOptions) {
    // The kind has to be tested as well: modifiers carry CommandLineAction::Run, so asking for Run
    // would otherwise return --json instead of none.
    if (option.kind == OptionKind::Mode && option.action == action) return &option;
  }
  return nullptr;
}

namespace {

// "Usage: tavrimon [--help | --version]", then a line for each mode with its
// argument and the modifiers that go with it.
std::string usageSynopsis() {
  std::string text = "Usage: tavrimon [";
  std::string_view separator;
  for (const OptionInfo& option : kOptions) {
    if (option.kind != StandAlone) continue;
    text += separator;
    text += option.name;
    separator = " | ";
  }
  text += "]\n";
  // A mode's line goes on under its name where it would pass the line width.
  constexpr std::string_view kModeIndent = "       tavrimon ";
  for (const OptionInfo& mode : kOptions) {
    if (mode.kind != Mode) continue;
    std::string line = std::string(kModeIndent) + std::string(mode.name);
    if (!mode.argument.empty()) line += " " + std::string(mode.argument);
    for (const OptionInfo& modifier : kOptions) {
      // Modes and stand-alone options have an empty `goesWith`, so they drop out here without a
      // test of their kind.
      if (std::find(modifier.goesWith.begin(), modifier.goesWith.end(), mode.action) ==
          modifier.goesWith.end())
        continue;
      std::string item = " [" + std::string(modifier.name);
      if (!modifier.argument.empty()) item += " " + std::string(modifier.argument);
      item += "]";
      // The item is measured before it is added, so that it moves to the next line whole. For --at
      // the line is 33 characters with its argument and 66 after --json, --brief and --mode; "
      // [--width WIDTH]" would make it 82, so it starts a new line.
      if (line.size() + item.size() > kLineWidth) {
        text += line + '\n';
        // The indent ends where the mode's name ends, and each item begins with a blank, so the
        // brackets stand under the mode's argument.
        line = std::string(kModeIndent.size() + mode.name.size(), ' ');
      }
      line += item;
    }
    text += line + '\n';
  }
  return text;
}

}  // namespace

std::string usageText() {
  std::string text = usageSynopsis();
  text += kUsageIntro;
  for (const OptionInfo& option : kOptions) {
    std::string left = "  ";
    if (!option.shortName.empty()) {
      left += option.shortName;
      left += ", ";
    }
    left += option.name;
    if (!option.argument.empty()) {
      left += ' ';
      left += option.argument;
    }
    // At least two blanks part the option from its summary: "  --at FREQUENCY..." is 19 characters
    // and is padded to 24, while --follow with its argument is already 24 and pushes its summary
    // to column 26.
    left.resize(std::max(left.size() + 2, kSummaryColumn), ' ');
    text += left;
    text += option.summary;
    text += '\n';
  }
  text += '\n';
  std::string frequencies = "Frequencies: ";
  frequencies += kFrequencyFormsText;
  frequencies += ". ";
  frequencies += kBareNumberRuleText;
  text += wrappedText(frequencies, kLineWidth);
  text += kUsageTail;
  for (const ExitStatusMeaning& exit : kExitStatusMeanings) {
    std::string status = std::to_string(exit.status);
    // Pads the number to four characters; resize would also cut a longer one.
    status.resize(4, ' ');
    const std::string meaning = wrappedText(exit.meaning, kLineWidth - kStatusColumn);
    for (std::size_t start = 0; start < meaning.size();) {
      // Relies on wrappedText ending its last line with a line feed: a failed find gives npos,
      // which plus 1 wraps to 0, and the loop would start over without end.
      const std::size_t end = meaning.find('\n', start) + 1;
      // Only the first line of a meaning shows the status; the others are indented to the same
      // column.
      text += (start == 0 ? "  " + status : std::string(kStatusColumn, ' '));
      text += meaning.substr(start, end - start);
      start = end;
    }
  }
  text += "A signal that ends the program ends it as that signal.\n";
  return text;
}

}  // namespace tavrimon
