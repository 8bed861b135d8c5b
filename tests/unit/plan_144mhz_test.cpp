// The 144 MHz screen on the console model: one table printed as a listing in
// three stretches, the text window scrolling on between the pauses.
#include <gtest/gtest.h>

#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bands/band_plans.h"
#include "tests/support/band_checks.h"
#include "tests/support/test_console.h"

namespace tavrimon {
}  // namespace tavrimon

namespace tavrimon::testing {
namespace {

constexpr BoxColumns kBox{.left = 9, .divider = 35, .right = 71};
constexpr Attribute kLightGreenOnBlack = attributeOf({10, 0});

std::vector<Snapshot> runScreen(TestConsole& test) {
  test.screen.setColour(10, 0);  // as the menu leaves it
  return test.runPaged(band144MHzPlan());
}

PageLines table() { return PageLines(band144MHzPlanLines()); }

TEST(Band144MHzPlanText, LinesFormOneFramedBandTable) {
  const LineTable lines = band144MHzPlanLines();
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_TRUE(allOfLength(lines, 71));
  EXPECT_TRUE(allDistinct(lines));
  EXPECT_TRUE(isFramedBox(lines, kBox));
  EXPECT_TRUE(hasUsageEntries(lines.subspan(3, 37), kBox, 19, 45));  // lines 4 to 40
}

TEST(Band144MHzPlanPages, EachPauseShowsTheListingSoFar) {
  TestConsole test;
  const auto shots = runScreen(test);
  const struct {
    const char* name;
    PageLines rows;  // from row 1; row 24 left blank
    int cursorRow;
  } pauses[] = {
      {"first", table().lines(1, 17), 18},
      {"second", table().lines(11, 33), 24},
      {"third", table().lines(19, 41), 24},
  };
  ASSERT_EQ(shots.size(), std::size(pauses));
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(pauses[i].name);
    EXPECT_EQ(shots[i].rows, pauses[i].rows.screenRows());
    EXPECT_EQ(shots[i].cursorRow, pauses[i].cursorRow);
    EXPECT_EQ(shots[i].cursorColumn, 1);
    EXPECT_TRUE(blankOutside(shots[i], 9, 71));
    EXPECT_TRUE(everyCellIs(shots[i], kLightGreenOnBlack));
  }
  EXPECT_EQ(test.screen.colours(), (ColourPair{10, 0}));
}

// What the user reads at the top and bottom of the window once it has
// scrolled, written out here rather than taken from the screen's table.
TEST(Band144MHzPlanPages, ScrollingKeepsTheListingInOrder) {
  TestConsole test;
  const auto shots = runScreen(test);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_NE(shots[1].rows[0].find("│ 144.200 ── ± 5 KHz MS ref. freq."), std::string::npos);
  EXPECT_NE(shots[1].rows[22].find("║ 145.600 ├─"), std::string::npos);
  EXPECT_NE(shots[2].rows[0].find("│               │ 144.600 ── RTTY"), std::string::npos);
  EXPECT_EQ(shots[2].rows[22].rfind("        ╚═", 0), 0u);
}

TEST(Band144MHzPlanKeys, KeysTypedAheadTurnOnePageEach) {
  {
    SCOPED_TRACE("two keys waiting: straight to the last stretch");
    TestConsole test;
    test.input.typeAhead("\003d");  // Ctrl+C (key 3) and a menu letter alike
    const auto shots = runScreen(test);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].rows, table().lines(19, 41).screenRows());
  }
  {
    SCOPED_TRACE("three keys end the screen; a fourth is left for the menu");
    TestConsole test;
    test.input.typeAhead("\003dqe");
    EXPECT_TRUE(runScreen(test).empty());
    EXPECT_EQ(test.keyboard.pollKey(), "e");
  }
}

}  // namespace
}  // namespace tavrimon::testing
