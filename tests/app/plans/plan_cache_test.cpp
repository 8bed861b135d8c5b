#include "app/plans/plan_cache.h"

#include <gtest/gtest.h>

#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

using PlanCacheTest = testing::PlanFilesTest;

TEST_F(PlanCacheTest, KeepsALoadUntilTheFileChanges) {
  const std::string path = write("p.toml", testing::smallPlan("P"));
  const std::optional<FileStamp> stamp = planFileStamp(path);
  ASSERT_TRUE(stamp);
  EXPECT_FALSE(planFileStamp(folder()));
  const std::string cache = folder() + "/cache";
  EXPECT_FALSE(cachedPlanLoad(cache, path, *stamp));
  storePlanLoad(cache, path, *stamp, plans::loadPlanFile(path, testing::smallPlan("Cached")));
  const std::optional<plans::PlanLoad> cached = cachedPlanLoad(cache, path, *stamp);
  ASSERT_TRUE(cached && cached->reading.plan);
  EXPECT_EQ(cached->reading.plan->title, "Cached");
  write("p.toml", testing::smallPlan("Edited, longer"));
  const std::optional<FileStamp> edited = planFileStamp(path);
  ASSERT_TRUE(edited);
  EXPECT_FALSE(cachedPlanLoad(cache, path, *edited));
  EXPECT_EQ(planCacheFolder("/c", "/home/me"), "/c/tavrimon/plans");
  EXPECT_EQ(planCacheFolder(nullptr, "/home/me"), "/home/me/.cache/tavrimon/plans");
  EXPECT_EQ(planCacheFolder("rel", nullptr), "");
}

}  // namespace
}  // namespace tavrimon
