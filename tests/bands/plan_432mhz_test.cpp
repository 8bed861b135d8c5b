// The 432 MHz screen on the console model: the main table as a listing in
// three stretches that scroll the text window, then the two sub-regional
// boxes on a fresh page.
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
constexpr int kScale = 19;
constexpr Attribute kLightGreenOnBlack = attributeOf({10, 0});

// The main table as the listing prints it, its two repeated rows included.
constexpr LineRun kListing[] = {through(1, 35), 19, 36, through(37, 42), 43, 42, through(44, 45)};
// The two sub-regional boxes, drawn with the main table's top and bottom edges.
constexpr LineRun kLowerBox[] = {1, through(46, 49), 45};
constexpr LineRun kUpperBox[] = {1, 50, through(47, 48), 51, 45};

// From row 1 on, row 24 where the cursor waits left blank once the listing
// scrolls; every cell in the colours the menu leaves, the text within the
// frame's columns.
BandScreen screen() {
  const NumberedLines table(k432MHzPlanScreen.tables.front().lines);
  constexpr BlankCells kBlanks{.attribute = kLightGreenOnBlack, .firstColumn = 9, .lastColumn = 71};
  return {
      band432MHzPlan(),
      {
          pageLayout("first", 21, {table.rows(1, {through(1, 20)}, kLightGreenOnBlack)}, kBlanks),
          pageLayout("second", 24, {table.rows(1, {through(15, 35), 19, 36}, kLightGreenOnBlack)},
                     kBlanks),
          pageLayout(
              "third", 24,
              {table.rows(1, {through(25, 35), 19, 36, through(37, 42), 43, 42, through(44, 45)},
                          kLightGreenOnBlack)},
              kBlanks),
          pageLayout("boxes", 13,
                     {table.rows(1, kLowerBox, kLightGreenOnBlack),
                      table.rows(7, kUpperBox, kLightGreenOnBlack)},
                     kBlanks),
      },
      {10, 0},
  };
}

TEST(Band432MHzPlanText, LinesFormTheMainTableAndTwoBoxes) {
  const LineTable lines = k432MHzPlanScreen.tables.front().lines;
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_TRUE(allOfLength(lines, 71));
  EXPECT_TRUE(allDistinct(lines));
  expectBandTable(pickLines(lines, kListing), kBox, kScale, 45);
  for (const auto& box : {pickLines(lines, kLowerBox), pickLines(lines, kUpperBox)}) {
    EXPECT_TRUE(isFramedBox(box, kBox));
    EXPECT_TRUE(hasScale(LineTable(box).subspan(1, 4), kBox, kScale));
  }
}

TEST(Band432MHzPlanPages, EachPauseShowsItsPage) {
  expectShowsItsPages(screen());
}

// Written out here rather than taken from the screen's table: the use that
// two sub-ranges share, as the scrolling window carries it up.
TEST(Band432MHzPlanPages, SharedSubRangeUseScrollsUpWithTheListing) {
  TestConsole test;
  const auto shots = runFromMenu(test, band432MHzPlan());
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
  // Ctrl+C (key 3) and menu letters turn a page alike.
  const TypedAhead cases[] = {
      {"three keys waiting: straight to the boxes", "\003eq", 3, ""},
      {"four keys end the screen; a fifth is left for the menu", "\003eqaf", 4, "f"},
  };
  expectTypedAhead(screen(), cases);
}

}  // namespace
}  // namespace tavrimon::testing
