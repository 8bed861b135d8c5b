/*
 * Drives an 80 by 25 text screen through its printing calls and reads back cells, attributes,
 * cursor and scroll count. Rows 1 to 24 scroll as a window while row 25 stays put. Text that does
 * not fit in the rest of a row moves down whole, unless it starts in column 1. Text that ends in
 * column 80 leaves the cursor at column 81, and the wrap waits for the next character or line end.
 */
#include "console/screen/text_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/screen/illegal_function_call.h"
#include "tests/support/screen_text.h"

namespace tavrimon {
namespace {

using testing::rowText;

std::string repeated(char c, int count) {
  return std::string(static_cast<std::size_t>(count), c);
}

// Fills rows 1 to 25 with a letter per row in 7 on 0, so moves and scrolls show.
void fillRows(TextScreen& screen) {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    // Eighty characters leave a wrap pending, which this locate() drops on the next pass; carried
    // out on row 24, it would scroll the window. Row 1 gets 'a', row 24 'x' and row 25 'y'.
    screen.locate(row, 1);
    screen.printText(repeated(static_cast<char>('a' + row - 1), 80));
  }
}

TEST(TextScreenTest, StartsBlankInLightGreyWithCursorHome) {
  TextScreen screen;
  EXPECT_EQ(screen.colours(), (ColourPair{7, 0}));
  EXPECT_EQ(screen.cell(25, 80), (Cell{' ', 0x07}));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, ClearBlanksAllRowsInCurrentColoursIncludingRow25) {
  TextScreen screen;
  fillRows(screen);
  screen.setColour(10, 0);
  screen.clear();
  for (int row = 1; row <= 25; ++row) {
    EXPECT_TRUE(testing::rowHasAttribute(screen, row, 1, 80, 0x0A)) << row;
    EXPECT_EQ(rowText(screen, row), repeated(' ', 80)) << row;
  }
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, AttributesFollowTheColourPairs) {
  struct Case {
    int foreground, background;
    Attribute attribute;
  };
  // The foreground's low four bits stay in place, the background's low three go to bits 4 to 6,
  // and the foreground's 16 goes to bit 7. So 14 on 12 gives 0x4E, 31 on 0 gives 0x8F, and 16 on 8
  // gives 0x80, as background 8 loses its high bit.
  const Case cases[] = {{14, 12, 0x4E}, {15, 12, 0x4F}, {11, 11, 0x3B}, {15, 0, 0x0F},
                        {14, 0, 0x0E},  {7, 0, 0x07},   {14, 2, 0x2E},  {9, 7, 0x79},
                        {9, 15, 0x79},  {10, 0, 0x0A},  {15, 5, 0x5F},  {11, 0, 0x0B},
                        {31, 0, 0x8F},  {16, 8, 0x80}};
  for (const Case& c : cases) {
    TextScreen screen;
    screen.setColour(c.foreground, c.background);
    screen.printText("x");
    EXPECT_EQ(screen.cell(1, 1).attribute, c.attribute) << c.foreground << " on " << c.background;
    EXPECT_EQ(screen.colours(), (ColourPair{c.foreground, c.background}));
  }
}

TEST(TextScreenTest, OutOfRangeColoursAndPositionsAreIllegal) {
  TextScreen screen;
  EXPECT_THROW(screen.setColour(32, 0), IllegalFunctionCall);
  EXPECT_THROW(screen.setColour(0, 16), IllegalFunctionCall);
  EXPECT_THROW(screen.setColour(-1, 0), IllegalFunctionCall);
  EXPECT_THROW(screen.setColour(0, -1), IllegalFunctionCall);
  EXPECT_THROW(screen.locate(0, 1), IllegalFunctionCall);
  EXPECT_THROW(screen.locate(26, 1), IllegalFunctionCall);
  EXPECT_THROW(screen.locate(1, 0), IllegalFunctionCall);
  EXPECT_THROW(screen.locate(1, 81), IllegalFunctionCall);
  // A rejected colour must leave the whole pair as it was, even when just one of its two values
  // was out of range.
  EXPECT_EQ(screen.colours(), (ColourPair{7, 0}));
  EXPECT_NO_THROW(screen.setColour(31, 15));
  EXPECT_NO_THROW(screen.locate(25, 80));
}

TEST(TextScreenTest, LineOfEightyCharactersEndsOnTheNextRowWithoutABlankRow) {
  TextScreen screen;
  screen.printLine(repeated('x', 80));
  EXPECT_EQ(rowText(screen, 1), repeated('x', 80));
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, TextEndingInColumn80LeavesAPendingWrap) {
  TextScreen screen;
  screen.printText(repeated('x', 80));
  EXPECT_EQ(screen.cursorRow(), 1);
  EXPECT_EQ(screen.cursorColumn(), 81);
  // Empty text must neither carry out the wrap nor count as a change. The wrap comes with 'a',
  // which lands in row 2, column 1.
  const std::uint64_t revision = screen.revision();
  screen.printText("");
  EXPECT_EQ(screen.cursorColumn(), 81);
  EXPECT_EQ(screen.revision(), revision);
  screen.printText("ab");
  EXPECT_EQ(rowText(screen, 2, 1, 3), "ab ");
  EXPECT_EQ(screen.cursorRow(), 2);
  EXPECT_EQ(screen.cursorColumn(), 3);
}

TEST(TextScreenTest, TextThatDoesNotFitMovesToTheNextRowLeavingTheOldCells) {
  TextScreen screen;
  fillRows(screen);
  // Columns 71 to 80 have room for ten characters, so all twenty go to row 4, and the unused end
  // of row 3 is not blanked.
  screen.locate(3, 71);
  screen.printText(repeated('Z', 20));
  EXPECT_EQ(rowText(screen, 3), repeated('c', 80));
  EXPECT_EQ(rowText(screen, 4), repeated('Z', 20) + repeated('d', 60));
  EXPECT_EQ(screen.cursorRow(), 4);
  EXPECT_EQ(screen.cursorColumn(), 21);

  screen.locate(5, 79);
  screen.printText("YY");
  EXPECT_EQ(rowText(screen, 5, 77, 80), "eeYY");
  EXPECT_EQ(screen.cursorColumn(), 81);
}

TEST(TextScreenTest, TextLongerThanARowAtColumnOneContinuesBelow) {
  TextScreen screen;
  screen.printText(repeated('x', 85));
  EXPECT_EQ(rowText(screen, 2, 1, 6), "xxxxx ");
  EXPECT_EQ(screen.cursorColumn(), 6);
}

TEST(TextScreenTest, LineEndOnRow24ScrollsOnlyTheWindow) {
  TextScreen screen;
  fillRows(screen);
  screen.setColour(14, 12);
  // Rows 2 to 24 each move up one, and the new row 24 is blanked in the colours current at the
  // scroll, 14 on 12, not in those of the text that left.
  screen.locate(24, 5);
  screen.printLine("");
  EXPECT_EQ(rowText(screen, 1), repeated('b', 80));
  EXPECT_EQ(rowText(screen, 23), repeated('x', 80));
  EXPECT_EQ(rowText(screen, 24), repeated(' ', 80));
  EXPECT_TRUE(testing::rowHasAttribute(screen, 24, 1, 80, 0x4E));
  EXPECT_EQ(rowText(screen, 25), repeated('y', 80));
  EXPECT_TRUE(testing::rowHasAttribute(screen, 25, 1, 80, 0x07));
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
  EXPECT_EQ(screen.takeScrolls(), 1);
  EXPECT_EQ(screen.takeScrolls(), 0);
}

TEST(TextScreenTest, LineEndOnRow25ScrollsAsFromRow24) {
  TextScreen screen;
  fillRows(screen);
  screen.locate(25, 1);
  screen.printLine("");
  EXPECT_EQ(rowText(screen, 23), repeated('x', 80));
  EXPECT_EQ(rowText(screen, 25), repeated('y', 80));
  EXPECT_EQ(screen.cursorRow(), 24);
  // 'Q' fills the last cell and leaves a wrap pending with no row below it, so 'R' starts row 24,
  // which the scroll has just blanked.
  screen.locate(25, 80);
  screen.printText("Q");
  screen.printText("R");  // the wrap from row 25 scrolls the window too
  EXPECT_EQ(rowText(screen, 25, 80, 80), "Q");
  EXPECT_EQ(rowText(screen, 24, 1, 1), "R");
  EXPECT_EQ(screen.cursorRow(), 24);
}

TEST(TextScreenTest, FortyOneLinesScrollEighteenTimes) {
  TextScreen screen;
  for (int i = 1; i <= 41; ++i) screen.printLine("line " + std::to_string(i));
  EXPECT_EQ(screen.takeScrolls(), 18);
  EXPECT_EQ(testing::trimmedRow(screen, 1), "line 19");
  EXPECT_EQ(testing::trimmedRow(screen, 23), "line 41");
  EXPECT_EQ(testing::trimmedRow(screen, 24), "");
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 1);
}

TEST(TextScreenTest, ClearForgetsScrolls) {
  TextScreen screen;
  // The last seven of these thirty line ends scroll, so clear() has a count to drop.
  for (int i = 0; i < 30; ++i) screen.printLine("x");
  screen.clear();
  EXPECT_EQ(screen.takeScrolls(), 0);
}

TEST(TextScreenTest, SpacesHaveNoFitRuleAndCountModuloEighty) {
  struct Case {
    std::int16_t count;
    int column, expectedRow, expectedColumn;
  };
  // The count is taken modulo 80 and a negative one prints nothing: 32767 is 409 * 80 + 47, which
  // ends in column 48. Five spaces from column 78 fill 78 to 80, then columns 1 and 2 of row 2,
  // instead of moving down whole.
  const Case cases[] = {{6, 1, 1, 7},  {80, 1, 1, 1}, {-3, 1, 1, 1},
                        {81, 1, 1, 2}, {5, 78, 2, 3}, {32767, 1, 1, 48}};
  for (const Case& c : cases) {
    TextScreen screen;
    fillRows(screen);
    screen.setColour(14, 0);
    screen.locate(1, c.column);
    screen.printSpaces(c.count);
    EXPECT_EQ(screen.cursorRow(), c.expectedRow) << c.count;
    EXPECT_EQ(screen.cursorColumn(), c.expectedColumn) << c.count;
  }
  TextScreen screen;
  fillRows(screen);
  screen.setColour(14, 0);
  screen.locate(1, 1);
  screen.printSpaces(6);
  EXPECT_EQ(rowText(screen, 1, 1, 7), "      a");
  EXPECT_TRUE(testing::rowHasAttribute(screen, 1, 1, 6, 0x0E));
  EXPECT_TRUE(testing::rowHasAttribute(screen, 1, 7, 80, 0x07));
}

TEST(TextScreenTest, NumbersPrintInListFormatWithTheFitRule) {
  TextScreen screen;
  screen.printNumber(0.0f);
  EXPECT_EQ(rowText(screen, 1, 1, 4), " 0  ");
  EXPECT_EQ(screen.cursorColumn(), 4);
  // Two columns are left for the three characters of " 0 ", so the number moves down whole.
  // Negative zero prints without a minus sign.
  screen.locate(2, 79);
  screen.printNumber(-0.0f);
  EXPECT_EQ(rowText(screen, 3, 1, 3), " 0 ");
  EXPECT_EQ(screen.cursorRow(), 3);
  EXPECT_EQ(screen.cursorColumn(), 4);
}

TEST(TextScreenTest, HideKeyLineAndSetColourChangeNoCell) {
  TextScreen screen;
  fillRows(screen);
  screen.locate(12, 34);
  const std::uint64_t revision = screen.revision();
  screen.hideKeyLine();
  screen.setColour(15, 5);
  EXPECT_EQ(screen.revision(), revision);
  EXPECT_EQ(rowText(screen, 25), repeated('y', 80));
  EXPECT_EQ(screen.cursorRow(), 12);
  EXPECT_EQ(screen.cursorColumn(), 34);
}

TEST(TextScreenTest, LocateEndsAPendingWrapWithoutScrolling) {
  TextScreen screen;
  fillRows(screen);
  screen.locate(24, 1);
  screen.printText(repeated('z', 80));
  // The wrap pending on row 24 would scroll the window at the next character. Moving the cursor
  // drops it, so 'Q' replaces the last 'z' in place.
  screen.locate(24, 80);
  screen.printText("Q");
  EXPECT_EQ(screen.takeScrolls(), 0);
  EXPECT_EQ(rowText(screen, 24, 79, 80), "zQ");
  EXPECT_EQ(screen.cursorColumn(), 81);
}

}  // namespace
}  // namespace tavrimon
