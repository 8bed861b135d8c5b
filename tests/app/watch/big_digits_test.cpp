#include "app/watch/big_digits.h"

#include <gtest/gtest.h>

#include "tests/support/screen_text.h"

namespace tavrimon {
namespace {

using testing::toUtf8;

TEST(BigDigitsTest, DigitsAndDotsInThreeRowsNarrowOrWide) {
  const auto narrow = bigDigits("10.5", false);
  EXPECT_EQ(toUtf8(narrow[0]), "▀█  █▀█   █▀▀");
  EXPECT_EQ(toUtf8(narrow[1]), " █  █ █   ▀▀█");
  EXPECT_EQ(toUtf8(narrow[2]), "▀▀▀ ▀▀▀ ▀ ▀▀▀");
  const auto wide = bigDigits("10.5", true);
  EXPECT_EQ(toUtf8(wide[0]), "▀▀██   ██▀▀██    ██▀▀▀▀");
  for (const auto& row : wide) EXPECT_EQ(row.size(), wide[0].size());
  EXPECT_EQ(bigDigits("14.074.000", true)[0].size(), 61u) << "fits 80 columns with room";
  EXPECT_EQ(toUtf8(bigDigits("1x", false)[1]), " █     ") << "any other character a blank";
}

}  // namespace
}  // namespace tavrimon
