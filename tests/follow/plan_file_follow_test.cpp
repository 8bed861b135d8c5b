// --follow with a plan file against hamlib's rigctld (its dummy radio): an
// edit of the file is taken up within a poll period, and an edit that breaks
// it keeps the last good version, said once; an entry the file's program
// leaves out is said once the radio comes where it would have held.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/rig_daemon.h"

namespace tavrimon {
namespace {

using namespace std::chrono_literals;

std::string planTitled(const std::string& title) {
  return "title = \"" + title +
         "\"\n[[band]]\nname = \"40 m\"\nlower = \"7 MHz\"\nupper = \"7.2 MHz\"\n";
}

// Writes the file as an editor saves it: a new file renamed over the old.
void save(const std::string& path, const std::string& text) {
  std::ofstream(path + ".new", std::ios::binary) << text;
  std::filesystem::rename(path + ".new", path);
}

// A folder for the test's plan file and the plan cache, and rigctld's dummy
// radio to follow.
class PlanFileFollowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(::mkdtemp(folder_.data()), nullptr);
    ASSERT_TRUE(rig_.answers()) << "rigctld did not come up on port " << rig_.port();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  // --follow of the rig with the plan file, the cache in the folder.
  std::vector<std::string> followArguments(const std::string& plan) const {
    return {TAVRIMON_BINARY, "--follow", "127.0.0.1:" + std::to_string(rig_.port()), "--plan",
            plan};
  }
  testing::ProcessOptions followOptions() const {
    testing::ProcessOptions options;
    options.environment = {{"TAVRIMON_SOUND", "off"}, {"XDG_CACHE_HOME", folder_ + "/cache"}};
    return options;
  }

  std::string folder_ = (std::filesystem::temp_directory_path() / "tavrimon-follow-XXXXXX");
  testing::RigDaemon rig_;
};

// Whether the follower has written at least n lines to standard output.
auto outLinesAre(const testing::ChildProcess& follower, std::size_t n) {
  return [&follower, n] { return follower.outLines().size() >= n; };
}

TEST_F(PlanFileFollowTest, AnEditedPlanIsFollowedOnAndABrokenEditKeepsTheLastGoodOne) {
  const std::string plan = folder_ + "/mine.toml";
  save(plan, planTitled("Before"));
  ASSERT_EQ(rig_.tune(7'100'000), "RPRT 0\n");
  testing::ChildProcess follower(followArguments(plan), followOptions());
  const auto errLinesAre = [&](std::size_t n) {
    return [&follower, n] { return follower.errLines().size() >= n; };
  };
  ASSERT_TRUE(follower.readUntil(outLinesAre(follower, 2), 3s)) << follower.err();
  EXPECT_EQ(follower.outLines()[0], "Before, no edition stated (file " + plan + ")");
  EXPECT_EQ(follower.outLines()[1], "7100 kHz; 40 m; no segment");

  save(plan, planTitled("After"));
  ASSERT_TRUE(follower.readUntil(outLinesAre(follower, 4), 3s)) << follower.err();
  EXPECT_EQ(follower.outLines()[2], "After, no edition stated (file " + plan + ")");
  EXPECT_EQ(follower.outLines()[3], "7100 kHz; 40 m; no segment");
  ASSERT_TRUE(follower.readUntil(errLinesAre(1), 1s));
  EXPECT_EQ(follower.errLines()[0], "tavrimon: " + plan + ": read again; following on with it");

  save(plan, "title = 5\n");
  ASSERT_TRUE(follower.readUntil(errLinesAre(3), 3s)) << follower.err();
  EXPECT_EQ(follower.errLines()[1], "tavrimon: " + plan + ":1:9: 'title' is a string");
  EXPECT_EQ(follower.errLines()[2], "tavrimon: " + plan +
                                        ": the edit has errors; following on with the last good "
                                        "version");
  follower.readFor(1200ms);
  EXPECT_EQ(follower.errLines().size(), 3u) << follower.err();
  EXPECT_EQ(follower.outLines().size(), 4u);
}

TEST_F(PlanFileFollowTest, SaysAnEntryLeftOutOnlyOnceTheRadioComesWhereItWouldHaveHeld) {
  const std::string plan = folder_ + "/backwards.csv";
  save(plan,
       "7000000, 7100000, CW, 10, #FF0000, 40 m\n"
       "7300000, 7200000, AM, 10, #FF0000, Backwards\n");
  ASSERT_EQ(rig_.tune(7'050'000), "RPRT 0\n");
  testing::ChildProcess follower(followArguments(plan), followOptions());
  ASSERT_TRUE(follower.readUntil(outLinesAre(follower, 2), 3s)) << follower.err();
  EXPECT_EQ(follower.outLines()[1], "7050 kHz; 40 m; 40 m");
  follower.readFor(1200ms);
  EXPECT_EQ(follower.err(), "");
  // Where the entry would have held the radio: said once.
  const std::string leftOut =
      "tavrimon: " + plan +
      ":2: warning: left out: its max is below its min, so gqrx finds it at no frequency";
  ASSERT_EQ(rig_.tune(7'250'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(outLinesAre(follower, 3), 3s)) << follower.err();
  EXPECT_EQ(follower.errLines(), std::vector<std::string>{leftOut});
  ASSERT_EQ(rig_.tune(7'050'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(outLinesAre(follower, 4), 3s)) << follower.err();
  ASSERT_EQ(rig_.tune(7'300'000), "RPRT 0\n");
  ASSERT_TRUE(follower.readUntil(outLinesAre(follower, 5), 3s)) << follower.err();
  follower.readFor(1200ms);
  EXPECT_EQ(follower.errLines(), std::vector<std::string>{leftOut});
}

}  // namespace
}  // namespace tavrimon
