// The 70 MHz screen on the console model: one table on one page.
#include <gtest/gtest.h>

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

constexpr BoxColumns kBox{.left = 9, .divider = 34, .right = 68};
constexpr int kScale = 18;
constexpr int kLeader = 43;

std::vector<Snapshot> runScreen(TestConsole& test) {
  test.screen.setColour(10, 0);  // as the menu leaves it
  return test.runPaged(band70MHzPlan());
}

TEST(Band70MHzPlanText, LinesFormOneFramedBandTable) {
  const LineTable lines = band70MHzPlanLines();
  ASSERT_EQ(lines.size(), 21u);
  EXPECT_TRUE(allOfLength(lines, 68));
  EXPECT_TRUE(allDistinct(lines));
  EXPECT_TRUE(isFramedBox(lines, kBox));
  EXPECT_TRUE(hasUsageEntries(lines.subspan(3, 17), kBox, kScale, kLeader));  // lines 4 to 20
}

// Three entries are led by a box-drawing dash and an ASCII hyphen, the rest
// by two dashes; the half-kilohertz entries have none.
TEST(Band70MHzPlanText, EntryLeadersAreAsDrawn) {
  const LineTable lines = band70MHzPlanLines();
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
  TestConsole test;
  const auto shots = runScreen(test);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].rows, PageLines(band70MHzPlanLines()).lines(1, 21).screenRows());
  EXPECT_EQ(shots[0].cursorRow, 22);
  EXPECT_EQ(shots[0].cursorColumn, 1);
  EXPECT_TRUE(everyCellIs(shots[0], attributeOf({10, 0})));
  EXPECT_EQ(test.screen.colours(), (ColourPair{10, 0}));
}

TEST(Band70MHzPlanPages, AVisitShowsTheSamePageWhateverWasOnScreen) {
  TestConsole fresh;
  const auto expected = runScreen(fresh);
  ASSERT_EQ(expected.size(), 1u);

  TestConsole used;
  used.screen.setColour(14, 4);
  for (int row = 1; row <= 24; ++row) used.screen.printLine(std::string(79, '#'));
  runScreen(used);  // a first visit, then the one compared
  const auto again = runScreen(used);
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].rows, expected[0].rows);
  EXPECT_EQ(again[0].attributes, expected[0].attributes);
  EXPECT_EQ(again[0].cursorRow, expected[0].cursorRow);
}

TEST(Band70MHzPlanKeys, OneKeyEndsTheScreenAndIsUsedUp) {
  const struct {
    const char* typed;
    const char* leftForTheMenu;
  } cases[] = {{"c", ""}, {"q", ""}, {"\003a", "a"}};
  for (const auto& keys : cases) {
    SCOPED_TRACE(keys.typed);
    TestConsole test;
    test.input.typeAhead(keys.typed);
    EXPECT_TRUE(runScreen(test).empty());
    EXPECT_EQ(test.keyboard.pollKey(), keys.leftForTheMenu);
  }
}

}  // namespace
}  // namespace tavrimon::testing
