#include "command_line.h"

#include "app/answers/frequency_text.h"
#include "app/options.h"

// Configured into the build tree.
#include "tavrimon_version.h"

namespace tavrimon {

namespace {

const std::string& usageTextStorage() {
  static const std::string text = usageText();
  return text;
}

bool isOptionLike(std::string_view argument) {
  return argument.starts_with("--");
}

bool endsInDigit(std::string_view text) {
  return !text.empty() && text.back() >= '0' && text.back() <= '9';
}

CommandLine only(CommandLineAction action) {
  CommandLine line;
  line.action = action;
  return line;
}

CommandLine misused(std::string problem) {
  CommandLine line = only(CommandLineAction::Misused);
  line.problem = std::move(problem);
  return line;
}

// Sets the mode, unless one is set already.
bool chooseMode(CommandLine& line, CommandLineAction action) {
  if (line.action != CommandLineAction::Run) return false;
  line.action = action;
  return true;
}

}  // namespace

const std::string_view kUsageText = usageTextStorage();
const std::string_view kVersionText = "tavrimon v" TAVRIMON_VERSION "\n";

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  if (argc == 2) {
    const std::string_view option = argv[1];
    if (option == "--help") return only(CommandLineAction::ShowHelp);
    if (option == "--version") return only(CommandLineAction::ShowVersion);
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // --print=144 and --at=14.074 as well as --print 144 and --at 14.074.
    const std::size_t equals = argument.find('=');
    const std::string_view name = isOptionLike(argument) ? argument.substr(0, equals) : argument;
    const bool attached = isOptionLike(argument) && equals != std::string_view::npos;
    const std::string_view value = attached ? argument.substr(equals + 1) : std::string_view{};
    if (name == "--at") {
      if (!chooseMode(line, CommandLineAction::AskAt))
        return misused("give one of --at, --print, --list and --follow");
      if (attached) line.frequencies.emplace_back(value);
      for (; i + 1 < argc && !isOptionLike(argv[i + 1]); ++i) {
        const std::string_view text = argv[i + 1];
        if (isFrequencyUnit(text) && !line.frequencies.empty() &&
            endsInDigit(line.frequencies.back())) {
          line.frequencies.back() += ' ';
          line.frequencies.back() += text;
        } else {
          line.frequencies.emplace_back(text);
        }
      }
      if (line.frequencies.empty()) return misused("--at needs a frequency");
    } else if (name == "--print") {
      if (!chooseMode(line, CommandLineAction::PrintPlan))
        return misused("give one of --at, --print, --list and --follow");
      if (attached) {
        line.planName = value;
      } else if (i + 1 < argc) {
        line.planName = argv[++i];
      } else {
        return misused("--print needs a plan");
      }
    } else if (name == "--list" && !attached) {
      if (!chooseMode(line, CommandLineAction::ListPlans))
        return misused("give one of --at, --print, --list and --follow");
    } else if (name == "--follow") {
      if (!chooseMode(line, CommandLineAction::Follow))
        return misused("give one of --at, --print, --list and --follow");
      if (attached) {
        line.rigAddress = value;
      } else if (i + 1 < argc && !isOptionLike(argv[i + 1])) {
        line.rigAddress = argv[++i];
      }
    } else if (name == "--cues" && !attached) {
      line.cues = true;
    } else if (name == "--json" && !attached) {
      line.json = true;
    } else if (name == "--help" || name == "--version") {
      return misused(std::string(name) + " takes no other argument");
    } else {
      const std::string_view kind =
          isOptionLike(argument) ? "unknown option" : "unexpected argument";
      return misused(std::string(kind) + " \"" + std::string(argument) + "\"");
    }
  }
  if (line.json && line.action != CommandLineAction::AskAt &&
      line.action != CommandLineAction::Follow)
    return misused("--json goes with --at or --follow only");
  if (line.cues && line.action != CommandLineAction::Follow)
    return misused("--cues goes with --follow only");
  return line;
}

CommandLineAction commandLineAction(int argc, const char* const* argv) {
  return parseCommandLine(argc, argv).action;
}

}  // namespace tavrimon
