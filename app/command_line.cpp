/*
 * Turns argv into a CommandLine, guided by the option table. parseCommandLine walks the arguments
 * once: it finds each option, sets the action if it is a mode, and lets takeArguments hand its
 * values to the option's own `take`. Checks that depend on the whole line, such as whether a
 * modifier suits the mode, wait until the walk is over. A misuse returns at once with a problem
 * text, which misuseMessage completes for the user.
 */
#include "command_line.h"

#include <algorithm>

#include "app/answers/printable_text.h"
#include "app/options.h"

// Configured into the build tree.
#include "tavrimon_version.h"

namespace tavrimon {

namespace {

const std::string& usageTextStorage() {
  // A function's static lives to the end of the program, which kUsageText needs, being only a view
  // of this string.
  static const std::string text = usageText();
  return text;
}

// A long option, or a short one the table names ("-h"); "-" and "-5" are arguments.
bool isOptionLike(std::string_view argument) {
  // An unknown "--name" still counts as an option, so that it is reported as one and not taken for
  // a value.
  return argument.starts_with("--") || (argument.size() == 2 && findOption(argument) != nullptr);
}

CommandLine misused(std::string problem) {
  // A fresh CommandLine: nothing read before the mistake is passed on.
  CommandLine line;
  line.action = CommandLineAction::Misused;
  line.problem = std::move(problem);
  return line;
}

// "--at, --print, --list and --follow" (`last` "and"), or with "or".
std::string namesOf(const std::vector<std::string_view>& names, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With four names, the second and third follow a comma and the fourth follows `last`; a single
    // name stands alone.
    if (i > 0) text += i + 1 == names.size() ? " " + std::string(last) + " " : ", ";
    text += names[i];
  }
  return text;
}

// The names come from the option table, so a mode added there appears in the message too.
std::string oneModeProblem() {
  std::vector<std::string_view> modes;
  for (const OptionInfo& option : programOptions()) {
    if (option.kind == OptionKind::Mode) modes.push_back(option.name);
  }
  return "give one of " + namesOf(modes, "and");
}

std::string goesWithProblem(const OptionInfo& modifier) {
  std::vector<std::string_view> modes;
  for (const CommandLineAction action : modifier.goesWith)
    modes.push_back(modeOption(action)->name);
  return std::string(modifier.name) + " goes with " + namesOf(modes, "or") + " only";
}

// Reads the arguments `option` takes from argv[i + 1] on (and `attached`,
// the text after "=" if there was one), moving `i` past them; a problem, or empty.
std::string takeArguments(const OptionInfo& option, const std::string_view* attached, int argc,
                          const char* const* argv, int& i, CommandLine& line) {
  const auto take = [&](std::string_view argument) {
    if (option.take != nullptr) option.take(line, argument);
  };
  const auto nextIsArgument = [&] { return i + 1 < argc && !isOptionLike(argv[i + 1]); };
  switch (option.takes) {
    case OptionArguments::None:
      take({});
      return {};
    case OptionArguments::One:
      // `attached` is null without "=", and points to an empty text for "--name=", which therefore
      // counts as a value given.
      if (attached != nullptr) {
        take(*attached);
      } else if (i + 1 < argc) {
        // A required value is taken even if it looks like an option, unlike the optional and
        // repeated ones, which stop there.
        take(argv[++i]);
      } else {
        return std::string(option.name) + " needs " + std::string(option.needs);
      }
      return {};
    case OptionArguments::Optional:
      if (attached != nullptr) {
        take(*attached);
      } else if (nextIsArgument()) {
        take(argv[++i]);
      }
      return {};
    case OptionArguments::OneOrMore: {
      int taken = 0;
      if (attached != nullptr) take(*attached), ++taken;
      // An attached value doesn't end the list: "--at=14.074 7.030" takes both.
      for (; nextIsArgument(); ++taken) take(argv[++i]);
      if (taken == 0) return std::string(option.name) + " needs " + std::string(option.needs);
      return {};
    }
  }
  return {};
}

}  // namespace

const std::string_view kUsageText = usageTextStorage();
const std::string_view kVersionText = "tavrimon v" TAVRIMON_VERSION "\n";

CommandLine parseCommandLine(int argc, const char* const* argv) {
  CommandLine line;
  std::vector<const OptionInfo*> modifiers;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // --follow's and --watch's address may come after any option.
    const bool followsRig =
        line.action == CommandLineAction::Follow || line.action == CommandLineAction::Watch;
    // Only the first stray argument becomes the address, and only after the mode has been read; a
    // second one is reported as unexpected.
    if (!isOptionLike(argument) && followsRig && !line.rigAddress) {
      line.rigAddress = std::string(argument);
      continue;
    }
    if (!isOptionLike(argument)) {
      CommandLine unexpected = misused("unexpected argument \"" + printableText(argument) + "\"");
      if (argument.starts_with("-")) {
        if (const OptionInfo* near = nearestOption(argument)) unexpected.meant = near->name;
      }
      return unexpected;
    }
    // --print=144 and --at=14.074 as well as --print 144 and --at 14.074.
    const std::size_t equals = argument.find('=');
    // For "--print=144" `equals` is 7, giving "--print" and "144". Without "=", substr takes the
    // whole argument as the name.
    const std::string_view name = argument.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : argument.substr(equals + 1);
    const OptionInfo* option = findOption(name);
    const bool attached = equals != std::string_view::npos;
    if (option == nullptr || (attached && option->takes == OptionArguments::None)) {
      CommandLine unknown = misused("unknown option \"" + printableText(argument) + "\"");
      // A known option that takes no value gets no suggestion, as its name was right.
      if (option == nullptr) {
        if (const OptionInfo* near = nearestOption(name)) unknown.meant = near->name;
      }
      return unknown;
    }
    switch (option->kind) {
      case OptionKind::StandAlone:
        // argc counts the program's name, so 2 means the option is alone.
        if (argc != 2) return misused(std::string(option->name) + " takes no other argument");
        line.action = option->action;
        return line;
      case OptionKind::Mode:
        // Run means that no mode has been read yet, so a second mode is refused, even the same one
        // again.
        if (line.action != CommandLineAction::Run) return misused(oneModeProblem());
        line.action = option->action;
        break;
      case OptionKind::Modifier:
        modifiers.push_back(option);
        break;
    }
    const std::string problem =
        takeArguments(*option, attached ? &value : nullptr, argc, argv, i, line);
    if (!problem.empty()) return misused(problem);
  }
  // Checked after the loop because a modifier may stand before its mode.
  for (const OptionInfo* modifier : modifiers) {
    if (std::find(modifier->goesWith.begin(), modifier->goesWith.end(), line.action) ==
        modifier->goesWith.end())
      return misused(goesWithProblem(*modifier));
  }
  // --print without a name prints the plans --plan chose.
  if (line.action == CommandLineAction::PrintPlan && line.planName.empty() && line.plans.empty())
    return misused("--print needs " + std::string(modeOption(line.action)->needs) + " or --plan");
  return line;
}

// Gives, for example, "tavrimon: unknown option "--prnt" (did you mean --print?); try tavrimon
// --help", without a line feed.
std::string misuseMessage(const CommandLine& line) {
  std::string message = "tavrimon: " + line.problem;
  if (!line.meant.empty()) message += " (did you mean " + std::string(line.meant) + "?)";
  message += "; try tavrimon --help";
  return message;
}

}  // namespace tavrimon
