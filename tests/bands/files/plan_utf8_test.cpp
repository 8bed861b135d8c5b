/*
 * Checks the conversion of a plan's texts between code page 437, held by built-in plans, and
 * UTF-8, held by plans from files. One text is put in each text field and read back by textsOf, so
 * a field that a conversion forgets shows up.
 */
#include "bands/files/plan_utf8.h"

#include <gtest/gtest.h>

namespace tavrimon::plans {
namespace {

Plan planWithText(std::string text, PlanOrigin origin) {
  Plan plan;
  plan.title = text;
  plan.origin = std::move(origin);
  plan.bands.push_back({text, 7'000'000, 7'200'000, {}, {}, {}});
  plan.bands[0].segments.push_back({7'000'000, 7'100'000, text, {}, {text}});
  plan.bands[0].singles.push_back({7'050'000, text, {}, text});
  plan.notes.push_back({text, {text, text}});
  return plan;
}

// Every text the plan holds, in one list.
std::vector<std::string> textsOf(const Plan& plan) {
  const Band& band = plan.bands[0];
  return {plan.title,
          band.name,
          band.segments[0].use,
          band.segments[0].modes[0],
          band.singles[0].use,
          band.singles[0].mode,
          plan.notes[0].heading,
          plan.notes[0].lines[1]};
}

TEST(PlanUtf8Test, ConvertsEveryTextOfTheOtherKindAndLeavesItsOwnKindAlone) {
  // "µW ±" in code page 437, and in UTF-8 with a character the code page lacks.
  const Plan builtIn = planWithText("\xe6W \xf1", {});
  const Plan file = planWithText("\xc2\xb5W \xc2\xb1 \xe2\x82\xac", {"plan.toml", "tavrimon"});
  for (const std::string& text : textsOf(planInUtf8(builtIn)))
    EXPECT_EQ(text, "\xc2\xb5W \xc2\xb1");
  for (const std::string& text : textsOf(planInCp437(file))) EXPECT_EQ(text, "\xe6W \xf1 ?");
  // The plan's origin tells which kind it is, so asking for the encoding a plan already has must
  // change nothing; a second conversion would garble the text.
  EXPECT_EQ(textsOf(planInUtf8(file)), textsOf(file));
  EXPECT_EQ(textsOf(planInCp437(builtIn)), textsOf(builtIn));
}

}  // namespace
}  // namespace tavrimon::plans
