/*
 * Checks the list of all plans' bands by lower edge and the search for where a frequency stands in
 * it. The search answers with indexes into that list, not with bands: those holding the frequency
 * and, outside every band, the nearest below and above. It therefore has to be given the same
 * plans and list that belong together. One test uses the built-in plans, the other two small plans
 * whose bands overlap.
 */
#include "app/watch/watch_bands.h"

#include <gtest/gtest.h>

namespace tavrimon {
namespace {

TEST(WatchBandsTest, BandsOfEveryPlanLowestFirstAndWhereAFrequencyStands) {
  const std::vector<BandInPlan> bands = bandsInOrder(plans::allPlans());
  ASSERT_GE(bands.size(), 2u);
  for (std::size_t i = 1; i < bands.size(); ++i) {
    EXPECT_LE(bands[i - 1].band->lowerHz, bands[i].band->lowerHz);
  }
  EXPECT_EQ(bands.front().band->lowerHz, 1'810'000u);
  EXPECT_EQ(bands.back().band->upperHz, 1'300'000'000u);

  const BandsAround in = bandsAround(plans::allPlans(), bands, 14'074'000);
  ASSERT_EQ(in.holding.size(), 1u);
  EXPECT_EQ(bands[in.holding.front()].band->lowerHz, 14'000'000u);
  // The band's top edge.
  const BandsAround edge = bandsAround(plans::allPlans(), bands, 14'350'000);
  ASSERT_EQ(edge.holding.size(), 1u);
  EXPECT_EQ(bands[edge.holding.front()].band->upperHz, 14'350'000u);
  // One hertz past the top edge nothing holds the frequency, and the neighbours on both sides are
  // given instead.
  const BandsAround outside = bandsAround(plans::allPlans(), bands, 14'350'001);
  EXPECT_TRUE(outside.holding.empty());
  ASSERT_TRUE(outside.below && outside.above);
  EXPECT_EQ(bands[*outside.below].band->upperHz, 14'350'000u);
  EXPECT_EQ(bands[*outside.above].band->lowerHz, 18'068'000u);
  const BandsAround low = bandsAround(plans::allPlans(), bands, 1'000'000);
  EXPECT_FALSE(low.below);
  // Below the lowest band there is no neighbour underneath, and the one above is the first in the
  // list, index 0.
  EXPECT_EQ(low.above, 0u);
  EXPECT_FALSE(bandsAround(plans::allPlans(), bands, 2'000'000'000).above);
}

plans::Plan planOf(std::string title, std::vector<plans::Band> bands) {
  plans::Plan plan;
  plan.title = std::move(title);
  // Built from plan.title because the parameter has been moved from by now.
  plan.origin = {plan.title + ".toml", "tavrimon"};
  plan.bands = std::move(bands);
  return plan;
}

// The bands holding a frequency in the look-up's order within each plan;
// the plan with the narrowest band first, whichever plan comes first.
TEST(WatchBandsTest, TheBandsHoldingAFrequencyTheNarrowestFirst) {
  // The widths decide the order below: wide 350 kHz, lower half 100, narrow 40 and above it 110.
  // The plan with the narrowest band is listed second on purpose, so coming first in the result
  // cannot be owed to its place here.
  const std::vector<plans::Plan> plans = {
      planOf("Wide", {{"wide", 14'000'000, 14'350'000, {}, {}, {}},
                      {"lower half", 14'000'000, 14'100'000, {}, {}, {}}}),
      planOf("Narrow", {{"narrow", 14'050'000, 14'090'000, {}, {}, {}},
                        {"above it", 14'090'000, 14'200'000, {}, {}, {}}}),
  };
  const std::vector<BandInPlan> bands = bandsInOrder(plans);
  struct Case {
    const char* name;
    Hertz hz;
    std::vector<std::string> holding;  // the bands' names, the radio's first
  };
  // At 14.090 MHz "narrow" ends and "above it" begins, and the band beginning there leads although
  // it is wider. The plan called Narrow goes first as a whole, for its 40 kHz band is the
  // narrowest holding the frequency; so "above it" with 110 kHz precedes "lower half" with 100.
  const Case cases[] = {
      {"the narrowest plan file's band first", 14'070'000, {"narrow", "lower half", "wide"}},
      {"one plan holding it", 14'300'000, {"wide"}},
      {"a shared edge: the one above first",
       14'090'000,
       {"above it", "narrow", "lower half", "wide"}},
      {"the lower edge of two bands, the narrower first", 14'000'000, {"lower half", "wide"}},
      {"outside every band", 14'400'000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> names;
    // Turns the indexes into names, in the order found, so a failure shows which bands changed
    // places.
    for (const std::size_t i : bandsAround(plans, bands, c.hz).holding)
      names.push_back(bands[i].band->name);
    EXPECT_EQ(names, c.holding);
  }
}

}  // namespace
}  // namespace tavrimon
