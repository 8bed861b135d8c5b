// The plans read from the screens, against the plans the program holds, made
// from the constant data the build wrote: the same, item for item.
#include "bands/screen_plans.h"

#include <gtest/gtest.h>

#include <vector>

#include "bands/plan_data.h"
#include "bands/plan_data_source.h"

namespace tavrimon::plans {
namespace {

// The data's source holds every item a built-in plan fills, and refuses a
// plan holding more, so equal sources are equal plans.
TEST(ScreenPlans, AreThePlansTheProgramHoldsItemForItem) {
  const std::vector<Plan> read = readScreenPlans();
  ASSERT_EQ(read.size(), allPlans().size());
  EXPECT_EQ(planDataSource(read), planDataSource(allPlans()));
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].bands.size(), allPlans()[i].bands.size()) << read[i].id;
    EXPECT_EQ(read[i].notes.size(), allPlans()[i].notes.size()) << read[i].id;
  }
}

}  // namespace
}  // namespace tavrimon::plans
