// The 144 MHz screen on the console model: one table printed as a listing in
// three stretches, the text window scrolling on between the pauses.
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

constexpr BoxColumns kBox{.left = 9, .divider = 35, .right = 71};
constexpr Attribute kLightGreenOnBlack = attributeOf({10, 0});

// The listing so far from row 1 on, row 24 where the cursor waits left blank;
// every cell in the colours the menu leaves, the text within the frame's columns.
BandScreen screen() {
  const NumberedLines table(k144MHzPlanScreen.tables.front().lines);
  constexpr BlankCells kBlanks{.attribute = kLightGreenOnBlack, .firstColumn = 9, .lastColumn = 71};
  return {
      band144MHzPlan(),
      {
          pageLayout("first", 18, {table.rows(1, {through(1, 17)}, kLightGreenOnBlack)}, kBlanks),
          pageLayout("second", 24, {table.rows(1, {through(11, 33)}, kLightGreenOnBlack)}, kBlanks),
          pageLayout("third", 24, {table.rows(1, {through(19, 41)}, kLightGreenOnBlack)}, kBlanks),
      },
      {10, 0},
  };
}

TEST(Band144MHzPlanText, LinesFormOneFramedBandTable) {
  const LineTable lines = k144MHzPlanScreen.tables.front().lines;
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_TRUE(allDistinct(lines));
  expectBandTable(lines, kBox, 19, 45);
}

TEST(Band144MHzPlanPages, EachPauseShowsTheListingSoFar) {
  expectShowsItsPages(screen());
}

// What the user reads at the top and bottom of the window once it has
// scrolled, written out here rather than taken from the screen's table.
TEST(Band144MHzPlanPages, ScrollingKeepsTheListingInOrder) {
  TestConsole test;
  const auto shots = runFromMenu(test, band144MHzPlan());
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NE(shots[1].rows[0].find("│ 144.200 ── ± 5 KHz MS ref. freq."), std::string::npos);
  EXPECT_NE(shots[1].rows[22].find("║ 145.600 ├─"), std::string::npos);
  EXPECT_NE(shots[2].rows[0].find("│               │ 144.600 ── RTTY"), std::string::npos);
  EXPECT_EQ(shots[2].rows[22].rfind("        ╚═", 0), 0u);
}

TEST(Band144MHzPlanKeys, KeysTypedAheadTurnOnePageEach) {
  // Ctrl+C (key 3) and a menu letter turn a page alike.
  const TypedAhead cases[] = {
      {"two keys waiting: straight to the last stretch", "\003d", 2, ""},
      {"three keys end the screen; a fourth is left for the menu", "\003dqe", 3, "e"},
  };
  expectTypedAhead(screen(), cases);
}

}  // namespace
}  // namespace tavrimon::testing
