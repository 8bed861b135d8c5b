/*
 * Holds the option table, the usage text and the man page to each other. The tests walk
 * programOptions() and look for each entry in usageText() and in the OPTIONS section read from the
 * source tree, so a new option fails here until both texts have it. Others hold the usage text to
 * the exit statuses, the line width and a literal synopsis. The tests only read and share no
 * state, so their order does not matter.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/exit_status.h"
#include "bands/frequency_text.h"
#include "bands/plan_data.h"

namespace tavrimon {
namespace {

// The man page's OPTIONS section, from its heading to the next one.
std::string manPageOptions() {
  // The macro is joined to the path as a string literal. A page that cannot be opened reads as
  // empty, so the function returns an empty string and the caller's assertion stops the test.
  std::ifstream file(TAVRIMON_SOURCE_DIR "/app/tavrimon.1");
  std::stringstream text;
  text << file.rdbuf();
  const std::string page = text.str();
  const std::size_t start = page.find("\n.SH OPTIONS\n");
  if (start == std::string::npos) return {};
  // Searching from start + 1 keeps the OPTIONS heading from matching itself. With no later
  // heading, end is npos and substr cuts the oversized count at the end of the page.
  const std::size_t end = page.find("\n.SH ", start + 1);
  return page.substr(start, end - start);
}

// troff writes a hyphen in an option name as "\-".
std::string troffName(std::string_view name) {
  std::string escaped;
  for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  return escaped;
}

TEST(OptionsTest, EveryOptionIsInTheUsageTextAndTheManPage) {
  const std::string usage = usageText();
  const std::string manOptions = manPageOptions();
  ASSERT_FALSE(manOptions.empty());
  for (const OptionInfo& option : programOptions()) {
    SCOPED_TRACE(std::string(option.name));
    std::string withArgument(option.name);
    if (!option.argument.empty()) withArgument += " " + std::string(option.argument);
    // The spaces on both sides make the name and argument match as a whole, not as the start of a
    // longer word.
    EXPECT_NE(usage.find(" " + withArgument + " "), std::string::npos);
    EXPECT_NE(usage.find(option.summary), std::string::npos);
    // An entry: ".TP", then the name in bold and its argument in italics.
    // With a short name: ".BR" and both names.
    const std::string entry =
        !option.shortName.empty()
            ? ".TP\n.BR " + troffName(option.shortName) + " \", \" " + troffName(option.name) + "\n"
        : option.argument.empty()
            ? ".TP\n.B " + troffName(option.name) + "\n"
            : ".TP\n.BI " + troffName(option.name) + " \" " + std::string(option.argument) + "\"\n";
    EXPECT_NE(manOptions.find(entry), std::string::npos) << entry;
  }
}

TEST(OptionsTest, TheUsageTextIsWhatHelpPrintsAndKeepsWithinEightyColumns) {
  const std::string usage = usageText();
  EXPECT_EQ(std::string(kUsageText), usage);
  EXPECT_EQ(usage.rfind("Usage: tavrimon", 0), 0u);
  std::istringstream lines(usage);
  // At most 79 characters, as a line that fills column 80 can wrap on some terminals. getline has
  // already dropped the newline.
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 79u) << line;
  EXPECT_NE(usage.find("tavrimon --at \"$(rigctl -m 2 f)\""), std::string::npos);
  // The rules may be broken over lines, so each newline becomes one space before the search. This
  // only works while the continuation lines are not indented.
  std::string oneLine = usage;
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  EXPECT_NE(oneLine.find(kBareNumberRuleText), std::string::npos) << usage;
  EXPECT_NE(oneLine.find(kFrequencyFormsText), std::string::npos) << usage;
}

TEST(OptionsTest, TheUsageTextSaysEveryExitStatusInOrder) {
  const std::string usage = usageText();
  std::size_t at = usage.find("\nExit status:\n");
  ASSERT_NE(at, std::string::npos);
  for (const ExitStatusMeaning& exit : kExitStatusMeanings) {
    SCOPED_TRACE(exit.status);
    // Each search starts at the last hit, so the statuses must stand in the table's order. After a
    // miss the position is npos and the later searches miss too.
    at = usage.find("\n  " + std::to_string(exit.status) + " ", at);
    EXPECT_NE(at, std::string::npos);
  }
  // --check's own two, however the lines are broken.
  std::string words;
  std::istringstream in(usage);
  for (std::string word; in >> word;) words += word + " ";
  EXPECT_NE(words.find("--check: an error"), std::string::npos) << words;
  EXPECT_NE(words.find("--check: warnings only"), std::string::npos) << words;
}

TEST(OptionsTest, NamesAreOptionsAndCompletionOffersEveryPlansIdAndAllAfterPrint) {
  std::set<std::string_view> names;
  for (const OptionInfo& option : programOptions()) {
    EXPECT_EQ(option.name.rfind("--", 0), 0u) << option.name;
    EXPECT_TRUE(names.insert(option.name).second) << option.name;
    // Addresses are compared: findOption must return the table's own entry, not an equal copy.
    EXPECT_EQ(findOption(option.name), &option);
    // Every modifier goes with a mode that is in the table.
    for (const CommandLineAction mode : option.goesWith) EXPECT_NE(modeOption(mode), nullptr);
  }
  EXPECT_EQ(findOption("--frequency"), nullptr);
  const OptionInfo* print = findOption("--print");
  ASSERT_NE(print, nullptr);
  ASSERT_NE(print->words, nullptr);
  const std::vector<std::string> words = print->words();
  std::set<std::string> expected = {"all"};
  for (const plans::Plan& plan : plans::allPlans()) expected.insert(std::string(plan.id));
  EXPECT_EQ(std::set<std::string>(words.begin(), words.end()), expected);
  // The sets above hide duplicates; the count shows a word offered twice.
  EXPECT_EQ(words.size(), expected.size());
}

TEST(OptionsTest, TheUsageLinesNameEachModeWithTheOptionsThatGoWithIt) {
  const std::string usage = usageText();
  // rfind at position 0 is a prefix test, so the line breaks and the indent under each mode's
  // first argument count too.
  EXPECT_EQ(
      usage.rfind("Usage: tavrimon [--help | --version]\n"
                  "       tavrimon --at FREQUENCY... [--json] [--brief] [--mode MODE]\n"
                  "                     [--width WIDTH] [--licence CLASS] [--quiet]\n"
                  "                     [--plan FILE|NAME]\n"
                  "       tavrimon --print [PLAN] [--plan FILE|NAME]\n"
                  "       tavrimon --list [--plan FILE|NAME]\n"
                  "       tavrimon --follow [HOST[:PORT]] [--json] [--mode MODE] [--width WIDTH]\n"
                  "                         [--licence CLASS] [--plan FILE|NAME] [--cues]\n"
                  "       tavrimon --watch [HOST[:PORT]] [--mode MODE] [--width WIDTH]\n"
                  "                        [--licence CLASS] [--plan FILE|NAME] [--cues]\n"
                  "       tavrimon --check FILE...\n"
                  "       tavrimon --export FORMAT [PLAN...] [--plan FILE|NAME] [--to-config]\n",
                  0),
      0u)
      << usage;
}

}  // namespace
}  // namespace tavrimon
