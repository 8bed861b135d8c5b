// The 50 MHz screen on the console model: a table cut over two pages in the
// colours the menu leaves, then a page of notes in colours of its own.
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

constexpr BoxColumns kBox{.left = 10, .divider = 35, .right = 69};
constexpr std::size_t kTableLines = 37;
constexpr Attribute kTableColour = attributeOf({10, 0});
constexpr Attribute kTitleColour = attributeOf({15, 5});
constexpr Attribute kNoteColour = attributeOf({11, 0});

std::vector<Snapshot> runScreen(TestConsole& test) {
  test.screen.setColour(10, 0);  // as the menu leaves it
  return test.runPaged(band50MHzPlan());
}

PageLines table() { return PageLines(band50MHzPlanLines()); }
PageLines notesPage() { return table().line(38).blank(2).lines(39, 43); }

TEST(Band50MHzPlanText, TableLinesFormOneFramedBandTable) {
  const LineTable lines = band50MHzPlanLines();
  ASSERT_EQ(lines.size(), 43u);
  const LineTable tableLines = lines.first(kTableLines);
  EXPECT_TRUE(allOfLength(tableLines, 69));
  EXPECT_TRUE(allDistinct(lines));
  EXPECT_TRUE(isFramedBox(tableLines, kBox));
  EXPECT_TRUE(hasUsageEntries(lines.subspan(3, 33), kBox, 19, 44));  // lines 4 to 36
}

// Each note is numbered from column 10 and goes on indented to column 13.
TEST(Band50MHzPlanText, NotesAreNumberedInOrderAndIndented) {
  const LineTable lines = band50MHzPlanLines();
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
  TestConsole test;
  const auto shots = runScreen(test);
  const struct {
    const char* name;
    PageLines rows;
    int cursorRow;
  } pauses[] = {
      {"table from its top edge", table().lines(1, 17), 18},
      {"table down to its bottom edge", table().lines(18, 37), 21},
      {"notes", notesPage(), 9},
  };
  ASSERT_EQ(shots.size(), std::size(pauses));
  for (std::size_t i = 0; i < shots.size(); ++i) {
    SCOPED_TRACE(pauses[i].name);
    EXPECT_EQ(shots[i].rows, pauses[i].rows.screenRows());
    EXPECT_EQ(shots[i].cursorRow, pauses[i].cursorRow);
    EXPECT_EQ(shots[i].cursorColumn, 1);
  }
  // Where the table is cut, written out here rather than taken from the table.
  EXPECT_NE(shots[0].rows[16].find("│ 50.350 ── SSB MS ref. frequency ║"), std::string::npos);
  EXPECT_EQ(shots[1].rows[0].rfind("         ║ 50.500 ├─", 0), 0u);
}

TEST(Band50MHzPlanPages, TablesKeepTheMenuColoursAndNotesHaveTheirOwn) {
  TestConsole test;
  const auto shots = runScreen(test);
  ASSERT_EQ(shots.size(), 3u);
  EXPECT_TRUE(everyCellIs(shots[0], kTableColour));
  EXPECT_TRUE(everyCellIs(shots[1], kTableColour));

  // The notes page was cleared in the table colour; only the printed cells differ.
  const LineTable lines = band50MHzPlanLines();
  std::vector<std::vector<Attribute>> expected(25, std::vector<Attribute>(80, kTableColour));
  for (std::size_t column = 0; column < lines[37].size(); ++column) {
    expected[0][column] = kTitleColour;
  }
  for (std::size_t row = 3; row <= 7; ++row) {
    for (std::size_t column = 0; column < lines[row + 35].size(); ++column) {
      expected[row][column] = kNoteColour;
    }
  }
  EXPECT_EQ(shots[2].attributes, expected);
  EXPECT_EQ(test.screen.colours(), (ColourPair{11, 0}));
}

TEST(Band50MHzPlanKeys, KeysTypedAheadTurnOnePageEach) {
  {
    SCOPED_TRACE("two keys waiting: straight to the notes");
    TestConsole test;
    test.input.typeAhead("\003b");  // Ctrl+C (key 3) and a menu letter alike
    const auto shots = runScreen(test);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].rows, notesPage().screenRows());
  }
  {
    SCOPED_TRACE("three keys end the screen; a fourth is left for the menu");
    TestConsole test;
    test.input.typeAhead("\003bqc");
    EXPECT_TRUE(runScreen(test).empty());
    EXPECT_EQ(test.keyboard.pollKey(), "c");
  }
}

}  // namespace
}  // namespace tavrimon::testing
