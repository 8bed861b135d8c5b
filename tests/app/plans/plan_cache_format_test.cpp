#include "app/plans/plan_cache_format.h"

#include <gtest/gtest.h>

#include "tests/app/plans/plan_files_fixture.h"

namespace tavrimon {
namespace {

// With a warning (segments out of order), kept with the load as every message is.
const std::string kFile =
    "title = \"P\"\n[[band]]\nname = \"40 m\"\nlower = \"7 MHz\"\nupper = \"7.2 MHz\"\n"
    "[[band.segment]]\nlower = \"7.1 MHz\"\nupper = \"7.2 MHz\"\nuse = \"CW\"\n"
    "[[band.segment]]\nlower = \"7 MHz\"\nupper = \"7.1 MHz\"\nuse = \"low\"\n"
    "[[band.frequency]]\nat = 7100000\nuse = \"µ\"\nmode = \"CW\"\n"
    "[[note]]\nheading = \"h\"\ntext = [\"a\", \"b\"]\nbands = [\"40 m\"]\n";
const PlanCacheKey kKey = {"program 1", "p.toml", kFile};

plans::PlanLoad sampleLoad() {
  return plans::loadPlanFile(kKey.file, kKey.bytes);
}

TEST(PlanCacheFormatTest, GivesBackTheLoadItWasMadeFor) {
  const plans::PlanLoad load = sampleLoad();
  ASSERT_TRUE(load.reading.plan);
  const std::string bytes = encodePlanLoad(kKey, load);
  const std::optional<plans::PlanLoad> back = decodePlanLoad(bytes, kKey);
  ASSERT_TRUE(back && back->reading.plan);
  EXPECT_EQ(back->format, load.format);
  EXPECT_FALSE(load.reading.messages.empty());
  EXPECT_EQ(back->reading.messages, load.reading.messages);
  std::vector<std::string> lost;
  EXPECT_EQ(back->format->write(*back->reading.plan, lost),
            load.format->write(*load.reading.plan, lost));
  EXPECT_EQ(back->reading.plan->origin.file, "p.toml");
  EXPECT_EQ(back->reading.plan->bands[0].singles[0].source.line, 14u);
  // A load with errors is kept too, without a plan.
  const PlanCacheKey refusedKey = {"program 1", "p.toml", "title = 1\n"};
  const plans::PlanLoad refused = plans::loadPlanFile(refusedKey.file, refusedKey.bytes);
  const std::optional<plans::PlanLoad> refusedBack =
      decodePlanLoad(encodePlanLoad(refusedKey, refused), refusedKey);
  ASSERT_TRUE(refusedBack);
  EXPECT_FALSE(refusedBack->reading.plan);
  EXPECT_EQ(refusedBack->reading.messages, refused.reading.messages);
}

TEST(PlanCacheFormatTest, AnswersOnlyForItsProgramFileAndContent) {
  const std::string bytes = encodePlanLoad(kKey, sampleLoad());
  // The same length and the same first bytes, as an edit within a
  // timestamp's step leaves them: still another content.
  std::string edited = kFile;
  edited[edited.size() - 2] = 'c';
  for (const PlanCacheKey& other : {PlanCacheKey{"program 2", kKey.file, kKey.bytes},
                                    PlanCacheKey{kKey.program, "q.toml", kKey.bytes},
                                    PlanCacheKey{kKey.program, kKey.file, edited}})
    EXPECT_FALSE(decodePlanLoad(bytes, other)) << other.program << other.file;
}

TEST(PlanCacheFormatTest, ADamagedEntryIsAMiss) {
  const std::string bytes = encodePlanLoad(kKey, sampleLoad());
  // Every cut of the entry, and every byte of it changed, is a miss; never a
  // fault (the sanitizers watch).
  for (std::size_t size = 0; size < bytes.size(); ++size)
    EXPECT_FALSE(decodePlanLoad(std::string_view(bytes).substr(0, size), kKey)) << size;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::string damaged = bytes;
    damaged[i] = static_cast<char>(damaged[i] ^ 0x01);
    EXPECT_FALSE(decodePlanLoad(damaged, kKey)) << i;
  }
  EXPECT_FALSE(decodePlanLoad(bytes + "x", kKey));
}

// An entry written whole, its checksum right, but holding a load that no
// plan file loads to: each is checked as a plan file is, and refused.
TEST(PlanCacheFormatTest, AForgedLoadIsAMiss) {
  const auto forged = [](auto change) {
    plans::PlanLoad load = sampleLoad();
    change(load);
    return decodePlanLoad(encodePlanLoad(kKey, load), kKey).has_value();
  };
  EXPECT_TRUE(forged([](plans::PlanLoad&) {}));
  EXPECT_FALSE(forged([](plans::PlanLoad& load) {
    load.reading.plan->bands[0].segments[0].lowerHz = 6'000'000;  // outside its band
  }));
  EXPECT_FALSE(forged([](plans::PlanLoad& load) {
    load.reading.plan->bands[0].name = "40 m\x1b]0;title\a";  // a raw ESC
  }));
  EXPECT_FALSE(forged([](plans::PlanLoad& load) { load.reading.plan->bands[0].name = "\xC0"; }));
  EXPECT_FALSE(forged([](plans::PlanLoad& load) { load.reading.plan->bands[0].notes = {7}; }));
  EXPECT_FALSE(forged([](plans::PlanLoad& load) {
    load.reading.plan->bands[0].singles[0].hz = 7'100'000'000'000'000;  // past 3000 GHz
  }));
  EXPECT_FALSE(forged([](plans::PlanLoad& load) { load.reading.plan->origin.file = "q.toml"; }));
  EXPECT_FALSE(forged([](plans::PlanLoad& load) {
    load.reading.messages.push_back({plans::PlanSeverity::Error, 1, 0, "an error"});
  }));
  EXPECT_FALSE(forged([](plans::PlanLoad& load) { load.reading.plan.reset(); }));
}

}  // namespace
}  // namespace tavrimon
