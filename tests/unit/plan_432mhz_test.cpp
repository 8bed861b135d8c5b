// The 432 MHz screen on the console model: the main table as a listing in
// three stretches that scroll the text window, then the two sub-regional
// boxes on a fresh page.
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
constexpr int kScale = 19;
constexpr Attribute kLightGreenOnBlack = attributeOf({10, 0});

std::vector<Snapshot> runScreen(TestConsole& test) {
  test.screen.setColour(10, 0);  // as the menu leaves it
  return test.runPaged(band432MHzPlan());
}

PageLines table() { return PageLines(band432MHzPlanLines()); }

// The two boxes of the last page, stacked from row 1.
PageLines subRegionalBoxes() {
  return table().line(1).lines(46, 49).line(45).line(1).line(50).lines(47, 48).line(51).line(45);
}

TEST(Band432MHzPlanText, LinesFormTheMainTableAndTwoBoxes) {
  const LineTable lines = band432MHzPlanLines();
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_TRUE(allOfLength(lines, 71));
  EXPECT_TRUE(allDistinct(lines));

  // The main table as the listing prints it, its two repeated rows included.
  const auto listing =
      table().lines(1, 35).line(19).line(36).lines(37, 42).line(43).line(42).lines(44, 45).picked();
  EXPECT_TRUE(isFramedBox(listing, kBox));
  EXPECT_TRUE(hasUsageEntries(LineTable(listing).subspan(3, listing.size() - 4), kBox, kScale, 45));

  for (const auto& box : {table().line(1).lines(46, 49).line(45).picked(),
                          table().line(1).line(50).lines(47, 48).line(51).line(45).picked()}) {
    EXPECT_TRUE(isFramedBox(box, kBox));
    EXPECT_TRUE(hasScale(LineTable(box).subspan(1, 4), kBox, kScale));
  }
}

TEST(Band432MHzPlanPages, EachPauseShowsItsPage) {
  TestConsole test;
  const auto shots = runScreen(test);
  const struct {
    const char* name;
    PageLines rows;  // from row 1; row 24 left blank
    int cursorRow;
  } pauses[] = {
      {"first", table().lines(1, 20), 21},
      {"second", table().lines(15, 35).line(19).line(36), 24},
      {"third",
       table().lines(25, 35).line(19).line(36).lines(37, 42).line(43).line(42).lines(44, 45), 24},
      {"boxes", subRegionalBoxes(), 13},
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

// Written out here rather than taken from the screen's table: the use that
// two sub-ranges share, as the scrolling window carries it up.
TEST(Band432MHzPlanPages, SharedSubRangeUseScrollsUpWithTheListing) {
  TestConsole test;
  const auto shots = runScreen(test);
  ASSERT_EQ(shots.size(), 4u);
  const std::string_view shared = "│            Digital com. forward   ║";
  EXPECT_EQ(rowsContaining(shots[0], shared), (std::vector<int>{19}));
  EXPECT_EQ(rowsContaining(shots[1], shared), (std::vector<int>{5, 22}));
  EXPECT_EQ(rowsContaining(shots[2], shared), (std::vector<int>{12}));
  EXPECT_NE(shots[1].rows[20].find("│ 434.400 ─┐"), std::string::npos);
  EXPECT_NE(shots[1].rows[22].find("│ 434.575 ─┘"), std::string::npos);
  EXPECT_NE(shots[2].rows[19].find("│ Satelite      │            Up & downlink"),
            std::string::npos);
  EXPECT_EQ(rowsContaining(shots[3], "IARU Region 1 bandplan"), std::vector<int>{});
}

TEST(Band432MHzPlanKeys, KeysTypedAheadTurnOnePageEach) {
  {
    SCOPED_TRACE("three keys waiting: straight to the boxes");
    TestConsole test;
    test.input.typeAhead("\003eq");  // Ctrl+C (key 3) and menu letters alike
    const auto shots = runScreen(test);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].rows, subRegionalBoxes().screenRows());
  }
  {
    SCOPED_TRACE("four keys end the screen; a fifth is left for the menu");
    TestConsole test;
    test.input.typeAhead("\003eqaf");
    EXPECT_TRUE(runScreen(test).empty());
    EXPECT_EQ(test.keyboard.pollKey(), "f");
  }
}

}  // namespace
}  // namespace tavrimon::testing
