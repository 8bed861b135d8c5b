// SDR++'s band plan JSON: a file of our own in SDR++'s layout, answered at
// its edges; the bad inputs; the round trips through the writer.
#include "bands/files/sdrpp_plan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include <string>
#include <vector>

#include "tests/bands/files/format_cases.h"

namespace tavrimon::plans {
namespace {

constexpr std::string_view kFixture = R"({
    "name": "Test plan",
    "country_name": "Nowhere",
    "country_code": "NW",
    "author_name": "Tester",
    "author_url": "https://example.org",
    "bands": [
        { "name": "160m", "type": "amateur", "start": 1810000, "end": 2000000 },
        { "name": "Buzzer", "type": "utility", "start": 4625000, "end": 4625000 },
        { "name": "Broadcast 49m", "type": "broadcast", "start": 5900000.0, "end": 6.2e6 },
        { "name": "40m", "type": "amateur", "start": 7000000, "end": 7200000 },
        { "name": "Inside", "type": "utility", "start": 7100000, "end": 7150000 },
        { "name": "Above", "type": "amateur", "start": 7200000, "end": 7300000 },
        { "name": "Backwards", "type": "amateur", "start": 8000000, "end": 7000000 }
    ]
}
)";

TEST(SdrppPlan, AnswersAtTheEdgesInsideAndJustOutside) {
  const PlanFileReading reading = readSdrppPlan(kFixture);
  const Plan plan = planOf(reading);
  // The last two numbers are the entry's edges with the lower first, though the file gives 8000000
  // as the start. The entry is dropped with a warning, and the rest of the plan is kept.
  const std::vector<PlanMessage> leftOut = {
      {PlanSeverity::Warning, 14, 0,
       "band 'Backwards' is left out: its end is below its start, so it covers no frequency",
       7'000'000, 8'000'000}};
  EXPECT_EQ(reading.messages, leftOut);
  // Both edges belong to a band, so 2,000,000 Hz still answers and 2,000,001 does not. Where two
  // bands answer here, the narrower comes first: "Above", 100 kHz wide, before "40m" with 200 kHz
  // at their shared edge. The @ marks a single frequency, which "Buzzer" becomes because its start
  // and end are equal.
  expectUses(plan, {{1'809'999, {}},
                    {1'810'000, {"160m: amateur"}},
                    {1'999'999, {"160m: amateur"}},
                    {2'000'000, {"160m: amateur"}},
                    {2'000'001, {}},
                    {4'625'000, {"Buzzer: utility @"}},
                    {4'625'001, {}},
                    {5'900'000, {"Broadcast 49m: broadcast"}},
                    {6'200'000, {"Broadcast 49m: broadcast"}},
                    {6'200'001, {}},
                    {7'100'000, {"Inside: utility", "40m: amateur"}},
                    {7'199'999, {"40m: amateur"}},
                    {7'200'000, {"Above: amateur", "40m: amateur"}},
                    {7'500'000, {}}});
  EXPECT_EQ(plan.title, "Test plan");
  EXPECT_EQ(plan.country, "Nowhere");
  EXPECT_EQ(plan.author, "Tester");
  EXPECT_EQ(plan.bands[2].segments[0].source.line, 10U);
}

// SDR++ reads its numbers as doubles: a band from 9999.5 Hz to 10000.5 Hz
// holds the one whole hertz 10000, so it is a single frequency here.
TEST(SdrppPlan, TakesAFractionOfAHertzAsSdrppDoes) {
  const PlanFileReading reading =
      readSdrppPlan(R"({"name": "x", "bands": [)"
                    "\n"
                    R"({"name": "Thin", "type": "t", "start": 9999.5, "end": 10000.5}]})");
  const Plan plan = planOf(reading);
  expectUses(plan, {{9'999, {}}, {10'000, {"Thin: t @"}}, {10'001, {}}});
  ASSERT_EQ(reading.messages.size(), 2u) << messagesOf(reading);
  // The start is rounded up and the end down, so the band never grows beyond what the file gave.
  // Rounding halves upwards at both ends would make the end 10001 and the band two hertz wide.
  EXPECT_EQ(reading.messages[0].text, "'start' 9999.5 is finer than a hertz: taken as 10000 Hz");
  EXPECT_EQ(reading.messages[1].text, "'end' 10000.5 is finer than a hertz: taken as 10000 Hz");
}

TEST(SdrppPlan, SaysWhatIsWrong) {
  const auto band = [](std::string_view members) {
    return R"({"name": "x", "bands": [)"
           "\n"
           "{" +
           std::string(members) + "}]}";
  };
  // A complete entry, so that the unknown key added to it is all there is to report.
  const std::string good = R"("name": "a", "type": "amateur", "start": 1, "end": 2)";
  // A number too large is quoted digit by digit, which takes the file's own text, as a double
  // could not give back 18446744073709551616 in that form. The 100,000 open brackets need a depth
  // limit: a reader that called itself for each could run out of stack.
  expectEachFound(
      {
          {"a missing end", band(R"("name": "a", "type": "amateur", "start": 1)"),
           PlanSeverity::Error, 2, "'end' is missing"},
          {"a string start", band(R"("name": "a", "type": "t", "start": "1", "end": 2)"),
           PlanSeverity::Error, 2, "'start' must be a number, not a string"},
          {"negative", band(R"("name": "a", "type": "t", "start": -1, "end": 2)"),
           PlanSeverity::Error, 2, "'start' -1 is negative"},
          {"past 2^64",
           band(R"("name": "a", "type": "t", "start": 1, "end": 18446744073709551616)"),
           PlanSeverity::Error, 2, "'end' 18446744073709551616 is above 3000 GHz"},
          {"a number for a name", band(R"("name": 5, "type": "t", "start": 1, "end": 2)"),
           PlanSeverity::Error, 2, "'name' must be a string, not a number"},
          {"an entry not an object", R"({"bands": [7]})", PlanSeverity::Error, 1,
           "an entry of 'bands' must be an object, not a number"},
          {"bands not an array", R"({"bands": {}})", PlanSeverity::Error, 1,
           "'bands' must be an array"},
          {"no bands", R"({"name": "x"})", PlanSeverity::Error, 1, "'bands' is missing"},
          {"an array", R"([{"name": "x"}])", PlanSeverity::Error, 1, "a JSON object"},
          {"truncated", "{\"bands\": [\n{\"name\": \"a\", \"st", PlanSeverity::Error, 2,
           "the JSON ends before it is complete"},
          {"nested 100,000 deep", "{\"bands\": [" + std::string(100'000, '['), PlanSeverity::Error,
           1, "nested deeper"},
          {"random bytes", "\x8f\x01{{", PlanSeverity::Error, 1, "not valid JSON"},
          {"an unknown key in a band", band(good + R"(, "colour": "red")"), PlanSeverity::Note, 2,
           "unknown key 'colour' in an entry of 'bands', passed over"},
          {"an unknown key in the plan", R"({"bands": [], "region": 1})", PlanSeverity::Note, 1,
           "unknown key 'region' in the plan, passed over"},
      },
      readSdrppPlan);
}

TEST(SdrppPlan, WritesBandsThatReadBack) {
  Plan plan = planOf(readSdrppPlan(kFixture));
  // The origin decides what happens to the types. Without it, "utility" would be written as
  // "amateur" and reported in lost, which has to stay empty here.
  plan.origin = {"fixture.json", "sdrpp"};  // as the loader gives it
  std::vector<std::string> lost;
  const std::string written = writeSdrppPlan(plan, lost);
  const Plan read = planOf(readSdrppPlan(written));
  EXPECT_EQ(segmentsOf(read), segmentsOf(plan)) << written;
  EXPECT_EQ(singlesOf(read), singlesOf(plan)) << written;
  ASSERT_EQ(read.bands.size(), plan.bands.size());
  for (std::size_t i = 0; i < plan.bands.size(); ++i)
    EXPECT_EQ(read.bands[i].name, plan.bands[i].name);
  EXPECT_EQ(read.country, "Nowhere");
  EXPECT_EQ(read.title, plan.title);
  EXPECT_TRUE(lost.empty()) << lost.front();
  // What the writer makes must also be recognised as this format, or the loader could not find the
  // reader for it.
  EXPECT_TRUE(fitsSdrppPlan(written, "plan.json"));
}

TEST(SdrppPlan, KeepsBandsOnlyOfAPlanOfSegments) {
  // Runs with and without notes, because a loss may be reported only if the plan had something to
  // lose: the messages on notes and edition must be absent from the plain plan.
  for (const bool notes : {false, true}) {
    const Plan plan = roundTripPlan(notes);
    std::vector<std::string> lost;
    const Plan read = planOf(readSdrppPlan(writeSdrppPlan(plan, lost)));
    ASSERT_EQ(read.bands.size(), 2U);
    EXPECT_EQ(read.bands[1].name, "2 m");
    EXPECT_EQ(read.bands[1].upperHz, 146'000'000U);
    EXPECT_TRUE(says(lost, "SDR++ JSON keeps bands only: 4 segments left out"));
    EXPECT_TRUE(says(lost, "SDR++ JSON keeps bands only: 2 single frequencies left out"));
    EXPECT_EQ(says(lost, "SDR++ JSON keeps no notes: 2 notes left out"), notes);
    EXPECT_EQ(says(lost, "SDR++ JSON keeps no edition: 1 detail left out"), notes);
  }
}

TEST(SdrppPlan, FitsAnObjectOfBandsWithSdrppsKeys) {
  // The name has no .json ending, so the keys alone have to be enough. The two texts refused below
  // are named as JSON but have no "bands" object: one has "segments" in its place, the other is an
  // array.
  EXPECT_TRUE(fitsSdrppPlan(kFixture, "x"));
  EXPECT_FALSE(fitsSdrppPlan(R"({"segments": [], "name": "x"})", "x.json"));
  EXPECT_FALSE(fitsSdrppPlan(R"([{"name": "x", "lower_bound": 1}])", "x.json"));
}

// SDR++ loads the plans of its folder by "name", refusing a second of a name
// it has, and colours a band by its "type" from its colour table, whose
// types out of the box are these; a band of any other type is white.
TEST(SdrppPlan, WritesTheBuiltInPlansUnderNamesOfTheirOwnWithTypesSdrppColours) {
  const std::set<std::string> types = {"amateur", "aviation", "broadcast", "marine", "military"};
  std::set<std::string> names;
  for (const Plan& plan : allPlans()) {
    std::vector<std::string> lost;
    // Parsed with the JSON library and not with our own reader, so a mistake shared by writer and
    // reader cannot hide. parse and at throw on bad JSON or a missing key, which fails the test.
    const nlohmann::json file = nlohmann::json::parse(writeSdrppPlan(plan, lost));
    // insert gives false in second for a name already in the set, so the first repeated name is
    // caught.
    EXPECT_TRUE(names.insert(file.at("name").get<std::string>()).second) << file.at("name");
    for (const nlohmann::json& band : file.at("bands"))
      EXPECT_TRUE(types.contains(band.at("type").get<std::string>())) << band;
  }
}

TEST(SdrppPlan, WritesAUseAsATypeItsColourTableHas) {
  Plan plan;
  plan.title = "Uses";
  for (const auto& use : {"Broadcast 49m", "Phone; CW", "utility", "Marine VHF", "Beacons"}) {
    plan.bands.push_back(Band{use, 1000, 2000, {Segment{1000, 2000, use, {}}}, {}, {}});
  }
  std::vector<std::string> lost;
  const nlohmann::json file = nlohmann::json::parse(writeSdrppPlan(plan, lost));
  std::vector<std::string> written;
  for (const nlohmann::json& band : file.at("bands")) written.push_back(band.at("type"));
  // A use that contains the word for one of the types gets that type, as "Marine VHF" gets marine;
  // the others fall back to amateur. None of the five is a type as it stands, so all five are
  // counted in the message below.
  EXPECT_EQ(written,
            (std::vector<std::string>{"broadcast", "amateur", "amateur", "marine", "amateur"}));
  EXPECT_TRUE(says(lost,
                   "SDR++ JSON colours a band by its type (amateur, aviation, broadcast, "
                   "marine, military): 5 uses written as a type"));
  // A plan from an SDR++ file keeps its types, whatever they are.
  plan.origin = {"uk.json", "sdrpp"};
  // Only the origin has changed since the first writing, so it alone makes the difference between
  // "amateur" and the kept "utility".
  const nlohmann::json kept = nlohmann::json::parse(writeSdrppPlan(plan, lost));
  EXPECT_EQ(kept.at("bands")[2].at("type"), "utility");
  EXPECT_EQ(kept.at("bands")[1].at("type"), "Phone; CW");
}

// gqrx's entries, which a reader groups into bands, are each a band of SDR++.
TEST(SdrppPlan, WritesEachEntryOfAGroupedBandAsABand) {
  Band twenty{"20 m", 14'000'000, 14'350'000, {}, {}, {}};
  // This flag marks a band that a reader put together itself. The writer then passes over the
  // band's own name and range and writes its segments, so "20 m" comes back as two bands; without
  // the flag it would be one band with its segments left out.
  twenty.assembled = true;
  twenty.segments = {Segment{14'000'000, 14'150'000, "20m CW/Data Ham Band", {}},
                     Segment{14'150'000, 14'350'000, "20m Phone Ham Band", {}}};
  Plan plan;
  plan.title = "gqrx";
  plan.bands = {twenty};
  std::vector<std::string> lost;
  const Plan read = planOf(readSdrppPlan(writeSdrppPlan(plan, lost)));
  ASSERT_EQ(read.bands.size(), 2U);
  EXPECT_EQ(read.bands[0].name, "20m CW/Data Ham Band");
  EXPECT_EQ(read.bands[1].upperHz, 14'350'000U);
  EXPECT_FALSE(says(lost, "segments left out"));
}

TEST(SdrppPlan, WritesTheBuiltInPlansBandsSoThatTheyReadBack) {
  // Only names and edges are compared, because the segments inside such bands are not kept by the
  // format.
  expectBuiltInPlansReadBack(writeSdrppPlan, readSdrppPlan, [](const Plan& plan, const Plan& read) {
    // Guards the indexing of read.bands below; a failure here leaves only this lambda, not the
    // whole test.
    ASSERT_EQ(read.bands.size(), plan.bands.size()) << plan.id;
    for (std::size_t i = 0; i < plan.bands.size(); ++i) {
      EXPECT_EQ(read.bands[i].name, plan.bands[i].name) << plan.id;
      EXPECT_EQ(read.bands[i].lowerHz, plan.bands[i].lowerHz) << plan.id;
      EXPECT_EQ(read.bands[i].upperHz, plan.bands[i].upperHz) << plan.id;
    }
  });
}

}  // namespace
}  // namespace tavrimon::plans
