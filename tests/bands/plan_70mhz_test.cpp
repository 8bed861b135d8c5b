// The 70 MHz screen on the console model: one table on one page.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bands/band_plans.h"
#include "tests/support/band_checks.h"
#include "tests/support/test_console.h"

namespace tavrimon::testing {
namespace {

constexpr BoxColumns kBox{.left = 9, .divider = 34, .right = 68};
constexpr int kScale = 18;
constexpr int kLeader = 43;
constexpr Attribute kLightGreenOnBlack = attributeOf({10, 0});

// The whole table on one page, every cell in the colours the menu leaves.
BandScreen screen() {
  const NumberedLines table(k70MHzPlanScreen.tables.front().lines);
  return {
      band70MHzPlan(),
      {pageLayout("the table", 22, {table.rows(1, {through(1, 21)}, kLightGreenOnBlack)},
                  {.attribute = kLightGreenOnBlack})},
      {10, 0},
  };
}

TEST(Band70MHzPlanText, LinesFormOneFramedBandTable) {
  const LineTable lines = k70MHzPlanScreen.tables.front().lines;
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_TRUE(allDistinct(lines));
  expectBandTable(lines, kBox, kScale, kLeader);
}

// Three entries are led by a box-drawing dash and an ASCII hyphen, the rest
// by two dashes; the half-kilohertz entries have none.
TEST(Band70MHzPlanText, EntryLeadersAreAsDrawn) {
  const LineTable lines = k70MHzPlanScreen.tables.front().lines;
  const struct {
    std::size_t line;
    const char* leader;
  } entries[] = {{5, "──"},  {7, "──"},  {8, "──"},  {9, "──"},  {11, "──"}, {13, "─-"},
                 {14, "5 "}, {15, "─-"}, {16, "──"}, {17, "5 "}, {18, "─-"}, {19, "5 "}};
  for (const auto& entry : entries) {
    EXPECT_EQ(cellsOf(lines[entry.line - 1], kLeader, kLeader + 1), entry.leader)
        << "line " << entry.line;
  }
  EXPECT_EQ(lines[12][kLeader], '-');  // code 45, not a dash glyph
}

TEST(Band70MHzPlanPages, ThePageShowsTheWholeTable) {
  expectShowsItsPages(screen());
}

TEST(Band70MHzPlanPages, AVisitShowsTheSamePageWhateverWasOnScreen) {
  auto visit = [](TestConsole& test) {
    test.screen.setColour(10, 0);  // as the menu leaves it
    return test.runPaged(band70MHzPlan());
  };
  TestConsole fresh;
  const auto expected = visit(fresh);
  ASSERT_EQ(expected.size(), 1u);

  TestConsole used;
  used.screen.setColour(14, 4);
  for (int row = 1; row <= 24; ++row) used.screen.printLine(std::string(79, '#'));
  visit(used);  // a first visit, then the one compared
  const auto again = visit(used);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].rows, expected[0].rows);
  EXPECT_EQ(again[0].attributes, expected[0].attributes);
  EXPECT_EQ(again[0].cursorRow, expected[0].cursorRow);
}

TEST(Band70MHzPlanKeys, OneKeyEndsTheScreenAndIsUsedUp) {
  const TypedAhead cases[] = {
      {"c", "c", 1, ""},
      {"q", "q", 1, ""},
      {"Ctrl+C (key 3), then a key for the menu", "\003a", 1, "a"},
  };
  expectTypedAhead(screen(), cases);
}

}  // namespace
}  // namespace tavrimon::testing
