#include "app/plans/plan_file_reading.h"

#include <gtest/gtest.h>

#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

using PlanFileReadingTest = testing::PlanFilesTest;

TEST_F(PlanFileReadingTest, ReadsAFileAndRefusesOneThatDoesNotEnd) {
  const plans::PlanLoad load = readPlanFile(write("p.toml", testing::smallPlan("P")));
  ASSERT_TRUE(load.reading.plan);
  EXPECT_EQ(load.reading.plan->title, "P");
  // An endless file is read only up to the limit, then refused.
  const plans::PlanLoad endless = readPlanFile("/dev/zero");
  ASSERT_EQ(endless.reading.messages.size(), 1u);
  EXPECT_NE(endless.reading.messages[0].text.find("over 16 MiB"), std::string::npos);
  const plans::PlanLoad folderItself = readPlanFile(folder());
  ASSERT_EQ(folderItself.reading.messages.size(), 1u);
  EXPECT_EQ(folderItself.reading.messages[0].text, "cannot read it: Is a directory");
}

}  // namespace
}  // namespace tavrimon
