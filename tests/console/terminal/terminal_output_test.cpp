#include "console/terminal/terminal_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/main_menu.h"
#include "console/screen/cp437.h"
#include "console/terminal/terminfo.h"
#include "tests/support/test_console.h"
#include "tests/support/vterm_screen.h"

namespace tavrimon {
namespace {

using testing::VtermScreen;

// A terminal of type `term` whose output goes into an emulator of `rows` x `columns`.
struct EmulatedTerminal {
  EmulatedTerminal(const std::string& term, bool utf8, int rows = 25, int columns = 80)
      : emulator(rows, columns), output(outputFor(term, utf8)) {
    output.resize(rows, columns);
    std::string bytes;
    output.begin(bytes);
    emulator.feed(bytes);
  }
  static TerminalOutput outputFor(const std::string& term, bool utf8) {
    EXPECT_TRUE(terminfo::load(term, STDERR_FILENO)) << term;
    TerminalCapabilities caps = TerminalCapabilities::fromTerminfo();
    GlyphSet glyphs = utf8 ? GlyphSet::utf8() : GlyphSet::lineDrawing(caps.lineDrawingMap);
    return TerminalOutput(std::move(caps), std::move(glyphs));
  }
  // Renders and returns the bytes sent.
  std::string render(TextScreen& screen) {
    std::string bytes;
    output.render(screen, bytes);
    emulator.feed(bytes);
    return bytes;
  }

  VtermScreen emulator;
  TerminalOutput output;
};

void expectShows(const VtermScreen& emulator, const TextScreen& screen, int colours,
                 int rows = TextScreen::kRows) {
  EXPECT_EQ(testing::mismatchOf(emulator, screen, colours, rows), "");
}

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

struct TerminalOutputTest : ::testing::Test {
  testing::TestConsole test;
  MainMenu menu{test.console};
};

TEST_F(TerminalOutputTest, MenuShowsExactlyOnA256ColourTerminal) {
  EmulatedTerminal terminal("xterm-256color", true);
  menu.draw();
  terminal.render(test.screen);
  expectShows(terminal.emulator, test.screen, 256);
  EXPECT_FALSE(terminal.emulator.cursorVisible());
  // Unchanged, nothing more is sent.
  EXPECT_EQ(terminal.render(test.screen), "");
}

TEST_F(TerminalOutputTest, MenuShowsWithBoldBrightsOnAnEightColourTerminal) {
  EmulatedTerminal terminal("xterm", true);
  menu.draw();
  terminal.render(test.screen);
  expectShows(terminal.emulator, test.screen, 8);
}

TEST_F(TerminalOutputTest, ScrollingListingUsesTheTerminalsScrollingAndStaysExact) {
  EmulatedTerminal terminal("xterm-256color", true);
  test.screen.setColour(10, 0);
  test.screen.clear();
  for (int i = 1; i <= 17; ++i) test.screen.printLine("listing line " + std::to_string(i));
  terminal.render(test.screen);
  std::size_t largest = 0;
  for (int stretch = 0; stretch < 3; ++stretch) {
    for (int i = 0; i < 8; ++i)
      test.screen.printLine("more line " + std::to_string(stretch * 8 + i));
    const std::string bytes = terminal.render(test.screen);
    expectShows(terminal.emulator, test.screen, 256);
    largest = std::max(largest, bytes.size());
  }
  // A stretch of eight lines costs about eight lines, not a redrawn window.
  EXPECT_LT(largest, 8u * 40u);
  EXPECT_TRUE(testing::rowHasAttribute(test.screen, 25, 1, 80, 0x0A));
}

TEST_F(TerminalOutputTest, PageTurnsRedrawOnlyWhatChanged) {
  EmulatedTerminal terminal("screen", true);
  menu.draw();
  terminal.render(test.screen);
  test.screen.setColour(10, 0);
  test.screen.clear();
  test.screen.printLine("a short page");
  terminal.render(test.screen);
  expectShows(terminal.emulator, test.screen, 8);
  menu.draw();
  terminal.render(test.screen);
  expectShows(terminal.emulator, test.screen, 8);
}

TEST_F(TerminalOutputTest, LineDrawingSetStandsInForBoxesWithoutUtf8) {
  EmulatedTerminal terminal("xterm-256color", false);
  menu.draw();
  const std::string bytes = terminal.render(test.screen);
  // Only ASCII and control bytes leave: no stray bytes in a non-UTF-8 locale.
  for (const char c : bytes) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  EXPECT_EQ(terminal.emulator.rowText(1, 1, 4), " ┌──");
  EXPECT_EQ(terminal.emulator.rowText(15, 7, 10), "▒▒▒▒");  // the checkerboard stands in for shades
  // xterm has no solid block in its set: a blank in swapped colours is one.
  EXPECT_EQ(terminal.emulator.rowText(14, 11, 14), "    ");
  const testing::EmulatedCell block = terminal.emulator.cell(14, 11);  // light grey on black
  EXPECT_EQ(block.background, 7);
  EXPECT_EQ(block.foreground, 0);
}

TEST_F(TerminalOutputTest, LineDrawingSetIsMadeReachableWhereSoSelectsIt) {
  // screen switches with SO (smacs=^N), which draws boxes only after enacs.
  EmulatedTerminal terminal("screen", false);
  menu.draw();
  terminal.render(test.screen);
  EXPECT_EQ(terminal.emulator.rowText(1, 1, 4), " ┌──");
  EXPECT_EQ(terminal.emulator.rowText(21, 7, 8), "▒▒");
}

TEST_F(TerminalOutputTest, TooSmallTerminalShowsWhatItNeedsAndRecoversWhenGrown) {
  EmulatedTerminal terminal("xterm-256color", true, 20, 70);
  menu.draw();
  terminal.render(test.screen);
  EXPECT_NE(terminal.emulator.rowText(10).find("Tavrimon needs 80 x 24."), std::string::npos);
  EXPECT_NE(terminal.emulator.rowText(11).find("This terminal is 70 x 20."), std::string::npos);

  EmulatedTerminal grown("xterm-256color", true, 24, 80);
  grown.output.resize(20, 70);
  grown.render(test.screen);
  grown.output.resize(24, 80);
  grown.render(test.screen);
  expectShows(grown.emulator, test.screen, 256, 24);
}

TEST_F(TerminalOutputTest, EndLeavesTheScreenAndShowsTheCursorAtTheModelsCursor) {
  EmulatedTerminal terminal("xterm-256color", true);
  menu.draw();
  test.screen.locate(11, 1);
  terminal.render(test.screen);
  std::string bytes;
  terminal.output.end(test.screen.cursorRow(), test.screen.cursorColumn(), bytes);
  terminal.emulator.feed(bytes);
  EXPECT_TRUE(terminal.emulator.cursorVisible());
  EXPECT_EQ(terminal.emulator.cursorRow(), 11);
  EXPECT_EQ(terminal.emulator.cursorColumn(), 1);
  expectShows(terminal.emulator, test.screen, 256);
  // xterm's cnorm would also stop the cursor blinking; only DECTCEM is sent.
  EXPECT_EQ(bytes.find("\x1b[?12l"), std::string::npos);
}

}  // namespace
}  // namespace tavrimon
