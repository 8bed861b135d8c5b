/*
 * Checks how arguments become a CommandLine: the action asked for, its values and flags and, on
 * misuse, the problem. The tests go through parse, which puts a program name in front as main
 * would receive it. Misuse comes back as an action of its own with its text in problem, and
 * misuseMessage turns that result into the line for the user. Odd values such as "-5" or an empty
 * address are passed on unchanged.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

// Configured into the build tree.
#include "tavrimon_version.h"

namespace tavrimon {
namespace {

CommandLine parse(std::initializer_list<const char*> arguments) {
  // The first entry is the program name, which the parser must skip: no arguments means a count of
  // 1. Unlike main's array this one has no closing null pointer, so the parser has to stop at the
  // count.
  std::vector<const char*> argv{"tavrimon"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, NoArgumentsRunsTheProgramAndHelpAndVersionStandAlone) {
  EXPECT_EQ(parse({}).action, CommandLineAction::Run);
  EXPECT_EQ(parse({"--help"}).action, CommandLineAction::ShowHelp);
  EXPECT_EQ(parse({"--version"}).action, CommandLineAction::ShowVersion);
  // Adjacent string literals are joined at compile time, so TAVRIMON_VERSION must be a string
  // literal.
  EXPECT_EQ(kVersionText, "tavrimon v" TAVRIMON_VERSION "\n");
}

TEST(CommandLineTest, AtTakesEveryArgumentUpToTheNextOptionAndAUnitJoinsItsNumber) {
  const CommandLine at = parse({"--at", "145.500", "70.2", "1296.2"});
  EXPECT_EQ(at.action, CommandLineAction::AskAt);
  EXPECT_EQ(at.frequencies, (std::vector<std::string>{"145.500", "70.2", "1296.2"}));
  EXPECT_FALSE(at.json);

  // "kHz" joins 14074 and "M" joins 1296, but "14074k" already has its unit, so the "kHz" after it
  // stays an entry of its own.
  const CommandLine units = parse({"--at", "14074", "kHz", "1296", "M", "14074k", "kHz"});
  EXPECT_EQ(units.frequencies, (std::vector<std::string>{"14074 kHz", "1296 M", "14074k", "kHz"}));
  // White space around a unit of its own is taken as around a frequency.
  EXPECT_EQ(parse({"--at", "14074", "kHz\n"}).frequencies, std::vector<std::string>{"14074 kHz\n"});

  // --json may come before its mode, and "-5" with its single dash is a frequency and no option.
  const CommandLine json = parse({"--json", "--at", "14.074", "-5"});
  EXPECT_EQ(json.action, CommandLineAction::AskAt);
  EXPECT_TRUE(json.json);
  EXPECT_EQ(json.frequencies, (std::vector<std::string>{"14.074", "-5"}));

  // An option ends the list and is not taken for a frequency.
  const CommandLine after = parse({"--at", "14.074", "--json"});
  EXPECT_TRUE(after.json);
  EXPECT_EQ(after.frequencies, std::vector<std::string>{"14.074"});

  // The value after the equals sign is the first entry, and the list goes on from there.
  const CommandLine attached = parse({"--at=14.074", "7.05"});
  EXPECT_EQ(attached.frequencies, (std::vector<std::string>{"14.074", "7.05"}));
}

TEST(CommandLineTest, PrintTakesOnePlanNameAndListNone) {
  const CommandLine print = parse({"--print", "144"});
  EXPECT_EQ(print.action, CommandLineAction::PrintPlan);
  EXPECT_EQ(print.planName, "144");
  EXPECT_EQ(parse({"--print=hf"}).planName, "hf");
  EXPECT_EQ(parse({"--list"}).action, CommandLineAction::ListPlans);
}

TEST(CommandLineTest, FollowTakesAnAddressIfOneFollowsAndGoesWithJsonAndCues) {
  const CommandLine plain = parse({"--follow"});
  EXPECT_EQ(plain.action, CommandLineAction::Follow);
  // No address is nullopt and an empty one is "", and the two must stay distinct.
  EXPECT_EQ(plain.rigAddress, std::nullopt);
  // An empty address is kept, for --follow to refuse.
  EXPECT_EQ(parse({"--follow", ""}).rigAddress, "");
  EXPECT_EQ(parse({"--follow="}).rigAddress, "");
  EXPECT_FALSE(plain.cues);
  EXPECT_FALSE(plain.json);

  const CommandLine address = parse({"--follow", "radio:4533", "--cues", "--json"});
  EXPECT_EQ(address.action, CommandLineAction::Follow);
  EXPECT_EQ(address.rigAddress, "radio:4533");
  EXPECT_TRUE(address.cues);
  EXPECT_TRUE(address.json);

  // All after the equals sign is the address, colons and brackets included.
  EXPECT_EQ(parse({"--follow=[::1]:4534"}).rigAddress, "[::1]:4534");
  // --cues is accepted before its mode but refused alone, so whether it fits can be judged only
  // after the mode is known.
  const CommandLine before = parse({"--cues", "--follow", ":7356"});
  EXPECT_EQ(before.action, CommandLineAction::Follow);
  EXPECT_EQ(before.rigAddress, ":7356");
  EXPECT_TRUE(before.cues);

  const CommandLine watch = parse({"--watch", "radio:4533", "--cues"});
  EXPECT_EQ(watch.action, CommandLineAction::Watch);
  EXPECT_EQ(watch.rigAddress, "radio:4533");
  EXPECT_TRUE(watch.cues);
  EXPECT_EQ(parse({"--watch"}).rigAddress, std::nullopt);

  // The address may also come after any option.
  const CommandLine after = parse({"--watch", "--plan", "f.toml", ":4532"});
  // --plan takes "f.toml" as its own value, which leaves ":4532" as the address.
  EXPECT_EQ(after.action, CommandLineAction::Watch);
  EXPECT_EQ(after.rigAddress, ":4532");
  EXPECT_EQ(after.plans, std::vector<std::string>{"f.toml"});
  EXPECT_EQ(parse({"--follow", "--json", "radio"}).rigAddress, "radio");
}

// One wrong command line and the text expected for it: the bare problem in one test, the whole
// message in the other.
struct MisuseCase {
  // Holds no copy of the words. Their array lasts as long as the table initialised with it, so a
  // case must not be kept beyond its table.
  std::initializer_list<const char*> arguments;
  const char* problem;
};

TEST(CommandLineTest, MisuseSaysWhatIsWrong) {
  // A second mode is refused even when it repeats the first, as in --list --list. --help and
  // --version refuse company on either side, and --follow takes one address, so a second word is
  // left over.
  const MisuseCase cases[] = {
      {{"--frequency"}, "unknown option \"--frequency\""},
      {{"14.074"}, "unexpected argument \"14.074\""},
      {{"--at"}, "--at needs a frequency"},
      {{"--at", "--json"}, "--at needs a frequency"},
      {{"--print"}, "--print needs a plan or --plan"},
      {{"--at", "14.074", "--print", "hf"},
       "give one of --at, --print, --list, --follow, --watch, --check and --export"},
      {{"--list", "--list"},
       "give one of --at, --print, --list, --follow, --watch, --check and --export"},
      {{"--list", "extra"}, "unexpected argument \"extra\""},
      {{"--print", "hf", "--json"}, "--json goes with --at or --follow only"},
      {{"--list", "--json"}, "--json goes with --at or --follow only"},
      {{"--json"}, "--json goes with --at or --follow only"},
      {{"--help", "--at", "14"}, "--help takes no other argument"},
      {{"--at", "14", "--version"}, "--version takes no other argument"},
      {{"--list=all"}, "unknown option \"--list=all\""},
      {{"--follow", "--at", "14"},
       "give one of --at, --print, --list, --follow, --watch, --check and --export"},
      {{"--follow", "host", "extra"}, "unexpected argument \"extra\""},
      {{"--cues"}, "--cues goes with --follow or --watch only"},
      {{"--at", "14", "--cues"}, "--cues goes with --follow or --watch only"},
      {{"--follow", "--cues=yes"}, "unknown option \"--cues=yes\""},
      {{"--watch", "--json"}, "--json goes with --at or --follow only"},
      {{"--watch", "--follow"},
       "give one of --at, --print, --list, --follow, --watch, --check and --export"},
      // What was typed is quoted printably: no escape reaches the terminal.
      {{"--\x1b]0;owned\x07"}, "unknown option \"--\\x1B]0;owned\\x07\""},
      {{"\xff\xfe"}, "unexpected argument \"\\xFF\\xFE\""},
  };
  for (const MisuseCase& c : cases) {
    const CommandLine line = parse(c.arguments);
    // Names the row in each failure, since the checks alone do not show which arguments were
    // parsed.
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(line.action, CommandLineAction::Misused);
    EXPECT_EQ(line.problem, c.problem);
  }
}

TEST(CommandLineTest, MisuseIsOneLineNamingTheOptionMeantWhereOneIsNear) {
  // "--lsit" has two letters swapped, "-list" lacks a dash and so counts as an argument, and
  // "--versoin=2" is matched by the name before the equals sign. "--list=all" gets no suggestion,
  // as its name is already right and the value is what does not belong.
  const MisuseCase cases[] = {
      {{"--lsit"},
       "tavrimon: unknown option \"--lsit\" (did you mean --list?); try tavrimon --help"},
      {{"-list"},
       "tavrimon: unexpected argument \"-list\" (did you mean --list?); try tavrimon --help"},
      {{"--at", "14", "--jsno"},
       "tavrimon: unknown option \"--jsno\" (did you mean --json?); try tavrimon --help"},
      {{"--versoin=2"},
       "tavrimon: unknown option \"--versoin=2\" (did you mean --version?); try tavrimon --help"},
      // Nothing near: no guess.
      {{"--frequency"}, "tavrimon: unknown option \"--frequency\"; try tavrimon --help"},
      {{"--list=all"}, "tavrimon: unknown option \"--list=all\"; try tavrimon --help"},
      {{"--json"}, "tavrimon: --json goes with --at or --follow only; try tavrimon --help"},
  };
  for (const MisuseCase& c : cases) {
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(misuseMessage(parse(c.arguments)), c.problem);
  }
}

TEST(CommandLineTest, ShortHelpAndPrintOfThePlansChosen) {
  EXPECT_EQ(parse({"-h"}).action, CommandLineAction::ShowHelp);
  // The short form is held to the same rule as --help and takes no company.
  EXPECT_EQ(parse({"-h", "--list"}).action, CommandLineAction::Misused);
  // "-" and a negative number stay arguments, for the modes to judge.
  EXPECT_EQ(parse({"--at", "-5"}).frequencies, std::vector<std::string>{"-5"});
  // --print alone is misuse, but with --plan it needs no name. planName then stays empty, which
  // tells this case from a named plan.
  const CommandLine chosen = parse({"--print", "--plan", "mine.toml"});
  EXPECT_EQ(chosen.action, CommandLineAction::PrintPlan);
  EXPECT_EQ(chosen.planName, "");
  EXPECT_EQ(chosen.plans, std::vector<std::string>{"mine.toml"});
  // A name and a --plan file may be given together, and the name is kept.
  EXPECT_EQ(parse({"--print", "hf", "--plan", "mine.toml"}).planName, "hf");
}

}  // namespace
}  // namespace tavrimon
