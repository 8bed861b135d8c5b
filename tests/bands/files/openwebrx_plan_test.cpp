// OpenWebRX's bands.json: a file of our own in OpenWebRX's layout, with each
// form of its frequencies, answered at its edges; the bad inputs; the round
// trips through the writer.
#include "bands/files/openwebrx_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/bands/files/format_cases.h"

namespace tavrimon::plans {
namespace {

constexpr std::string_view kFixture = R"([
    {
        "name": "160m",
        "lower_bound": 1810000,
        "upper_bound": 2000000,
        "frequencies": {
            "psk31": 1838000,
            "ft8": [1840000, {"frequency": 1842000, "underlying": "usb"}],
            "wspr": {"frequency": 1836600, "underlying": "usb"}
        },
        "tags": ["hamradio"]
    },
    {"name": "Broadcast 49m", "lower_bound": 5900000, "upper_bound": 6200000, "tags": ["broadcast"]},
    {
        "name": "40m",
        "lower_bound": 7000000,
        "upper_bound": 7200000,
        "frequencies": {"ft8": 7074000, "js8": [7078000, 7300000]}
    },
    {"name": "Backwards", "lower_bound": 7300000, "upper_bound": 7200000},
    {"name": "Inside", "lower_bound": 7100000, "upper_bound": 7150000},
    {"name": "Above", "lower_bound": 7200000, "upper_bound": 7300000}
]
)";

TEST(OpenwebrxPlan, AnswersAtTheEdgesInsideAndJustOutside) {
  // All that is left out here gives a warning or less, so planOf still has a plan to return; one
  // error would leave none.
  const PlanFileReading reading = readOpenwebrxPlan(kFixture);
  const Plan plan = planOf(reading);
  // What OpenWebRX passes over is left out: a key that is no modulation, a
  // frequency outside its band, a band found at no frequency.
  EXPECT_EQ(messagesOf(reading),
            "7:0: the frequencies under 'psk31' are left out: OpenWebRX knows no such "
            "modulation\n"
            "18:0: the js8 frequency 7300000 is left out: it is not within its band '40m', as "
            "OpenWebRX asks\n"
            "20:0: band 'Backwards' is left out: its upper_bound is below its lower_bound, so "
            "OpenWebRX finds it at no frequency\n");
  // A band has no segments in this format, so its name stands alone unless a frequency is hit
  // exactly. At 7'100'000 the narrower 'Inside' comes before '40m', and at 7'200'000, an edge the
  // two share, 'Above' comes first. 1'838'000 finds the bare band because its 'psk31' was left
  // out.
  expectUses(plan, {{1'809'999, {}},
                    {1'810'000, {"160m"}},
                    {1'836'600, {"160m: wspr @"}},
                    {1'838'000, {"160m"}},
                    {1'840'000, {"160m: ft8 @"}},
                    {1'842'000, {"160m: ft8 @"}},
                    {1'999'999, {"160m"}},
                    {2'000'000, {"160m"}},
                    {2'000'001, {}},
                    {6'199'999, {"Broadcast 49m"}},
                    {7'074'000, {"40m: ft8 @"}},
                    {7'078'000, {"40m: js8 @"}},
                    {7'100'000, {"Inside", "40m"}},
                    {7'200'000, {"Above", "40m"}},
                    {7'300'000, {"Above"}},
                    {7'300'001, {}}});
  // The file keys frequencies by mode; the plan has them in frequency order.
  EXPECT_EQ(singlesOf(plan)[0], (SingleFacts{1'836'600, "wspr"}));
  EXPECT_EQ(plan.bands[0].singles[0].mode, "wspr");
  EXPECT_EQ(plan.bands[0].singles[0].source.line, 9U);
}

TEST(OpenwebrxPlan, SaysWhatIsWrong) {
  const auto band = [](std::string_view members) {
    return "[\n{"
           R"("name": "b", "lower_bound": 1, "upper_bound": 9)" +
           std::string(members) + "}]";
  };
  // 1e20 is above 2^64, about 1.8e19, and is written with an exponent, so the range must be
  // checked on the value and not on the count of digits. The last two cases are Notes, and for
  // those a plan must still come back.
  expectEachFound(
      {
          {"no upper bound", R"([{"name": "b", "lower_bound": 1}])", PlanSeverity::Error, 1,
           "'upper_bound' is missing"},
          {"a frequency of text", band(R"(, "frequencies": {"ft8": "7074000"})"),
           PlanSeverity::Error, 2, "'ft8' must be a number, not a string"},
          {"a negative frequency", band(R"(, "frequencies": {"ft8": [-7074000]})"),
           PlanSeverity::Error, 2, "'ft8' -7074000 is negative"},
          {"an object without its frequency",
           band(R"(, "frequencies": {"ft8": {"underlying": "usb"}})"), PlanSeverity::Error, 2,
           "'frequency' is missing"},
          {"frequencies not an object", band(R"(, "frequencies": [1])"), PlanSeverity::Error, 2,
           "'frequencies' must be an object, not an array"},
          {"tags not an array", band(R"(, "tags": "ham")"), PlanSeverity::Error, 2,
           "'tags' must be an array"},
          {"past 2^64", band(R"(, "frequencies": {"cw": 1e20})"), PlanSeverity::Error, 2,
           "'cw' 1e20 is above 3000 GHz"},
          {"an object", R"({"name": "b"})", PlanSeverity::Error, 1, "a JSON array"},
          {"truncated", "[{\"name\": \"b\",\n", PlanSeverity::Error, 1,
           "ends before it is complete"},
          {"an unknown key", band(R"(, "colour": 1)"), PlanSeverity::Note, 2,
           "unknown key 'colour' in a band, passed over"},
          {"an unknown key of a frequency",
           band(R"(, "frequencies": {"cw": {"frequency": 5, "y": 1}})"), PlanSeverity::Note, 2,
           "unknown key 'y' in a frequency, passed over"},
      },
      readOpenwebrxPlan);
}

TEST(OpenwebrxPlan, WritesWhatReadsBack) {
  // The plan comes from the fixture, so what OpenWebRX passes over is already gone from it. That
  // is why the writer must have nothing to report as lost.
  const Plan plan = planOf(readOpenwebrxPlan(kFixture));
  std::vector<std::string> lost;
  const std::string written = writeOpenwebrxPlan(plan, lost);
  const Plan read = planOf(readOpenwebrxPlan(written));
  EXPECT_EQ(singlesOf(read), singlesOf(plan)) << written;
  // The sizes must match before the loop, which indexes both lists by the same number.
  ASSERT_EQ(read.bands.size(), plan.bands.size());
  for (std::size_t i = 0; i < plan.bands.size(); ++i) {
    EXPECT_EQ(read.bands[i].name, plan.bands[i].name);
    EXPECT_EQ(read.bands[i].upperHz, plan.bands[i].upperHz);
  }
  // The message is built only when the check fails, and then the list has a first element to show.
  EXPECT_TRUE(lost.empty()) << lost.front();
  EXPECT_TRUE(fitsOpenwebrxPlan(written, "bands.json"));
}

TEST(OpenwebrxPlan, KeepsBandsAndFrequenciesOfAPlanOfSegments) {
  for (const bool notes : {false, true}) {
    const Plan plan = roundTripPlan(notes);
    std::vector<std::string> lost;
    const Plan read = planOf(readOpenwebrxPlan(writeOpenwebrxPlan(plan, lost)));
    // The file keeps a frequency only under its modulation, so the use comes back as that key:
    // 'FT8' returns as 'ft8' and 'FM' as 'nfm'.
    EXPECT_EQ(singlesOf(read),
              (std::vector<SingleFacts>{{7'074'000, "ft8"}, {145'500'000, "nfm"}}));
    EXPECT_TRUE(segmentsOf(read).empty());
    // Three segments of 40 m and one of 2 m make the 4.
    EXPECT_TRUE(says(lost, "OpenWebRX JSON keeps no segments: 4 segments left out"));
    EXPECT_EQ(says(lost, "OpenWebRX JSON keeps no notes: 2 notes left out"), notes);
    EXPECT_EQ(says(lost, "OpenWebRX JSON keeps no title or edition: 2 details left out"), notes);
  }
}

TEST(OpenwebrxPlan, WritesTheBuiltInPlansBandsSoThatTheyReadBack) {
  expectBuiltInPlansReadBack(writeOpenwebrxPlan, readOpenwebrxPlan,
                             [](const Plan& plan, const Plan& read) {
                               // A failure here leaves only this lambda, so the remaining built-in
                               // plans are still written and read.
                               ASSERT_EQ(read.bands.size(), plan.bands.size()) << plan.id;
                               for (std::size_t i = 0; i < plan.bands.size(); ++i) {
                                 EXPECT_EQ(read.bands[i].name, plan.bands[i].name) << plan.id;
                                 EXPECT_EQ(read.bands[i].lowerHz, plan.bands[i].lowerHz) << plan.id;
                                 EXPECT_EQ(read.bands[i].upperHz, plan.bands[i].upperHz) << plan.id;
                               }
                             });
}

// gqrx's entries, which a reader groups into bands, are each a band of
// OpenWebRX, with the single frequencies they hold.
TEST(OpenwebrxPlan, WritesEachEntryOfAGroupedBandAsABand) {
  Band twenty{"20 m", 14'000'000, 14'350'000, {}, {}, {}};
  // This mark is what makes the writer turn segments into bands. The bands of roundTripPlan do not
  // set it, and their segments are left out with a sentence in the lost list.
  twenty.assembled = true;
  twenty.segments = {Segment{14'000'000, 14'150'000, "20m CW/Data Ham Band", {}},
                     Segment{14'150'000, 14'350'000, "20m Phone Ham Band", {}}};
  // 14'074'000 lies in the first segment only, so it must come back once, under that band. Its use
  // is empty, and the key 'ft8' is taken from its mode.
  twenty.singles = {SingleFrequency{14'074'000, "", {}, "FT8"}};
  Plan plan;
  plan.bands = {twenty};
  std::vector<std::string> lost;
  const Plan read = planOf(readOpenwebrxPlan(writeOpenwebrxPlan(plan, lost)));
  ASSERT_EQ(read.bands.size(), 2U);
  EXPECT_EQ(read.bands[0].name, "20m CW/Data Ham Band");
  EXPECT_EQ(singlesOf(read), (std::vector<SingleFacts>{{14'074'000, "ft8"}}));
  EXPECT_EQ(read.bands[1].name, "20m Phone Ham Band");
  EXPECT_FALSE(says(lost, "segments left out"));
}

// OpenWebRX's modulations (its Modes table): a key of "frequencies" that is
// none of them is passed over, as is a frequency outside its band's bounds
// (both included).
constexpr std::string_view kOpenwebrxModulations[] = {
    "nfm", "wfm",  "am",     "lsb",   "usb",    "cw",     "dmr",    "dstar", "nxdn",
    "ysf", "m17",  "freedv", "drm",   "bpsk31", "bpsk63", "ft8",    "ft4",   "jt65",
    "jt9", "wspr", "fst4",   "fst4w", "q65",    "js8",    "packet", "pocsag"};

// Counts the frequencies that pass both rules above, working on the JSON itself and not through
// this program's reader, so an error shared by writer and reader cannot hide. A band from 7000000
// to 7200000 with 'ft8' at 7074000 and 'js8' at 7078000 and 7300000 gives 2.
std::size_t keptByOpenwebrx(const std::string& written) {
  std::size_t kept = 0;
  for (const nlohmann::json& band : nlohmann::json::parse(written)) {
    // A band without frequencies is passed over first, because at() throws on a missing key.
    if (!band.contains("frequencies")) continue;
    for (const auto& [modulation, value] : band.at("frequencies").items()) {
      // The names are compared exactly, so a key in capitals such as 'FT8' would not count.
      if (std::find(std::begin(kOpenwebrxModulations), std::end(kOpenwebrxModulations),
                    modulation) == std::end(kOpenwebrxModulations))
        continue;
      // A lone number is wrapped in an array of one, so that one loop serves both forms. The
      // comparison gives true or false, which adds 1 or 0.
      for (const nlohmann::json& hz : value.is_array() ? value : nlohmann::json::array({value}))
        kept += band.at("lower_bound") <= hz && hz <= band.at("upper_bound");
    }
  }
  return kept;
}

TEST(OpenwebrxPlan, KeysTheBuiltInPlansFrequenciesByModulationsOpenWebRxShows) {
  for (const Plan& plan : allPlans()) {
    std::vector<std::string> lost;
    const std::string written = writeOpenwebrxPlan(plan, lost);
    const std::size_t singles = edgesOf(plan).singles.size();
    const std::size_t kept = keptByOpenwebrx(written);
    // The half is a whole-number division: of 5 single frequencies at least 3 must be kept. As the
    // comparison is strict, a built-in plan with no single frequency would fail here.
    EXPECT_GT(kept, singles / 2) << plan.id;
    // Where some are not shown, the writer has to say how many, and its number must agree with the
    // one counted from the JSON: with 10 in the plan and 8 kept, the sentence must go on with 2.
    if (kept < singles) {
      EXPECT_TRUE(says(lost,
                       "OpenWebRX JSON keys a frequency by a modulation it knows (ft8, cw, "
                       "usb, nfm, ...): " +
                           std::to_string(singles - kept)))
          << plan.id;
    }
  }
}

}  // namespace
}  // namespace tavrimon::plans
