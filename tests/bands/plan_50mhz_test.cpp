// The 50 MHz screen on the console model: a table cut over two pages in the
// colours the menu leaves, then a page of notes in colours of its own.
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

constexpr BoxColumns kBox{.left = 10, .divider = 35, .right = 69};
constexpr std::size_t kTableLines = 37;
constexpr Attribute kTableColour = attributeOf({10, 0});
constexpr Attribute kTitleColour = attributeOf({15, 5});
constexpr Attribute kNoteColour = attributeOf({11, 0});

// The tables keep the menu's colours, and the notes page is cleared in them
// too: only the notes' printed cells differ.
BandScreen screen() {
  const NumberedLines table(k50MHzPlanScreen.tables.front().lines);
  constexpr BlankCells kBlanks{.attribute = kTableColour};
  return {
      band50MHzPlan(),
      {
          pageLayout("table from its top edge", 18, {table.rows(1, {through(1, 17)}, kTableColour)},
                     kBlanks),
          pageLayout("table down to its bottom edge", 21,
                     {table.rows(1, {through(18, 37)}, kTableColour)}, kBlanks),
          pageLayout(
              "notes", 9,
              {table.rows(1, {38}, kTitleColour), table.rows(4, {through(39, 43)}, kNoteColour)},
              kBlanks),
      },
      {11, 0},
  };
}

TEST(Band50MHzPlanText, TableLinesFormOneFramedBandTable) {
  const LineTable lines = k50MHzPlanScreen.tables.front().lines;
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_TRUE(allDistinct(lines));
  expectBandTable(lines.first(kTableLines), kBox, 19, 44);
}

// Each note is numbered from column 10 and goes on indented to column 13.
TEST(Band50MHzPlanText, NotesAreNumberedInOrderAndIndented) {
  const LineTable lines = k50MHzPlanScreen.tables.front().lines;
  ASSERT_EQ(lines.size(), 43u);
  EXPECT_EQ(lines[37].size(), 11u);  // the title
  char nextNumber = '1';
  for (std::size_t number = 39; number <= 43; ++number) {
    const std::string_view line = lines[number - 1];
    SCOPED_TRACE(toUtf8(line));
    EXPECT_LE(line.size(), 69u);
    EXPECT_TRUE(isBlank(line, 1, 9));
    if (!isBlank(line, 10, 12)) {
      EXPECT_EQ(cellsOf(line, 10, 12), std::string{nextNumber} + ") ");
      ++nextNumber;
    }
    EXPECT_NE(glyphAt(line, 13), " ");
  }
  EXPECT_EQ(nextNumber, '4');
}

TEST(Band50MHzPlanPages, EachPauseShowsItsPage) {
  const auto shots = expectShowsItsPages(screen());
  ASSERT_EQ(shots.size(), 3u);
  // Where the table is cut, written out here rather than taken from the table.
  EXPECT_NE(shots[0].rows[16].find("│ 50.350 ── SSB MS ref. frequency ║"), std::string::npos);
  EXPECT_EQ(shots[1].rows[0].rfind("         ║ 50.500 ├─", 0), 0u);
}

TEST(Band50MHzPlanKeys, KeysTypedAheadTurnOnePageEach) {
  // Ctrl+C (key 3) and a menu letter turn a page alike.
  const TypedAhead cases[] = {
      {"two keys waiting: straight to the notes", "\003b", 2, ""},
      {"three keys end the screen; a fourth is left for the menu", "\003bqc", 3, "c"},
  };
  expectTypedAhead(screen(), cases);
}

}  // namespace
}  // namespace tavrimon::testing
