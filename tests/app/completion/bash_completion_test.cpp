#include "app/completion/bash_completion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace tavrimon {
namespace {

std::vector<std::string> colourWords() {
  return {"always", "auto", "never"};
}

constexpr std::array kWithAtOnly = {CommandLineAction::AskAt};
constexpr std::array kWithBoth = {CommandLineAction::AskAt, CommandLineAction::Follow};

// A table unlike the program's, so that what is checked is how the script is
// written and not the program's own options: two modes, --at and --watch
// (standing in for a mode with an optional argument), and modifiers that go
// with one or both.
const std::array<OptionInfo, 5> kOptions = {{
    {"--colour", "WHEN", "when to colour", colourWords, OptionArguments::One, "a time",
     OptionKind::Modifier, CommandLineAction::Run, kWithBoth},
    {"--at", "FREQUENCY...", "a free argument", nullptr, OptionArguments::OneOrMore, "a frequency",
     OptionKind::Mode, CommandLineAction::AskAt},
    {"--watch",
     "[HOST]",
     "an optional argument",
     nullptr,
     OptionArguments::Optional,
     {},
     OptionKind::Mode,
     CommandLineAction::Follow},
    {"--quiet",
     "",
     "a switch",
     nullptr,
     OptionArguments::None,
     {},
     OptionKind::Modifier,
     CommandLineAction::Run,
     kWithAtOnly},
    {"--count",
     "",
     "another switch",
     nullptr,
     OptionArguments::None,
     {},
     OptionKind::Modifier,
     CommandLineAction::Run,
     kWithBoth},
}};

// A table whose options take files: a mode that takes several, and a
// modifier that takes a file or a name.
constexpr std::array kWithCheckOnly = {CommandLineAction::CheckPlans};
const std::array<OptionInfo, 2> kFileOptions = {{
    {"--check",
     "FILE...",
     "files",
     nullptr,
     OptionArguments::OneOrMore,
     "a file",
     OptionKind::Mode,
     CommandLineAction::CheckPlans,
     {},
     nullptr,
     true},
    {"--plan", "FILE|NAME", "a file or a name", colourWords, OptionArguments::One, "a plan",
     OptionKind::Modifier, CommandLineAction::Run, kWithCheckOnly, nullptr, true},
}};

// The script for `options`, kept in a temporary file for as long as the fixture lives.
struct BashCompletionTest : ::testing::Test {
  std::string path = ::testing::TempDir() + "tavrimon_completion_XXXXXX";
  std::span<const OptionInfo> options = kOptions;

  void SetUp() override {
    const int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << bashCompletionScript(options);
  }
  void TearDown() override { std::remove(path.c_str()); }

  // What bash offers at the end of `line` (a trailing blank starts a new
  // word), one word per line.
  std::string offered(std::string_view line) const {
    const std::string command =
        "bash --norc --noprofile -c '. \"$0\"; read -ra COMP_WORDS <<<\"$1\";"
        " [[ $1 == *\" \" ]] && COMP_WORDS+=(\"\");"
        " COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); COMPREPLY=(stale);"
        " _tavrimon; printf \"%s\\n\" \"${COMPREPLY[@]}\"' '" +
        path + "' '" + std::string(line) + "'";
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return "popen failed";
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) out += chunk.data();
    pclose(pipe);
    return out;
  }
};

TEST_F(BashCompletionTest, OffersEachOptionsWordsAndNothingForAFreeArgument) {
  const struct {
    std::string_view line;
    std::string_view offered;
  } cases[] = {
      {"tavrimon ", "--colour\n--at\n--watch\n--quiet\n--count\n"},
      {"tavrimon --c", "--colour\n--count\n"},
      {"tavrimon --colour ", "always\nauto\nnever\n"},
      {"tavrimon --colour a", "always\nauto\n"},
      {"tavrimon --colour x", "\n"},
      {"tavrimon --at ", "\n"},
      {"tavrimon --at 14.074 --q", "--quiet\n"},
      {"tavrimon --quiet --colour n", "never\n"},
      // Once a mode is given, only what goes with it: no second mode.
      {"tavrimon --at 14.074 ", "--colour\n--quiet\n--count\n"},
      {"tavrimon --at=14.074 --count --", "--colour\n--quiet\n--count\n"},
      {"tavrimon --watch ", "--colour\n--count\n"},
      {"tavrimon --watch radio --", "--colour\n--count\n"},
      {"tavrimon --count --watch radio --w", "\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(offered(c.line), c.offered) << c.line;
}

struct FileCompletionTest : BashCompletionTest {
  std::string folder = ::testing::TempDir() + "tavrimon_completion_files_XXXXXX";

  void SetUp() override {
    options = kFileOptions;
    BashCompletionTest::SetUp();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    std::ofstream(folder + "/plan.csv") << "";
    std::ofstream(folder + "/plan.toml") << "";
  }
  void TearDown() override {
    std::remove((folder + "/plan.csv").c_str());
    std::remove((folder + "/plan.toml").c_str());
    rmdir(folder.c_str());
    BashCompletionTest::TearDown();
  }
};

TEST_F(FileCompletionTest, OffersFileNamesWhereAnOptionTakesFiles) {
  const std::string csv = folder + "/plan.csv\n";
  // compgen lists files in the directory's order: compare them sorted.
  std::vector<std::string> files;
  std::istringstream lines(offered("tavrimon --check " + folder + "/p"));
  for (std::string line; std::getline(lines, line);) files.push_back(line + "\n");
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{csv, folder + "/plan.toml\n"}));
  EXPECT_EQ(offered("tavrimon --check " + folder + "/plan.csv " + folder + "/plan.c"), csv);
  EXPECT_EQ(offered("tavrimon --check x --plan alw"), "always\n");
  EXPECT_EQ(offered("tavrimon --check x --plan " + folder + "/plan.t"), folder + "/plan.toml\n");
}

std::vector<std::string> unsafeWords() {
  return {"plain", "it's"};
}

TEST(BashCompletionScript, RefusesWordsTheShellWouldSplitOrExpand) {
  for (std::string_view name : {"--two words", "--it's", "--$(date)", "--a;b", "--a)", ""}) {
    const std::array<OptionInfo, 1> options = {{{name, "", "", nullptr}}};
    EXPECT_THROW(bashCompletionScript(options), std::invalid_argument) << name;
  }
  const std::array<OptionInfo, 1> options = {{{"--print", "PLAN", "", unsafeWords}}};
  EXPECT_THROW(bashCompletionScript(options), std::invalid_argument);
}

}  // namespace
}  // namespace tavrimon
