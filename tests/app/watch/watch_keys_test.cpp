/*
 * Checks how the watch screen turns key presses into a change of the band on show. Key text is
 * first mapped to a WatchKey, and lookedAtAfter then works out the next index into the bands in
 * order from that key and the WatchState. An empty index means the radio's own band is followed.
 */
#include "app/watch/watch_keys.h"

#include <gtest/gtest.h>

namespace tavrimon {
namespace {

TEST(WatchKeysTest, KeyTextsAndWhatTheyAsk) {
  EXPECT_EQ(watchKeyOf("q"), WatchKey::Quit);
  EXPECT_EQ(watchKeyOf("Q"), WatchKey::Quit);
  // These keys arrive as a zero byte and a letter. The braces keep both characters, where a plain
  // literal would end at the zero.
  EXPECT_EQ(watchKeyOf(std::string{'\0', 'H'}), WatchKey::Lower);   // Up
  EXPECT_EQ(watchKeyOf(std::string{'\0', 'I'}), WatchKey::Lower);   // PgUp
  EXPECT_EQ(watchKeyOf(std::string{'\0', 'P'}), WatchKey::Higher);  // Down
  EXPECT_EQ(watchKeyOf(std::string{'\0', 'Q'}), WatchKey::Higher);  // PgDn
  EXPECT_EQ(watchKeyOf(std::string{'\0', 'G'}), WatchKey::RadioBand);
  EXPECT_EQ(watchKeyOf("x"), WatchKey::None);
  EXPECT_EQ(watchKeyOf(std::string{'\0', 'K'}), WatchKey::None);  // Left
}

struct LookCase {
  const char* name;
  std::optional<Hertz> radioHz;
  std::optional<std::size_t> lookedAt;
  WatchKey key;
  std::optional<Hertz> shownLowerHz;  // the band looked at after, by its lower edge
};

TEST(WatchKeysTest, TheBandLookedAtAfterAKey) {
  const std::vector<BandInPlan> bands = bandsInOrder(plans::allPlans());
  // Finding bands by lower edge keeps the cases independent of where a band stands in the list.
  const auto indexOf = [&](Hertz lowerHz) {
    for (std::size_t i = 0; i < bands.size(); ++i) {
      if (bands[i].band->lowerHz == lowerHz) return i;
    }
    return bands.size();
  };
  const LookCase cases[] = {
      {"higher from the radio's band", 14'074'000, std::nullopt, WatchKey::Higher, 18'068'000},
      {"lower from the radio's band", 14'074'000, std::nullopt, WatchKey::Lower, 10'100'000},
      {"lower from a band looked at", 14'074'000, indexOf(7'000'000), WatchKey::Lower, 3'500'000},
      {"no lower than the lowest", std::nullopt, 0, WatchKey::Lower, 1'810'000},
      {"before any frequency", std::nullopt, std::nullopt, WatchKey::Higher, 1'810'000},
      {"outside, lower: the band below", 14'500'000, std::nullopt, WatchKey::Lower, 14'000'000},
      {"outside, higher: the band above", 14'500'000, std::nullopt, WatchKey::Higher, 18'068'000},
      {"above every band, higher: the top band", 5'000'000'000, std::nullopt, WatchKey::Higher,
       1'240'000'000},
      {"home", 14'074'000, indexOf(7'000'000), WatchKey::RadioBand, std::nullopt},
      {"another key leaves it", 14'074'000, indexOf(7'000'000), WatchKey::None, 7'000'000},
  };
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    WatchState state;
    state.radioHz = c.radioHz;
    state.lookedAt = c.lookedAt;
    const std::optional<std::size_t> after = lookedAtAfter(c.key, plans::allPlans(), bands, state);
    // Stops before the dereference below when only one side has a band.
    ASSERT_EQ(after.has_value(), c.shownLowerHz.has_value());
    if (after) {
      EXPECT_EQ(bands[*after].band->lowerHz, *c.shownLowerHz);
    }
  }
  // Higher on the last index must return that same index, so repeated presses cannot run past the
  // end.
  const std::size_t top = bands.size() - 1;
  WatchState atTop;
  atTop.lookedAt = top;
  EXPECT_EQ(lookedAtAfter(WatchKey::Higher, plans::allPlans(), bands, atTop), top);
}

}  // namespace
}  // namespace tavrimon
