/*
 * Checks the large frequency display, built from block characters in three rows that must line up.
 */
#include "app/watch/big_digits.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavrimon {
namespace {

// A row's cells: one a character, so its UTF-8 lead bytes.
std::size_t cells(std::string_view row) {
  return static_cast<std::size_t>(
      std::count_if(row.begin(), row.end(), [](char b) { return (b & 0xC0) != 0x80; }));
}

TEST(BigDigitsTest, DigitsAndDotsInThreeRowsNarrowOrWide) {
  const auto narrow = bigDigits("10.5", false);
  EXPECT_EQ(narrow[0], "▀█  █▀█   █▀▀");
  EXPECT_EQ(narrow[1], " █  █ █   ▀▀█");
  EXPECT_EQ(narrow[2], "▀▀▀ ▀▀▀ ▀ ▀▀▀");
  const auto wide = bigDigits("10.5", true);
  EXPECT_EQ(wide[0], "▀▀██   ██▀▀██    ██▀▀▀▀");
  for (const auto& row : wide) EXPECT_EQ(cells(row), cells(wide[0]));
  // Eight digits of 6 cells, two dots of 2 and nine gaps of 1 make 48 + 4 + 9 = 61.
  EXPECT_EQ(cells(bigDigits("14.074.000", true)[0]), 61u) << "fits 80 columns with room";
  // The blank is as wide as a narrow digit, so the row keeps its seven cells.
  EXPECT_EQ(bigDigits("1x", false)[1], " █     ") << "any other character a blank";
}

}  // namespace
}  // namespace tavrimon
