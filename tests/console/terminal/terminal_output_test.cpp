#include "console/terminal/terminal_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/main_menu.h"
#include "bands/band_plans.h"
#include "console/screen/cell_grid.h"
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
  std::string render(CellScreen& screen) {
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

struct TerminalOutputTest : ::testing::Test {
  testing::TestConsole test;
  MainMenu menu{test.console};
};

TEST(TerminalOutputGridTest, AGridOfTheTerminalsSizeIsDrawnWholeThenOnlyWhereItChanges) {
  EmulatedTerminal terminal("xterm-256color", true, 30, 100);
  const Attribute title = attributeOf({15, 5});
  CellGrid grid(30, 100, {' ', attributeOf({10, 0})});
  grid.write(1, 1, std::string(100, ' '), title);
  grid.write(1, 2, "Band plan", title);
  grid.write(30, 91, "bottom row", attributeOf({14, 0}));  // up to the last cell
  terminal.render(grid);
  EXPECT_EQ(terminal.emulator.rowText(1, 1, 11), " Band plan ");
  EXPECT_EQ(terminal.emulator.cell(1, 100).background, 5);
  EXPECT_EQ(terminal.emulator.rowText(30, 91, 100), "bottom row");
  EXPECT_EQ(terminal.emulator.cursorRow(), 30) << "writing the last cell scrolled the terminal";

  CellGrid next = grid;
  next.write(1, 2, "Bend", title);
  grid.update(next);
  const std::string bytes = terminal.render(grid);
  EXPECT_EQ(terminal.emulator.rowText(1, 1, 11), " Bend plan ");
  EXPECT_LE(bytes.size(), 20u) << "only the changed cell, its move and its colours";

  // A grid of another size, after the terminal's: drawn again whole.
  terminal.output.resize(24, 80);
  terminal.emulator.resize(24, 80);
  CellGrid smaller(24, 80, {' ', attributeOf({10, 0})});
  smaller.write(24, 1, "status", title);
  terminal.render(smaller);
  EXPECT_EQ(terminal.emulator.rowText(1, 1, 11), std::string(11, ' '));
  EXPECT_EQ(terminal.emulator.rowText(24, 1, 6), "status");
}

// A cell holds any character: in UTF-8 as it is, elsewhere as its nearest
// ASCII letter, box lines through the line-drawing set either way.
TEST(TerminalOutputGridTest, EachCellShowsItsCharacterOrItsNearestAscii) {
  const std::string_view text = "║ Telegrafia (łączność), Морзе µ";
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "ASCII");
    EmulatedTerminal terminal("xterm-256color", utf8, 24, 80);
    CellGrid grid(24, 80, {' ', attributeOf({10, 0})});
    grid.write(2, 1, text, attributeOf({10, 0}));
    terminal.render(grid);
    EXPECT_EQ(terminal.emulator.rowText(2, 1, 32),
              utf8 ? std::string(text) : "│ Telegrafia (lacznosc), Morze u");
  }
}

TEST_F(TerminalOutputTest, MenuShowsExactlyOnA256ColourTerminal) {
  EmulatedTerminal terminal("xterm-256color", true);
  menu.draw();
  terminal.render(test.screen);
  expectShows(terminal.emulator, test.screen, 256);
  EXPECT_FALSE(terminal.emulator.cursorVisible());
  // Unchanged, nothing more is sent.
  EXPECT_EQ(terminal.render(test.screen), "");
}

// A screen of blanks cleared in `foreground` on `background`, with one word in
// a colour of its own.
void drawBlanks(TextScreen& screen, int foreground, int background) {
  screen.setColour(foreground, background);
  screen.clear();
  screen.setColour(14, 1);
  screen.printLine(" word ");
}

TEST(TerminalOutputBlanksTest, BlanksAreSentOnlyWhereTheyLookDifferent) {
  struct Case {
    const char* term;
    int colours;
    int foreground[2];  // the blanks' colours, before and after
    int background[2];
    bool sent;
  };
  const Case cases[] = {
      // A space shows no foreground; on eight colours a bright one is bold, also unseen.
      {"xterm-256color", 256, {7, 10}, {0, 0}, false},
      {"xterm", 8, {7, 15}, {0, 0}, false},
      {"vt220", 0, {7, 15}, {0, 0}, false},
      // A new background is seen.
      {"xterm-256color", 256, {7, 7}, {0, 1}, true},
      {"xterm", 8, {10, 10}, {1, 4}, true},
      // Without colours a coloured background is reverse video, which fills
      // the blank with its foreground: bold there is seen.
      {"vt220", 0, {7, 15}, {1, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.term) + " " + std::to_string(c.foreground[0]) + " on " +
                 std::to_string(c.background[0]) + " to " + std::to_string(c.foreground[1]) +
                 " on " + std::to_string(c.background[1]));
    EmulatedTerminal terminal(c.term, true);
    TextScreen screen;
    drawBlanks(screen, c.foreground[0], c.background[0]);
    terminal.render(screen);
    drawBlanks(screen, c.foreground[1], c.background[1]);
    EXPECT_EQ(!terminal.render(screen).empty(), c.sent);
    expectShows(terminal.emulator, screen, c.colours);
  }
}

TEST(TerminalOutputBlanksTest, FullBlockDrawnAsASwappedBlankIsNoPlainBlank) {
  // xterm's line-drawing set has no solid block: a full block is a blank in
  // swapped colours, whose foreground is what shows.
  EmulatedTerminal terminal("xterm-256color", false);
  TextScreen screen;
  screen.setColour(7, 0);
  screen.clear();
  screen.printLine("████"_cp437);
  terminal.render(screen);
  EXPECT_EQ(terminal.emulator.cell(1, 1).background, 7);
  screen.setColour(10, 0);
  screen.clear();
  screen.printLine("████"_cp437);
  EXPECT_NE(terminal.render(screen), "");
  for (int column = 1; column <= 4; ++column) {
    EXPECT_EQ(terminal.emulator.cell(1, column).text, " ");
    EXPECT_EQ(terminal.emulator.cell(1, column).background, 10) << column;
  }
  EXPECT_EQ(terminal.emulator.cell(1, 5).background, 0);
}

TEST_F(TerminalOutputTest, MenuAgainAfterAPageTypedThroughSendsNothing) {
  EmulatedTerminal terminal("xterm-256color", true);
  menu.draw();
  test.screen.setColour(10, 0);
  terminal.render(test.screen);
  const testing::Snapshot first = testing::snapshotOf(test.screen);
  // The 70 MHz page and the key that leaves it, both typed ahead: the page is
  // never shown, and the menu is cleared again in the page's colours.
  test.input.typeAhead("x");
  runSteps(band70MHzPlan(), test.console);
  menu.draw();
  ASSERT_NE(testing::snapshotOf(test.screen).attributes, first.attributes);
  EXPECT_EQ(terminal.render(test.screen), "");
  expectShows(terminal.emulator, test.screen, 256);
}

// The bytes a clear with a full draw of `screen` takes: what an output that
// knows nothing of the terminal sends for it.
std::string clearAndFullDraw(const std::string& term, TextScreen& screen) {
  TerminalOutput output = EmulatedTerminal::outputFor(term, true);
  std::string bytes;
  output.render(screen, bytes);
  return bytes;
}

TEST_F(TerminalOutputTest, EachFrameGoesAsTheShorterOfItsChangesAndAClearWithAFullDraw) {
  struct Case {
    const char* term;
    bool pageAfterAClear;
  };
  // Without back-colour erase a clear leaves every cell still to draw, so
  // there the page's changes are shorter.
  for (const Case& c : {Case{"xterm-256color", true}, Case{"linux", true}, Case{"screen", false}}) {
    const std::string term = c.term;
    SCOPED_TRACE(term);
    EmulatedTerminal terminal(term, true);
    const std::string clear = TerminalCapabilities::fromTerminfo().clearScreen;
    const int colours = TerminalCapabilities::fromTerminfo().colours;
    menu.draw();
    test.screen.setColour(10, 0);
    terminal.render(test.screen);

    // A few cells change: their changes alone.
    test.screen.locate(23, 1);
    test.screen.printText("typed");
    const std::string changes = terminal.render(test.screen);
    EXPECT_EQ(changes.find(clear), std::string::npos);
    EXPECT_LT(changes.size(), clearAndFullDraw(term, test.screen).size());
    expectShows(terminal.emulator, test.screen, colours);

    // A page unlike the menu: a clear and the page drawn whole, byte for
    // byte, where that is shorter.
    test.input.typeAhead("x");
    test.screen.clear();
    for (const Step& step : band70MHzPlan()) {
      if (step.kind == StepKind::PrintLines) runSteps({&step, 1}, test.console);
    }
    const std::string page = terminal.render(test.screen);
    const std::string redraw = clearAndFullDraw(term, test.screen);
    EXPECT_NE(redraw.find(clear), std::string::npos);
    if (c.pageAfterAClear) {
      EXPECT_EQ(page, redraw);
    } else {
      EXPECT_EQ(page.find(clear), std::string::npos);
      EXPECT_LT(page.size(), redraw.size());
    }
    expectShows(terminal.emulator, test.screen, colours);

    // The menu over the page, either way no longer than the clear.
    menu.draw();
    test.screen.setColour(10, 0);
    const std::string back = terminal.render(test.screen);
    EXPECT_LE(back.size(), clearAndFullDraw(term, test.screen).size());
    expectShows(terminal.emulator, test.screen, colours);
  }
}

// The menu and the 70 MHz page in turn: each goes out as a clear with a full
// draw, and a frame seen before (its redraw kept) gives the same bytes as an
// output that has only just drawn the frame before it.
TEST_F(TerminalOutputTest, AFrameSeenBeforeGoesOutAsWhenWorkedOutAnew) {
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "UTF-8" : "line-drawing set");
    EmulatedTerminal terminal("xterm-256color", utf8);
    const std::string clear = TerminalCapabilities::fromTerminfo().clearScreen;
    const auto drawMenu = [&] {
      menu.draw();
      test.screen.setColour(10, 0);
    };
    const auto drawPage = [&] {
      test.screen.clear();
      for (const Step& step : band70MHzPlan()) {
        if (step.kind == StepKind::PrintLines) runSteps({&step, 1}, test.console);
      }
    };
    drawMenu();
    terminal.render(test.screen);
    bool menuShown = true;
    for (int frame = 0; frame < 5; ++frame) {
      TerminalOutput anew = EmulatedTerminal::outputFor("xterm-256color", utf8);
      std::string before;
      anew.render(test.screen, before);
      menuShown ? drawPage() : drawMenu();
      menuShown = !menuShown;
      std::string expected;
      anew.render(test.screen, expected);
      const std::string bytes = terminal.render(test.screen);
      ASSERT_NE(expected.find(clear), std::string::npos) << "frame " << frame;
      EXPECT_EQ(bytes, expected) << "frame " << frame;
      if (utf8) expectShows(terminal.emulator, test.screen, 256);
    }
  }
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
