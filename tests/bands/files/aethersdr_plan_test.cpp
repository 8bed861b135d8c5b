// AetherSDR's band plan JSON: a file of our own in AetherSDR's layout, in
// megahertz decimals, answered at its edges; the bad inputs; the round trip
// through the writer.
#include "bands/files/aethersdr_plan.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <utility>

#include <string>
#include <vector>

#include "bands/files/plan_colour.h"
#include "tests/bands/files/format_cases.h"

namespace tavrimon::plans {
namespace {

constexpr std::string_view kFixture = R"({
  "name": "Test plan",
  "description": "A plan of our own",
  "version": "1.0",
  "license_classes": [{"code": "E", "name": "Extra"}, {"code": "G", "name": "General"}],
  "segments": [
    {"low": 1.810, "high": 1.838, "label": "CW", "license": "E, G", "color": "#3060ff"},
    {"low": 1.838, "high": 1.840, "label": "DIGI", "license": "E", "color": "#c03030"},
    {"low": 1.840, "high": 2.0, "label": "ALL", "license": "", "color": "#ff8000"},
    {"low": 29.600, "high": 29.600, "label": "FM CALL", "color": "#00d0d0"},
    {"low": 1296.9875, "high": 1297.5, "label": "SAT"},
    {"low": 1296.9875, "high": 1297.5, "label": "SAT", "color": "Purple"},
    {"low": 7.0, "high": 7.3, "label": "40 m", "color": "#fff"},
    {"low": 7.1, "high": 7.2, "label": "Inside", "color": "#ff000000"}
  ],
  "spots": [
    {"freq": 1.8366, "label": "WSPR"},
    {"freq": 14.074, "label": "FT8"}
  ]
}
)";

TEST(AethersdrPlan, AnswersAtTheEdgesInsideAndJustOutside) {
  const PlanFileReading reading = readAethersdrPlan(kFixture);
  // The file names no bands, so those in the answers below, such as "160 m", come from the
  // reader's grouping by frequency.
  const Plan plan = planOf(reading);
  // What AetherSDR passes over is left out: a segment whose low is not below
  // its high, one without a colour QColor takes.
  EXPECT_EQ(messagesOf(reading),
            "10:0: segment 'FM CALL' is left out: AetherSDR keeps a segment only when low is "
            "below high\n"
            "11:0: segment 'SAT' is left out: its color '' is no colour AetherSDR takes, so it "
            "keeps none\n");
  // Both edges belong to a segment, so 1,838,000 Hz answers with DIGI and with CW, while 2,000,001
  // Hz finds nothing. A trailing @ marks a spot. 1296.9875 MHz must become exactly 1,296,987,500
  // Hz: an edge read a hertz too low would already answer at 1,296,987,499. Only one SAT is found
  // there, because the one without a colour was dropped, and 29,600,000 Hz is empty for the same
  // kind of reason.
  expectUses(plan, {{1'809'999, {}},
                    {1'810'000, {"160 m: CW"}},
                    {1'836'600, {"160 m: CW", "160 m: WSPR @"}},
                    {1'837'999, {"160 m: CW"}},
                    {1'838'000, {"160 m: DIGI", "160 m: CW"}},
                    {1'999'999, {"160 m: ALL"}},
                    {2'000'000, {"160 m: ALL"}},
                    {2'000'001, {}},
                    {7'150'000, {"40 m: Inside", "40 m: 40 m"}},
                    {14'074'000, {"20 m: FT8 @"}},
                    {29'600'000, {}},
                    {1'296'987'499, {}},
                    {1'296'987'500, {"23 cm: SAT"}},
                    {1'297'500'000, {"23 cm: SAT"}},
                    {1'297'500'001, {}}});
  // The file's single text "E, G" is split at the comma and its blank removed.
  EXPECT_EQ(plan.bands[0].segments[0].licenceClasses, (std::vector<std::string>{"E", "G"}));
  EXPECT_EQ(plan.bands[0].segments[0].colour, "#3060ff");
  EXPECT_EQ(plan.bands[0].segments[0].source.line, 7U);
  EXPECT_EQ(plan.title, "Test plan");
  EXPECT_EQ(plan.edition, "1.0");
  EXPECT_EQ(plan.source.document, "A plan of our own");
}

// The severities differ by effect: unusable values or structure are errors, entries AetherSDR
// would pass over and values that get rounded are warnings, and an unknown key is only a note.
TEST(AethersdrPlan, SaysWhatIsWrong) {
  const auto segment = [](std::string_view members) {
    return "{\"name\": \"x\", \"segments\": [\n{" + std::string(members) + "}]}";
  };
  // Three cases guard the number and nesting limits. 1.0000005 MHz is 1,000,000.5 Hz and is
  // rounded up to 1,000,001. 1e30 MHz would not fit 64 bits of hertz, so it has to be refused
  // before conversion. The 100,000 open brackets must end in a message, where a parser that
  // recursed without a limit could exhaust the stack.
  expectEachFound(
      {
          {"a string", segment(R"("low": "1.8", "high": 2)"), PlanSeverity::Error, 2,
           "'low' must be a number, not a string"},
          {"negative", segment(R"("low": -1.8, "high": 2)"), PlanSeverity::Error, 2,
           "'low' -1.8 is negative"},
          {"finer than a hertz", segment(R"("low": 1.0000005, "high": 2, "color": "red")"),
           PlanSeverity::Warning, 2, "'low' 1.0000005 is finer than a hertz: taken as 1000001 Hz"},
          {"past 2^64", segment(R"("low": 1, "high": 1e30)"), PlanSeverity::Error, 2,
           "'high' 1e30 is above 3000 GHz"},
          {"no high", segment(R"("low": 1)"), PlanSeverity::Error, 2, "'high' is missing"},
          {"a spot without its frequency",
           "{\"name\": \"x\", \"segments\": [], \"spots\": [\n{\"label\": \"x\"}]}",
           PlanSeverity::Error, 2, "'freq' is missing"},
          {"no segments", R"({"name": "x"})", PlanSeverity::Error, 1, "'segments' is missing"},
          {"truncated", "{\"segments\": [\n{\"low\": 1.8", PlanSeverity::Error, 2,
           "the JSON ends before it is complete"},
          {"nested 100,000 deep", "{\"segments\": [" + std::string(100'000, '['),
           PlanSeverity::Error, 1, "nested deeper"},
          {"no name", R"({"segments": []})", PlanSeverity::Error, 1,
           "'name' is missing or empty; AetherSDR loads no plan without one"},
          {"an unknown key", segment(R"("low": 1, "high": 2, "color": "red", "mode": "CW")"),
           PlanSeverity::Note, 2, "unknown key 'mode' in an entry of 'segments', passed over"},
          {"a bad colour", segment(R"("low": 1, "high": 2, "color": "#blue")"),
           PlanSeverity::Warning, 2, "its color '#blue' is no colour AetherSDR takes"},
          {"a spot at 0", "{\"name\": \"x\", \"segments\": [], \"spots\": [\n{\"freq\": 0}]}",
           PlanSeverity::Warning, 2, "AetherSDR keeps a spot only above 0 MHz"},
      },
      readAethersdrPlan);
}

TEST(AethersdrPlan, WritesExactDecimalsThatReadBack) {
  // Runs once without notes and once with them, because the writer must report lost notes only
  // when there were some.
  for (const bool notes : {false, true}) {
    Plan plan = roundTripPlan(notes);
    plan.bands[1].segments[0].upperHz = 144'150'001;  // a hertz past three decimals
    std::vector<std::string> lost;
    const std::string written = writeAethersdrPlan(plan, lost);
    // Six decimals of a megahertz are one hertz, so 144,150,001 Hz has to be written out as
    // 144.150001. Three decimals would lose the last hertz.
    EXPECT_NE(written.find("\"high\": 144.150001,"), std::string::npos) << written;
    const Plan read = planOf(readAethersdrPlan(written));
    // Segments and single frequencies are compared apart from the rest, since bandwidths and notes
    // have no place in the format and cannot come back.
    EXPECT_EQ(segmentsOf(read), segmentsOf(plan)) << written;
    EXPECT_EQ(singlesOf(read), singlesOf(plan)) << written;
    EXPECT_EQ(read.bands[0].segments[0].licenceClasses, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(read.bands[0].segments[0].colour, "#3060FF");
    EXPECT_TRUE(fitsAethersdrPlan(written, "plan.json"));
    EXPECT_TRUE(
        says(lost, "AetherSDR JSON keeps no maximum bandwidth: 2 segments' bandwidths left out"));
    // Comparing with `notes` checks both directions: the message is present with notes and absent
    // without them.
    EXPECT_EQ(says(lost, "AetherSDR JSON keeps no notes: 2 notes left out"), notes);
    // AetherSDR loads no plan without a name, so the written file carries one in both runs.
    EXPECT_EQ(read.title, notes ? "Test plan" : "test");
  }
}

TEST(AethersdrPlan, FitsAnObjectOfSegments) {
  // The contents decide, not the file name: the fixture fits under a name without an extension,
  // and the second text is refused despite ending in .json.
  EXPECT_TRUE(fitsAethersdrPlan(kFixture, "x"));
  EXPECT_FALSE(fitsAethersdrPlan(R"({"bands": [], "country_name": "x"})", "x.json"));
}

TEST(AethersdrPlan, WritesTheBuiltInPlansSoThatTheyReadBack) {
  expectBuiltInPlansReadBack(writeAethersdrPlan, readAethersdrPlan,
                             [](const Plan& plan, const Plan& read) {
                               // Compares edges for every built-in plan, and the plan's id tells
                               // which one failed.
                               EXPECT_EQ(edgesOf(read), edgesOf(plan)) << plan.id;
                             });
}

// AetherSDR keeps a segment only when its low is below its high and its
// "color" is one QColor reads (here "#RRGGBB"), and a spot only above 0 Hz;
// every other entry is passed over without a word.
std::pair<std::size_t, std::size_t> keptByAethersdr(const std::string& written) {
  // Parses with the JSON library instead of the project's own reader, so a mistake shared by
  // reader and writer cannot hide. Malformed text throws and fails the test.
  const nlohmann::json file = nlohmann::json::parse(written);
  std::size_t segments = 0;
  for (const nlohmann::json& segment : file.at("segments")) {
    // A missing colour becomes an empty text, which fails the length check below and is not
    // counted.
    const std::string colour = segment.value("color", "");
    // The whole condition is added as 0 or 1. The length of 7 holds the colour to "#RRGGBB",
    // whatever other lengths readHexColour may take.
    segments += segment.at("low").get<double>() < segment.at("high").get<double>() &&
                colour.size() == 7 && readHexColour(colour).has_value();
  }
  std::size_t spots = 0;
  for (const nlohmann::json& spot : file.at("spots")) spots += spot.at("freq").get<double>() > 0;
  return {segments, spots};
}

TEST(AethersdrPlan, WritesEverySegmentWithAColourAetherSdrKeeps) {
  for (const Plan& plan : allPlans()) {
    std::vector<std::string> lost;
    // Equal counts mean that AetherSDR would drop none of the written entries. A segment written
    // without a colour would make the first count fall short.
    EXPECT_EQ(keptByAethersdr(writeAethersdrPlan(plan, lost)),
              std::make_pair(edgesOf(plan).segments.size(), edgesOf(plan).singles.size()))
        << plan.id;
  }
  Plan plan = roundTripPlan(false);
  // A spot at 0 Hz would be passed over silently by AetherSDR, so the writer has to leave it out
  // itself and say so.
  plan.bands[0].singles.push_back(SingleFrequency{0, "zero", {}});
  std::vector<std::string> lost;
  // The added spot is not among the two that are kept.
  EXPECT_EQ(keptByAethersdr(writeAethersdrPlan(plan, lost)),
            std::make_pair(std::size_t{4}, std::size_t{2}));
  EXPECT_TRUE(says(lost, "AetherSDR JSON keeps no spot at 0 Hz: 1 single frequency left out"));
}

}  // namespace
}  // namespace tavrimon::plans
