#include "app/follow/follow_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavrimon {
namespace {

struct Step {
  Hertz hz;
  bool say;
  FollowCue cue;
};

TEST(FollowChangesTest, SaysOnlyWhenThePlacesChangeAndPicksTheCue) {
  const std::vector<Step> steps = {
      {14'074'000, true, FollowCue::None},         // the first frequency is always said
      {14'075'000, false, FollowCue::None},        // the same segment
      {14'088'999, false, FollowCue::None},        // still the same segment, near its edge
      {14'101'000, true, FollowCue::NewSegment},   // another segment of the band
      {7'050'000, true, FollowCue::NewSegment},    // another band
      {14'500'000, true, FollowCue::LeftPlans},    // out of every band
      {6'000'000, false, FollowCue::None},         // still outside
      {145'500'000, true, FollowCue::NewSegment},  // into another plan, on its calling frequency
      {145'500'000, false, FollowCue::None},
      {145'487'500, true, FollowCue::None},  // off the calling frequency, in the same segment
      {145'487'500, false, FollowCue::None},
      {145'500'000, true, FollowCue::None},  // back on it
  };
  FollowChanges changes;
  for (const Step& step : steps) {
    const FollowChange change = changes.next(step.hz, plans::allPlans());
    EXPECT_EQ(change.say, step.say) << step.hz;
    EXPECT_EQ(change.cue, step.cue) << step.hz;
    EXPECT_EQ(change.places.size(), plans::lookUp(plans::allPlans(), step.hz).size()) << step.hz;
  }
}

TEST(FollowChangesTest, AFirstFrequencyOutsideThePlansIsSaidWithoutACue) {
  FollowChanges changes;
  const FollowChange first = changes.next(14'500'000, plans::allPlans());
  EXPECT_TRUE(first.say);
  EXPECT_EQ(first.cue, FollowCue::None);
  EXPECT_TRUE(first.places.empty());
  EXPECT_FALSE(changes.next(14'600'000, plans::allPlans()).say);
}

}  // namespace
}  // namespace tavrimon
