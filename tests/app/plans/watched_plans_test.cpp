/*
 * Checks how plans already in use follow their files while the program runs. Each call of plansNow
 * looks at the files again, appends what it has to say to the caller's messages and returns the
 * plans to use; a file that is broken or gone leaves its last good version in place. Rows left out
 * of a file are handed over separately, and leftOutAt reports them once the radio's frequency
 * falls within them. Messages pile up until the test clears them, so the clearing decides what
 * each comparison covers.
 */
#include "app/plans/watched_plans.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

using WatchedPlansTest = testing::PlanFilesTest;

// Reads the last plan's first segment, so a test must choose its file last. The plans are asked
// for anew on each call, which is what makes an edit visible.
std::string useNow(WatchedPlans& watched, std::vector<std::string>& messages) {
  const std::span<const plans::Plan> plans = watched.plansNow(messages);
  return plans.back().bands.at(0).segments.at(0).use;
}

// Moves the file's time on, as an edit a second later would.
void touchLater(const std::string& path, int seconds) {
  // Counts from the file's present time, so a rewrite comes first and the shift after it; a write
  // following the shift would set the time back to now. Without it, a quick rewrite could fall
  // within one step of the file system's clock.
  std::filesystem::last_write_time(
      path, std::filesystem::last_write_time(path) + std::chrono::seconds(seconds));
}

TEST_F(WatchedPlansTest, TakesUpAnEditAndKeepsTheLastGoodVersionThroughABrokenOne) {
  const std::string path = write("p.toml", testing::smallPlan("P", "CW"));
  const std::vector<std::string> choices = {"hf", path};
  WatchedPlans watched(selectPlans(choices, folder()).plans);
  std::vector<std::string> messages;
  EXPECT_EQ(useNow(watched, messages), "CW");
  EXPECT_TRUE(messages.empty());

  write("p.toml", testing::smallPlan("P", "SSB"));
  touchLater(path, 1);
  EXPECT_EQ(useNow(watched, messages), "SSB");
  EXPECT_EQ(messages, std::vector<std::string>{path + ": read again; following on with it"});

  messages.clear();
  // The title is fine but "uper" is no key of a band, so the file has errors and the SSB version
  // stays in use.
  write("p.toml", "title = \"P\"\n[[band]]\nuper = 1\n");
  // Two seconds, as the edit before was already set one second ahead; a shift of one could land on
  // the same time again.
  touchLater(path, 2);
  EXPECT_EQ(useNow(watched, messages), "SSB");
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(),
            path + ": the edit has errors; following on with the last good version");
  // Said once: nothing more until the file changes again.
  messages.clear();
  EXPECT_EQ(useNow(watched, messages), "SSB");
  EXPECT_TRUE(messages.empty());
  // Gone for a while, as while an editor replaces it: said once; then back.
  std::filesystem::remove(path);
  EXPECT_EQ(useNow(watched, messages), "SSB");
  EXPECT_EQ(messages, std::vector<std::string>{
                          path + ": deleted; following on with the version read before"});
  messages.clear();
  EXPECT_EQ(useNow(watched, messages), "SSB");
  EXPECT_TRUE(messages.empty());
  // No shift of time is needed here: the file was last seen missing, so its return alone is a
  // change.
  write("p.toml", testing::smallPlan("P", "FM"));
  EXPECT_EQ(useNow(watched, messages), "FM");
  // The built-in plan keeps its place at the front through all the edits of the file behind it.
  EXPECT_EQ(watched.plansNow(messages).front().id, "hf");
}

TEST_F(WatchedPlansTest, SaysAnEntryLeftOutOnceWhereItWouldHaveHeldTheRadio) {
  const std::string path = write("backwards.csv",
                                 "7000000, 7100000, CW, 10, #FF0000, 40 m\n"
                                 "7300000, 7200000, AM, 10, #FF0000, Backwards\n"
                                 "1, 2, 3\n");
  const std::string leftOut =
      path + ":2: warning: left out: its max is below its min, so gqrx finds it at no frequency";
  const std::vector<std::string> choices = {path};
  // With no frequency known yet, the row whose edges are reversed is held back in leftOut instead
  // of being told now.
  PlanSelection selection = selectPlansToFollow(choices, folder());
  // A warning of no frequency is said at the start; the entry left out is not.
  EXPECT_EQ(selection.messages,
            std::vector<std::string>{path + ":3: warning: left out, as gqrx ignores it: an entry "
                                            "needs 6 fields (min, max, mode, step, color, name), "
                                            "found 3"});
  // Both parts are moved in together: the plans to follow and the warnings still waiting for their
  // frequency.
  WatchedPlans watched(std::move(selection.plans), std::move(selection.leftOut));
  std::vector<std::string> messages;
  // One frequency in the good row, then one hertz below and one hertz above the reversed row's
  // range of 7.2 to 7.3 MHz: none of them brings the warning.
  for (const Hertz hz : {Hertz{7'050'000}, Hertz{7'199'999}, Hertz{7'300'001}})
    watched.leftOutAt(hz, messages);
  EXPECT_TRUE(messages.empty());
  watched.leftOutAt(7'300'000, messages);
  EXPECT_EQ(messages, std::vector<std::string>{leftOut});
  messages.clear();
  // Still within the row, but its warning was given at 7.3 MHz and is not repeated.
  watched.leftOutAt(7'250'000, messages);
  EXPECT_TRUE(messages.empty());
  // The file read again brings its warning back, to be said where it matters.
  write("backwards.csv",
        "7000000, 7100000, CW, 10, #FF0000, 40 m\n"
        "7300000, 7200000, AM, 10, #FF0000, Backwards\n");
  touchLater(path, 1);
  watched.plansNow(messages);
  EXPECT_EQ(messages, std::vector<std::string>{path + ": read again; following on with it"});
  messages.clear();
  watched.leftOutAt(7'200'000, messages);
  EXPECT_EQ(messages, std::vector<std::string>{leftOut});
}

}  // namespace
}  // namespace tavrimon
