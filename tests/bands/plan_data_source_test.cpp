// The C++ source the build writes the built-in plans into: every byte of a
// text kept as a literal, each item's share of the arrays, and a plan with
// what the constant data has no place for refused.
#include "bands/plan_data_source.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tavrimon::plans {
namespace {

Plan onePlan(std::string use) {
  Plan plan{};
  plan.id = "x";
  plan.menuLetter = 'X';
  plan.title = "T";
  plan.edition = "E";
  Band band{"B", 100, 200, {}, {}, {0}};
  band.segments.push_back({100, 150, std::move(use), {"table", 3, 0, 0}});
  band.singles.push_back({120, "beacon", {"table", 4, 0, 0}});
  plan.bands.push_back(std::move(band));
  plan.notes.push_back({"heading", {"one", "", "two"}});
  plan.planNotes.push_back(0);
  return plan;
}

TEST(PlanDataSource, KeepsEveryByteOfATextAsALiteral) {
  struct Case {
    std::string text;
    std::string literal;
  };
  const std::vector<Case> cases = {
      {"Phone, CW", "\"Phone, CW\"sv"},
      {"say \"hi\" \\ there", "\"say \\\"hi\\\" \\\\ there\"sv"},
      {"\302\2611 kHz", "\"\\302\\2611 kHz\"sv"},  // a digit after an escape stays a digit
      {"tab\there", "\"tab\\011here\"sv"},
  };
  for (const Case& c : cases) {
    const std::vector<Plan> plans = {onePlan(c.text)};
    EXPECT_NE(planDataSource(plans).find("{100u, 150u, " + c.literal + ", {\"table\"sv, 3, 0, 0}}"),
              std::string::npos)
        << c.literal;
  }
}

TEST(PlanDataSource, GivesEachItemItsShareOfTheArrays) {
  const std::vector<Plan> plans = {onePlan("CW"), onePlan("SSB")};
  const std::string source = planDataSource(plans);
  for (const std::string row : {
           "constexpr std::array<SegmentData, 2> kSegments",
           "{120u, \"beacon\"sv, {\"table\"sv, 4, 0, 0}}",
           "{\"B\"sv, 100u, 200u, {kSegments.data() + 1, 1}, {kSingles.data() + 1, 1}, "
           "{kNoteIndices.data() + 2, 1}}",
           "{\"heading\"sv, {kNoteLines.data() + 3, 3}}",
           "{\"x\"sv, 'X', \"T\"sv, \"E\"sv, {kBands.data() + 1, 1}, {kNotes.data() + 1, 1}, "
           "{kNoteIndices.data() + 3, 1}}",
       }) {
    EXPECT_NE(source.find(row), std::string::npos) << row;
  }
}

TEST(PlanDataSource, RefusesAPlanHoldingWhatOnlyAPlanFileHolds) {
  std::vector<Plan> plans(4, onePlan("CW"));
  plans[0].bands[0].segments[0].modes = {"USB"};
  plans[1].bands[0].singles[0].mode = "CW";
  plans[2].origin.file = "plan.toml";
  plans[3].bands[0].assembled = true;
  for (const Plan& plan : plans)
    EXPECT_THROW(planDataSource(std::vector<Plan>{plan}), std::logic_error);
  EXPECT_NO_THROW(planDataSource(std::vector<Plan>{onePlan("CW")}));
}

}  // namespace
}  // namespace tavrimon::plans
