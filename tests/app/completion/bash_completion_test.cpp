#include "app/completion/bash_completion.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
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

// A table unlike the program's, so that what is checked is how the script is
// written and not the program's own options.
const std::array<OptionInfo, 4> kOptions = {{
    {"--colour", "WHEN", "when to colour", colourWords},
    {"--at", "FREQUENCY...", "a free argument", nullptr},
    {"--quiet", "", "a switch", nullptr},
    {"--count", "", "another switch", nullptr},
}};

// The script, kept in a temporary file for as long as the fixture lives.
struct BashCompletionTest : ::testing::Test {
  std::string path = ::testing::TempDir() + "tavrimon_completion_XXXXXX";

  void SetUp() override {
    const int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0);
    close(fd);
    std::ofstream(path) << bashCompletionScript(kOptions);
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
      {"tavrimon ", "--colour\n--at\n--quiet\n--count\n"},
      {"tavrimon --c", "--colour\n--count\n"},
      {"tavrimon --colour ", "always\nauto\nnever\n"},
      {"tavrimon --colour a", "always\nauto\n"},
      {"tavrimon --colour x", "\n"},
      {"tavrimon --at ", "\n"},
      {"tavrimon --at 14.074 --q", "--quiet\n"},
      {"tavrimon --quiet --colour n", "never\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(offered(c.line), c.offered) << c.line;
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
