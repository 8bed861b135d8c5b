// The follower's cues: each a well-formed tune, and the guard's fault one of
// its own.
#include "app/follow/follow_cues.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "console/tunes/tune_reader.h"

namespace tavrimon {
namespace {

struct Recorded final : ToneEntryQueue {
  void place(const ToneEntry& entry) override { entries.push_back(entry); }
  std::vector<ToneEntry> entries;
};

TEST(FollowCuesTest, EachCueIsATuneAndTheFaultsIsNoOtherCues) {
  std::set<std::string_view> tunes;
  for (const FollowCue cue : {FollowCue::NewSegment, FollowCue::LeftPlans, FollowCue::Fault}) {
    TuneSettings settings;
    Recorded recorded;
    EXPECT_NO_THROW(readTune(cueTune(cue), settings, recorded)) << cueTune(cue);
    EXPECT_FALSE(recorded.entries.empty());
    tunes.insert(cueTune(cue));
  }
  EXPECT_EQ(tunes.size(), 3u);
  EXPECT_EQ(cueTune(FollowCue::Fault), kGuardFaultCue);
}

}  // namespace
}  // namespace tavrimon
