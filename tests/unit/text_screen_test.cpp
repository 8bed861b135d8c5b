/*
 * Checks that the console text screen's row constant is 25.
 */
#include "console/text_screen.h"

#include <gtest/gtest.h>

TEST(TextScreenTest, Placeholder) { EXPECT_EQ(tavrimon::TextScreen::kRows, 25); }
