// The plans read from the screens, against the plans the program holds, made
// from the constant data the build wrote: the same, item for item.
#include "bands/screen_plans.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "bands/plan_data.h"

namespace tavrimon::plans {
namespace {

TEST(ScreenPlans, AreThePlansTheProgramHoldsItemForItem) {
  const std::vector<Plan> read = readScreenPlans();
  const std::vector<Plan>& held = allPlans();
  ASSERT_EQ(read.size(), held.size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_TRUE(read[i] == held[i]) << read[i].id;
    ASSERT_EQ(read[i].bands.size(), held[i].bands.size()) << read[i].id;
    for (std::size_t b = 0; b < read[i].bands.size(); ++b)
      EXPECT_TRUE(read[i].bands[b] == held[i].bands[b])
          << read[i].id << " " << read[i].bands[b].name;
  }
}

}  // namespace
}  // namespace tavrimon::plans
