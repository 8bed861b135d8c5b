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

  const BandsAround in = bandsAround(bands, 14'074'000);
  ASSERT_TRUE(in.holding);
  EXPECT_EQ(bands[*in.holding].band->lowerHz, 14'000'000u);
  const BandsAround edge = bandsAround(bands, 14'350'000);  // the band's top edge
  ASSERT_TRUE(edge.holding);
  EXPECT_EQ(bands[*edge.holding].band->upperHz, 14'350'000u);
  const BandsAround outside = bandsAround(bands, 14'350'001);
  EXPECT_FALSE(outside.holding);
  ASSERT_TRUE(outside.below && outside.above);
  EXPECT_EQ(bands[*outside.below].band->upperHz, 14'350'000u);
  EXPECT_EQ(bands[*outside.above].band->lowerHz, 18'068'000u);
  const BandsAround low = bandsAround(bands, 1'000'000);
  EXPECT_FALSE(low.below);
  EXPECT_EQ(low.above, 0u);
  EXPECT_FALSE(bandsAround(bands, 2'000'000'000).above);
}

}  // namespace
}  // namespace tavrimon
