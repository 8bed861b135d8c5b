#include "app/plans/plan_cache_format.h"

#include <gtest/gtest.h>

#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

const FileStamp kStamp = {1, 2, 3, 4, 5, 6, 7};

plans::PlanLoad sampleLoad() {
  return plans::loadPlanFile("p.toml", testing::smallPlan("P") +
                                           "[[band.frequency]]\nat = 7100000\nuse = \"µ\"\n"
                                           "mode = \"CW\"\n[[note]]\nheading = \"h\"\n"
                                           "text = [\"a\", \"b\"]\nbands = [\"40 m\"]\n");
}

TEST(PlanCacheFormatTest, GivesBackTheLoadItWasMadeFor) {
  const plans::PlanLoad load = sampleLoad();
  ASSERT_TRUE(load.reading.plan);
  const std::string bytes = encodePlanLoad(kStamp, load);
  const std::optional<plans::PlanLoad> back = decodePlanLoad(bytes, kStamp);
  ASSERT_TRUE(back && back->reading.plan);
  EXPECT_EQ(back->format, load.format);
  EXPECT_EQ(back->reading.messages, load.reading.messages);
  std::vector<std::string> lost;
  EXPECT_EQ(back->format->write(*back->reading.plan, lost),
            load.format->write(*load.reading.plan, lost));
  EXPECT_EQ(back->reading.plan->origin.file, "p.toml");
  EXPECT_EQ(back->reading.plan->bands[0].singles[0].source.line, 10u);
  // A load with errors is kept too, without a plan.
  const plans::PlanLoad refused = plans::loadPlanFile("p.toml", "title = 1\n");
  const std::optional<plans::PlanLoad> refusedBack =
      decodePlanLoad(encodePlanLoad(kStamp, refused), kStamp);
  ASSERT_TRUE(refusedBack);
  EXPECT_FALSE(refusedBack->reading.plan);
  EXPECT_EQ(refusedBack->reading.messages, refused.reading.messages);
}

TEST(PlanCacheFormatTest, AnotherStampOrADamagedEntryIsAMiss) {
  const std::string bytes = encodePlanLoad(kStamp, sampleLoad());
  FileStamp edited = kStamp;
  edited.modifiedNs += 1;
  EXPECT_FALSE(decodePlanLoad(bytes, edited));
  FileStamp rebuilt = kStamp;
  rebuilt.programModifiedNs += 1;
  EXPECT_FALSE(decodePlanLoad(bytes, rebuilt));
  // Every cut of the entry, and every byte of it changed, is a miss or a
  // whole load; never a fault (the sanitizers watch).
  for (std::size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(decodePlanLoad(std::string_view(bytes).substr(0, size), kStamp)) << size;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    damaged[i] = static_cast<char>(damaged[i] ^ 0xFF);
    decodePlanLoad(damaged, kStamp);
  }
  EXPECT_FALSE(decodePlanLoad(bytes + "x", kStamp));
}

}  // namespace
}  // namespace tavrimon
