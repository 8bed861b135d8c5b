#include "app/plans/plan_cache_format.h"

#include <gtest/gtest.h>

#include "app/answers/plan_answers.h"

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

// Bands nested, overlapping and meeting at an edge, and the plan's lowest
// and highest edges far from the rest (they make its unit MHz and its range).
const std::string kBandsFile =
    "title = \"B\"\n"
    "[[band]]\nname = \"160 m\"\nlower = \"1.81 MHz\"\nupper = \"2 MHz\"\n"
    "[[band]]\nname = \"40 m\"\nlower = \"7 MHz\"\nupper = \"7.2 MHz\"\n"
    "[[band.segment]]\nlower = \"7 MHz\"\nupper = \"7.04 MHz\"\nuse = \"CW\"\n"
    "[[band.segment]]\nlower = \"7.04 MHz\"\nupper = \"7.2 MHz\"\nuse = \"all modes\"\n"
    "[[band.frequency]]\nat = \"7.03 MHz\"\nuse = \"QRP\"\n"
    "[[band]]\nname = \"upper\"\nlower = \"7.2 MHz\"\nupper = \"7.3 MHz\"\n"
    "[[band]]\nname = \"inner\"\nlower = \"7.25 MHz\"\nupper = \"7.26 MHz\"\n"
    "[[band]]\nname = \"30 m\"\nlower = \"10.1 MHz\"\nupper = \"10.15 MHz\"\n"
    "[[band]]\nname = \"2 m\"\nlower = \"144 MHz\"\nupper = \"146 MHz\"\n";

// A plan read with only the bands some frequencies are looked up in answers
// each of them as the whole plan does: inside, on an edge two bands share,
// in a band within a band, at a single frequency, in no plan but in another
// unit, and in none at all.
TEST(PlanCacheFormatTest, APlanReadForSomeFrequenciesAnswersThemAsTheWholePlan) {
  const PlanCacheKey key = {"program 1", "b.toml", kBandsFile};
  const plans::PlanLoad whole = plans::loadPlanFile(key.file, key.bytes);
  ASSERT_TRUE(whole.reading.plan);
  const std::string entry = encodePlanLoad(key, whole);
  const auto answer = [](const std::string& text, const plans::Plan& plan) {
    const FrequencyReading reading = *parseFrequency(text).reading;
    return frequencyAnswerText(answerFrequency(text, reading, {&plan, 1}), OutputCharset::Utf8);
  };
  for (const std::string text :
       {"7.1", "7.2", "7.255", "7.03", "10.1 MHz", "145000", "0.0071 GHz", "3.6", "7200000"}) {
    const FrequencyReading reading = *parseFrequency(text).reading;
    const std::optional<plans::PlanLoad> cut =
        decodePlanLoad(entry, key, BandsWanted(frequenciesLookedUp(reading)));
    ASSERT_TRUE(cut && cut->reading.plan) << text;
    EXPECT_LT(cut->reading.plan->bands.size(), whole.reading.plan->bands.size()) << text;
    EXPECT_EQ(answer(text, *cut->reading.plan), answer(text, *whole.reading.plan)) << text;
  }
  // Without frequencies, the plan's edges alone; wanting every band, all of them.
  const std::optional<plans::PlanLoad> edges =
      decodePlanLoad(entry, key, BandsWanted(std::vector<Hertz>{}));
  ASSERT_TRUE(edges && edges->reading.plan);
  ASSERT_EQ(edges->reading.plan->bands.size(), 2u);
  EXPECT_EQ(edges->reading.plan->bands[0].name, "160 m");
  EXPECT_EQ(edges->reading.plan->bands[1].name, "2 m");
  EXPECT_EQ(decodePlanLoad(entry, key)->reading.plan, whole.reading.plan);
}

}  // namespace
}  // namespace tavrimon
