/*
 * Exercises a grid of attributed cells addressed from row 1, column 1: writes and fills past an
 * edge are cut there, UTF-8 text is turned into cells, and update() moves the revision on only
 * when the incoming grid differs in a cell or in size.
 */
#include "console/screen/cell_grid.h"

#include <gtest/gtest.h>

namespace tavrimon {
namespace {

constexpr Cell kBlank{' ', 0x0A};

TEST(CellGridTest, WritesAreClippedToTheGrid) {
  CellGrid grid(3, 5, kBlank);
  grid.write(2, 4, "abcd", 0x1F);
  grid.write(0, 1, "x", 0x1F);
  // Characters left of the grid still use up columns: 'x' falls on -1 and 'y' on 0, so 'z' lands
  // in column 1.
  grid.write(2, -1, "xyz", 0x1F);
  grid.fill(3, 4, 9, {'-', 0x0E});
  EXPECT_EQ(grid.cell(2, 4), (Cell{'a', 0x1F}));
  EXPECT_EQ(grid.cell(2, 5), (Cell{'b', 0x1F}));
  EXPECT_EQ(grid.cell(2, 1), (Cell{'z', 0x1F}));
  EXPECT_EQ(grid.cell(3, 3), kBlank);
  EXPECT_EQ(grid.cell(3, 5), (Cell{'-', 0x0E}));
  EXPECT_EQ(grid.frame().blank, kBlank.attribute);
  EXPECT_EQ(grid.cursorRow(), 3) << "handed back on the bottom row";
}

TEST(CellGridTest, TextIsUtf8ACharacterACell) {
  CellGrid grid(1, 12, kBlank);
  // A combining accent and a control take no cell; a wide character and a
  // byte that starts no character one '?' each; past the last column, nothing.
  grid.write(1, 1, "a\u0301\x1b\u4E2D\xFF\u0142\u2550b", 0x1F, 5);
  // U+0142 keeps '?' as its code beside the character itself, while U+2550 has the code 0xCD. 'b'
  // would be the sixth cell, but the write ends at column 5, so column 6 stays blank.
  const Cell expected[] = {
      {'a', 0x1F}, {'?', 0x1F}, {'?', 0x1F}, {'?', 0x1F, U'\u0142'}, {0xCD, 0x1F, U'\u2550'},
      kBlank};
  for (int column = 1; column <= 6; ++column)
    EXPECT_EQ(grid.cell(1, column), expected[column - 1]) << column;
}

TEST(CellGridTest, AnUpdateCountsARevisionOnlyWhenSomethingDiffers) {
  CellGrid shown(3, 5, kBlank);
  const std::uint64_t start = shown.revision();
  shown.update(CellGrid(3, 5, kBlank));
  EXPECT_EQ(shown.revision(), start);

  CellGrid changed(3, 5, kBlank);
  changed.write(1, 1, "a", 0x0A);
  shown.update(changed);
  EXPECT_GT(shown.revision(), start);
  EXPECT_EQ(shown.cell(1, 1).code, 'a');

  const std::uint64_t before = shown.revision();
  shown.update(CellGrid(4, 5, kBlank));
  EXPECT_GT(shown.revision(), before) << "another size is a change";
  EXPECT_EQ(shown.frame().rows, 4);
}

}  // namespace
}  // namespace tavrimon
