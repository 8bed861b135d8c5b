/*
 * Checks how a plan's unit, range and short name are derived and which plans a typed name picks.
 * The first test uses the sample plan and an altered copy; the second compares pointers, so a name
 * must give the very plan held in allPlans.
 */
#include "app/answers/plan_names.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/app/answers/sample_plan.h"

namespace tavrimon {
namespace {

TEST(PlanNamesTest, HfIsInKilohertzAndTheOthersInMegahertz) {
  const plans::Plan sample = testing::samplePlan();
  EXPECT_EQ(planUnit(sample), FrequencyUnit::MHz);
  EXPECT_EQ(planFrequency(sample, 145'512'500), "145.5125 MHz");
  EXPECT_EQ(planRangeText(sample), "144 - 146 MHz");
  EXPECT_EQ(planShortName(sample), "the 144-146 MHz plan");
  // The copy keeps the id "144", so the HF unit and name must come from its band edges.
  plans::Plan hf = sample;
  hf.bands.front().lowerHz = 1'810'000;
  hf.bands.front().upperHz = 2'000'000;
  hf.bands.push_back(hf.bands.front());
  hf.bands.back().lowerHz = 28'000'000;
  hf.bands.back().upperHz = 29'700'000;
  EXPECT_EQ(planUnit(hf), FrequencyUnit::kHz);
  EXPECT_EQ(planRangeText(hf), "1810 - 29700 kHz");
  EXPECT_EQ(planShortName(hf), "the HF plan");
}

TEST(PlanNamesTest, ThePlansAreNamedByIdMenuLetterOrAll) {
  const std::vector<plans::Plan>& all = plans::allPlans();
  ASSERT_EQ(all.size(), 6u);
  for (const plans::Plan& plan : all) {
    // Shifts the letter to lower case, as 'D' to 'd'.
    const char lower = static_cast<char>(plan.menuLetter - 'A' + 'a');
    for (const std::string& name :
         {std::string(plan.id), std::string(1, plan.menuLetter), std::string(1, lower)}) {
      const std::vector<const plans::Plan*> named = plansNamed(name);
      ASSERT_EQ(named.size(), 1u) << name;
      EXPECT_EQ(named.front(), &plan) << name;
    }
  }
  EXPECT_EQ(plansNamed("HF"), plansNamed("hf"));
  EXPECT_EQ(plansNamed("all").size(), 6u);
  EXPECT_EQ(plansNamed("ALL").size(), 6u);
  // "hf " fails because a trailing blank is not trimmed.
  for (const char* unknown : {"", "q", "g", "2m", "145", "hf "})
    EXPECT_TRUE(plansNamed(unknown).empty()) << unknown;
  EXPECT_EQ(planShortName(*plansNamed("1200").front()), "the 1240-1300 MHz plan");
}

}  // namespace
}  // namespace tavrimon
