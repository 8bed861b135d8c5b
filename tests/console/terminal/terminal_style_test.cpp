#include "console/terminal/terminal_style.h"

#include <gtest/gtest.h>

namespace tavrimon {
namespace {

TEST(TerminalStyleTest, PcColoursBecomeAnsiColours) {
  // 1 blue, 4 red, 6 brown on the PC; 4 blue, 1 red, 3 yellow in ANSI.
  EXPECT_EQ(styleOf(0x4E, 256), (TerminalStyle{11, 1, false, false}));
  EXPECT_EQ(styleOf(0x79, 256), (TerminalStyle{12, 7, false, false}));
  EXPECT_EQ(styleOf(0x06, 256), (TerminalStyle{3, 0, false, false}));
  EXPECT_EQ(styleOf(0x3B, 16), (TerminalStyle{14, 6, false, false}));
  // Eight colours: bright foregrounds are bold.
  EXPECT_EQ(styleOf(0x4E, 8), (TerminalStyle{3, 1, true, false}));
  EXPECT_EQ(styleOf(0x08, 8), (TerminalStyle{0, 0, true, false}));
  // No colour: bright is bold, a coloured background is reverse video.
  EXPECT_EQ(styleOf(0x0A, 0), (TerminalStyle{-1, -1, true, false}));
  EXPECT_EQ(styleOf(0x79, 0), (TerminalStyle{-1, -1, true, true}));
}

}  // namespace
}  // namespace tavrimon
