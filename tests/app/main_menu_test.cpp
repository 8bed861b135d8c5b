#include "app/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <utility>

#include "app/author_details.h"
#include "console/screen/cp437.h"
#include "tests/support/test_console.h"

namespace tavrimon {
namespace {

using testing::rowHasAttribute;
using testing::rowText;
using testing::Snapshot;
using testing::TestConsole;

struct MainMenuTest : ::testing::Test {
  TestConsole test;
  MainMenu menu{test.console};

  long toneStarts() const {
    // Output starts once and runs on while tones follow each other.
    return std::count_if(
        test.sink.calls.begin(), test.sink.calls.end(),
        [](const testing::SinkCall& call) { return call.kind == testing::SinkCall::Kind::Start; });
  }
  // Runs the loop, typing `keys` one per wait; returns the screen at every wait.
  std::vector<Snapshot> runWithKeys(const std::vector<std::string>& keys) {
    std::vector<Snapshot> waits;
    std::size_t next = 0;
    test.input.onWait = [&] {
      waits.push_back(testing::snapshotOf(test.screen));
      if (next < keys.size()) test.input.typeOnWait(keys[next++]);
    };
    menu.run();
    return waits;
  }
};

// Columns `first` to `last` of every row from `top` to `bottom` have `attribute`.
::testing::AssertionResult areaHas(const TextScreen& screen, int top, int bottom, int first,
                                   int last, Attribute attribute) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = first; column <= last; ++column) {
      if (screen.cell(row, column).attribute != attribute) {
        return ::testing::AssertionFailure() << "row " << row << " column " << column << " has "
                                             << int{screen.cell(row, column).attribute};
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(MainMenuTest, FinishedScreenHasEveryTextInItsPlaceAndColour) {
  menu.draw();
  const TextScreen& s = test.screen;
  EXPECT_EQ(
      rowText(s, 1), " ┌" + std::string() + [] {
        std::string rule;
        for (int i = 0; i < 76; ++i) rule += "─";
        return rule;
      }() + "┐ ");
  EXPECT_TRUE(areaHas(s, 1, 1, 1, 80, 0x4E));
  EXPECT_TRUE(areaHas(s, 7, 7, 1, 80, 0x4E));
  for (int row = 2; row <= 6; ++row) {
    EXPECT_EQ(rowText(s, row, 1, 2), " │");
    EXPECT_EQ(rowText(s, row, 79, 80), "│ ");
    EXPECT_TRUE(areaHas(s, row, row, 1, 2, 0x4E));
    EXPECT_TRUE(areaHas(s, row, row, 79, 80, 0x4E));
    for (int column = 3; column <= 78; ++column) {
      const Cell& cell = s.cell(row, column);
      EXPECT_EQ(cell.attribute, cell.code == 205 ? 0x4E : 0x4F) << row << ":" << column;
    }
  }
  EXPECT_EQ(rowText(s, 9, 17, 60), "  Tavrimon v1.1 - by Q0DEMO (c) - 13/12/99  ");
  EXPECT_TRUE(areaHas(s, 9, 9, 17, 60, 0x3B));
  EXPECT_EQ(rowText(s, 11, 15, 61), "  I A R U   R E G I O N   1   B A N D   P L A N");
  EXPECT_TRUE(areaHas(s, 11, 11, 15, 61, 0x0F));
  EXPECT_TRUE(areaHas(s, 14, 21, 1, 6, 0x0E));
  EXPECT_TRUE(areaHas(s, 13, 13, 7, 75, 0x0E));
  EXPECT_TRUE(areaHas(s, 21, 21, 7, 75, 0x0E));
  EXPECT_TRUE(areaHas(s, 14, 20, 7, 10, 0x0E));
  EXPECT_TRUE(areaHas(s, 14, 20, 71, 75, 0x0E));
  EXPECT_TRUE(areaHas(s, 14, 14, 11, 70, 0x07));
  EXPECT_TRUE(areaHas(s, 19, 19, 11, 70, 0x07));
  EXPECT_TRUE(areaHas(s, 20, 20, 11, 70, 0x0E));
  EXPECT_EQ(
      rowText(s, 14, 7, 75), "▓▓▓▓" + [] {
        std::string bar;
        for (int i = 0; i < 60; ++i) bar += "█";
        return bar;
      }() + "▓▓▓▓▓");
  EXPECT_EQ(rowText(s, 19, 71, 75), "▒▒▓▓▓");
  EXPECT_EQ(rowText(s, 20, 7, 14), "▓▓▓▓▓▓▒▒");

  // The panel rows: key caps in 14 on 2, labels in 9 on 7.
  struct PanelRow {
    int row;
    const char* leftCap;
    const char* leftLabel;
    const char* rightCap;  // nullptr for the row with one item
    const char* rightLabel;
  };
  const PanelRow rows[] = {
      {15, " A ", "   HF Band Plan                ", " E ", "  432 MHz Band Plan    "},
      {16, " B ", "   50 MHz Band Plan            ", " F ", " 1200 MHz Band Plan    "},
      {17, " C ", "   70 MHz Band Plan                                      ", nullptr, nullptr},
      {18, " D ", "  144 MHz Band Plan            ", " Q ", " EXIT                  "},
  };
  for (const PanelRow& r : rows) {
    EXPECT_EQ(rowText(s, r.row, 11, 13), r.leftCap);
    EXPECT_TRUE(areaHas(s, r.row, r.row, 11, 13, 0x2E));
    const int leftEnd = r.rightCap ? 44 : 70;
    EXPECT_EQ(rowText(s, r.row, 14, leftEnd), r.leftLabel);
    EXPECT_TRUE(areaHas(s, r.row, r.row, 14, leftEnd, 0x79));
    if (r.rightCap) {
      EXPECT_EQ(rowText(s, r.row, 45, 47), r.rightCap);
      EXPECT_TRUE(areaHas(s, r.row, r.row, 45, 47, 0x2E));
      EXPECT_EQ(rowText(s, r.row, 48, 70), r.rightLabel);
      EXPECT_TRUE(areaHas(s, r.row, r.row, 48, 70, 0x79));
    }
    EXPECT_EQ(rowText(s, r.row, 71, 75), "▒▒▓▓▓");
  }

  // Everything else is blank on black.
  for (const int row : {8, 10, 12, 22, 23, 24, 25}) {
    EXPECT_EQ(testing::trimmedRow(s, row), "") << row;
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(s.cell(row, column).attribute & 0x70, 0);
  }
  EXPECT_EQ(testing::trimmedRow(s, 13), testing::trimmedRow(s, 21));
  EXPECT_EQ(rowText(s, 9, 1, 16) + rowText(s, 9, 61, 80), std::string(36, ' '));
  EXPECT_EQ(rowText(s, 11, 1, 14) + rowText(s, 11, 62, 80), std::string(33, ' '));
  EXPECT_TRUE(areaHas(s, 9, 9, 61, 80, 0x07));
  EXPECT_TRUE(areaHas(s, 13, 13, 1, 6, 0x07));
  EXPECT_EQ(s.cursorRow(), 22);
  EXPECT_EQ(s.cursorColumn(), 1);
}

// The menu's screen is constant data of its own: a menu copied or moved from
// another draws the same screen after the other is gone and its storage is
// written over.
TEST(MainMenuCopyTest, CopiedOrMovedMenuDrawsTheSameAfterTheOriginalIsGone) {
  TestConsole reference;
  MainMenu(reference.console).draw();
  const Snapshot expected = testing::snapshotOf(reference.screen);

  struct Way {
    const char* name;
    std::function<MainMenu(MainMenu&)> take;
  };
  const Way ways[] = {
      {"copied", [](MainMenu& original) { return MainMenu(original); }},
      {"moved", [](MainMenu& original) { return MainMenu(std::move(original)); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    TestConsole test;
    alignas(MainMenu) std::byte storage[sizeof(MainMenu)];
    MainMenu* original = new (storage) MainMenu(test.console);
    MainMenu taken = way.take(*original);
    original->~MainMenu();
    std::fill(std::begin(storage), std::end(storage), std::byte{'#'});
    taken.draw();
    const Snapshot shown = testing::snapshotOf(test.screen);
    EXPECT_EQ(shown.rows, expected.rows);
    EXPECT_EQ(shown.attributes, expected.attributes);
  }
}

TEST_F(MainMenuTest, BannerSpellsTheCallSignByItsRules) {
  EXPECT_EQ(kAuthor.callSign.size(), 6u);
  EXPECT_EQ(kAuthor.creditMark.size(), 3u);
  const std::string_view outerGlyphs = "█▒▄▀ "_cp437;
  for (std::size_t i = 0; i < kBannerRows.size(); ++i) {
    const std::string_view row = kBannerRows[i];
    ASSERT_EQ(row.size(), 76u) << i;
    if (i == 1) continue;
    for (const char c : row) EXPECT_NE(outerGlyphs.find(c), std::string_view::npos) << i;
  }
  // The rule row: blanks at columns 3, 4, 77 and 78; between them only the
  // double rule and whole strokes.
  const std::string_view rule = kBannerRows[1];
  EXPECT_EQ(rule.substr(0, 2), "  ");
  EXPECT_EQ(rule.substr(74, 2), "  ");
  const std::string_view stroke = "██▒"_cp437;
  for (std::size_t i = 2; i < 74;) {
    if (rule.substr(i, 3) == stroke) {
      i += 3;
    } else {
      EXPECT_EQ(rule[i], "═"_cp437[0]) << "column " << i + 3;
      ++i;
    }
  }
  // Every stroke on the rule row continues a stroke of the rows around it.
  for (std::size_t i = 0; i + 3 <= 76; ++i) {
    if (rule.substr(i, 3) != stroke) continue;
    EXPECT_EQ(kBannerRows[2].substr(i, 3), stroke) << "column " << i + 3;
  }
}

TEST_F(MainMenuTest, OtherKeysAreDroppedWithoutRedrawOrTone) {
  const std::vector<std::string> ignored = {"x",    "1",      "\r",     " ",
                                            "\x03", "\x1bOP", "\x1b[A", "\x1b"};
  std::vector<std::string> keys = ignored;
  keys.push_back("q");
  const auto waits = runWithKeys(keys);
  // One wait per key the menu read (the lone Escape waits out its delay without a key wait).
  ASSERT_EQ(waits.size(), keys.size());
  for (std::size_t i = 1; i < waits.size(); ++i) {
    EXPECT_EQ(waits[i].rows, waits[0].rows) << i;
    EXPECT_EQ(waits[i].attributes, waits[0].attributes) << i;
  }
  // The menu tone sounded once: no key drew the menu again.
  EXPECT_EQ(std::count(test.sink.calls.begin(), test.sink.calls.end(),
                       testing::SinkCall{testing::SinkCall::Kind::Tone, 0, 603}),
            1);
}

TEST_F(MainMenuTest, EachLetterInEitherCaseOpensItsPlanAndItsLastKeyIsNotAChoice) {
  struct Choice {
    const char* key;
    int row;
    const char* text;
  };
  const Choice choices[] = {{"a", 1, "H F"},
                            {"A", 1, "H F"},
                            {"b", 2, "bandplan"},
                            {"B", 2, "bandplan"},
                            {"c", 5, "Personal beacons"},
                            {"C", 5, "Personal beacons"},
                            {"d", 4, "144.000"},
                            {"D", 4, "144.000"},
                            {"e", 4, "432.000"},
                            {"E", 4, "432.000"},
                            {"f", 1, "1240-1300"},
                            {"F", 1, "1240-1300"}};
  for (const Choice& choice : choices) {
    TestConsole fresh;
    MainMenu loop(fresh.console);
    std::vector<Snapshot> waits;
    int pass = 0;
    fresh.input.onWait = [&] {
      waits.push_back(testing::snapshotOf(fresh.screen));
      // First the plan's letter, then menu letters to turn its pages, then Q.
      const bool onMenu = waits.back().rows[8].find("Tavrimon v1.1") != std::string::npos;
      fresh.input.typeOnWait(onMenu ? (pass++ == 0 ? choice.key : "Q") : "a");
    };
    loop.run();
    ASSERT_GE(waits.size(), 3u) << choice.key;
    EXPECT_NE(waits[1].rows[static_cast<std::size_t>(choice.row - 1)].find(choice.text),
              std::string::npos)
        << choice.key;
    // The page keys (all "a") opened nothing: the menu came back once, then Q ended it.
    EXPECT_EQ(pass, 2) << choice.key;
    EXPECT_NE(waits[waits.size() - 1].rows[8].find("Tavrimon v1.1"), std::string::npos);
  }
}

TEST_F(MainMenuTest, KeyTypedDuringDrawingIsTakenByTheFirstPoll) {
  test.input.typeAhead("cQ");
  const auto waits = runWithKeys({"q"});
  // "c" opened the 70 MHz page at once and "Q" ended its pause without waiting;
  // the first wait is the menu's own, drawn again.
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_NE(waits[0].rows[8].find("Tavrimon v1.1"), std::string::npos);
  EXPECT_EQ(toneStarts(), 1);
}

TEST_F(MainMenuTest, ManyPassesLeaveTheMenuAsAtTheFirst) {
  std::vector<std::string> keys;
  for (int i = 0; i < 300; ++i) {
    keys.push_back("c");
    keys.push_back("x");
  }
  keys.push_back("q");
  const auto waits = runWithKeys(keys);
  ASSERT_EQ(waits.size(), keys.size());
  EXPECT_EQ(waits.back().rows, waits.front().rows);
  EXPECT_EQ(waits.back().cursorRow, waits.front().cursorRow);
  // The last key, Q, ended the loop through the farewell.
  bool farewell = false;
  for (int row = 1; row <= TextScreen::kRows; ++row)
    farewell = farewell || rowText(test.screen, row).find("Best 73 de") != std::string::npos;
  EXPECT_TRUE(farewell);
}

}  // namespace
}  // namespace tavrimon
