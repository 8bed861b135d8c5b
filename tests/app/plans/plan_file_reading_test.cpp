#include "app/plans/plan_file_reading.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "bands/files/plan_bytes.h"
#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

using PlanFileReadingTest = testing::PlanFilesTest;

TEST_F(PlanFileReadingTest, ReadsAFileAndRefusesOneThatDoesNotEnd) {
  const plans::PlanLoad load = readPlanFile(write("p.toml", testing::smallPlan("P")));
  ASSERT_TRUE(load.reading.plan);
  EXPECT_EQ(load.reading.plan->title, "P");
  // A file past the limit is read only up to it, then refused.
  const std::string huge = write("huge.csv", "");
  std::filesystem::resize_file(huge, plans::kPlanFileByteLimit + 4096);
  const plans::PlanLoad tooLarge = readPlanFile(huge);
  ASSERT_EQ(tooLarge.reading.messages.size(), 1u);
  EXPECT_NE(tooLarge.reading.messages[0].text.find("over 16 MiB"), std::string::npos);
  // Anything but a regular file is not read at all: an endless device, a folder.
  const struct {
    std::string path;
    std::string_view said;
  } refused[] = {{"/dev/zero", "cannot read it: it is a device, not a plan file"},
                 {folder(), "cannot read it: it is a folder, not a plan file"}};
  for (const auto& c : refused) {
    const plans::PlanLoad read = readPlanFile(c.path);
    ASSERT_EQ(read.reading.messages.size(), 1u) << c.path;
    EXPECT_EQ(read.reading.messages[0].text, c.said);
  }
}

}  // namespace
}  // namespace tavrimon
