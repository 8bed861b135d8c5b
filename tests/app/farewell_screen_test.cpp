/*
 * Runs the farewell screen against a simulated console and checks what it leaves behind: text,
 * attributes, cursor position, the state of the tone sink and the unread keys. The fixture dirties
 * the screen first, so leftovers from the menu would show up as wrong cells.
 */
#include "app/farewell_screen.h"

#include <gtest/gtest.h>

#include "app/author_details.h"
#include "tests/support/test_console.h"

namespace tavrimon {
namespace {

using testing::rowHasAttribute;
using testing::rowText;
using testing::SinkCall;
using testing::toUtf8;

struct FarewellScreenTest : ::testing::Test {
  testing::TestConsole test;
  FarewellScreenTest() {
    // Entered from the menu: its screen shown and 10 on 0 in force.
    test.screen.setColour(14, 12);
    // Full rows of text make any cell that is not cleared visible in the row comparison.
    for (int row = 1; row <= 25; ++row) test.screen.printText(std::string(80, 'm'));
    test.screen.setColour(10, 0);
  }
};

TEST_F(FarewellScreenTest, ShowsTheParticularsAndTheSignOffOnABlackScreen) {
  runFarewell(test.console);
  const TextScreen& s = test.screen;
  const std::string addressLine =
      toUtf8(kAuthor.postalCodeAndTown) + ", " + toUtf8(kAuthor.country);
  const std::string signOff =
      "Best 73 de " + toUtf8(kAuthor.callSign) + " @" + toUtf8(kAuthor.mailboxAddress);
  const std::pair<int, std::string> rows[] = {{5, "    " + toUtf8(kAuthor.callSign)},
                                              {6, "    " + toUtf8(kAuthor.fullName)},
                                              {7, "    " + toUtf8(kAuthor.street)},
                                              {8, "    " + addressLine},
                                              {10, signOff}};
  // Rows missing from the table must be empty, which is what proves that the screen was cleared.
  for (int row = 1; row <= 25; ++row) {
    std::string expected;
    for (const auto& [r, text] : rows) {
      if (r == row) expected = text;
    }
    EXPECT_EQ(testing::trimmedRow(s, row), expected) << row;
  }
  // Four leading spaces put the text in column 5, in the 10 on 0 that was in force on entry.
  for (int row = 5; row <= 8; ++row) {
    const int end = static_cast<int>(testing::trimmedRow(s, row).size());
    EXPECT_TRUE(rowHasAttribute(s, row, 5, end, 0x0A)) << row;
  }
  EXPECT_TRUE(rowHasAttribute(s, 10, 1, static_cast<int>(signOff.size()), 0x07));
  // The sign-off's call sign at 12 to 17, " @" at 18 and 19, the mailbox from 20.
  EXPECT_EQ(rowText(s, 10, 12, 19), toUtf8(kAuthor.callSign) + " @");
  // Mask 0x70 keeps the background bits: the menu's 14 on 12 is 0xCE and would give 0x40.
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) EXPECT_EQ(s.cell(row, column).attribute & 0x70, 0);
  }
  EXPECT_EQ(s.cursorRow(), 11);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST_F(FarewellScreenTest, ClosingTuneIsHeardToItsEndBeforeItReturns) {
  test.input.typeAhead("abc");
  runFarewell(test.console);
  EXPECT_FALSE(test.sink.on());
  EXPECT_EQ(test.sink.calls.back(), (SinkCall{SinkCall::Kind::Stop, 1736, 0}));
  // Keys typed meanwhile are not read.
  EXPECT_EQ(test.input.unread(), 3u);
  // An unchanged tick count after shutdown shows that no notes were still queued.
  test.tunes.shutdown();  // finds nothing left
  EXPECT_EQ(test.sink.ticksRun, 1737);
}

}  // namespace
}  // namespace tavrimon
