// The 1240-1300 MHz band plan screen, run on the console model: every page as
// the user sees it at each wait, the colours, typed-ahead keys, and the frame
// of the box-drawn table.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bands/band_plans.h"
#include "tests/support/band_checks.h"
#include "tests/support/test_console.h"

namespace tavrimon::testing {
namespace {

constexpr Attribute kTitle = 0x5F;  // 15 on 5
constexpr Attribute kTable = 0x0A;  // 10 on 0
constexpr Attribute kNotes = 0x0B;  // 11 on 0

// The published plan's lines as the screen must show them; entry n is table line n.
constexpr QuotedLine kQuoted[] = {
    // Title and a single blank.
    {39, " -==IARU R1 1240-1300 MHz BAND PLAN==- "},
    {1, " "},
    // Top edge, column heads and the first block with its narrow left column.
    {79, "┌─────────────────────────────────────────────────────────────────────────────┐"},
    {79, "│IARU Region 1 bandplan           Usage                                       │"},
    {79, "├─────────┬───────────────────────────────────────────────────────────────────┤"},
    {79, "│1240.000 │            1240.000 1241.000  Digital communications              │"},
    {79, "│1243.250 │            1242.025 1242.250  Repeater output, ch. RS1-RS10       │"},
    {79, "├─────────┤ ALL MODES  ───────────────────────────────────────────────────────┤"},
    {79, "│1243.250 │            1242.250 1242.700  Repeater output, ch. RS11-RS28      │"},
    {79, "│1260.000 │            1242.725 1243.250  Packet radio duplex, ch. RS29-RS50  │"},
    {79, "│         │            1258.150 1259.350  Repeater output, ch. R20-R68        │"},
    {79, "├─────────┴───────────────────────────────────────────────────────────────────┤"},
    // The one-column part; the separator is printed between its rows.
    {79, "│ 1260.000 1270.000            SATELLITE SERVICE                              │"},
    {79, "├─────────────────────────────────────────────────────────────────────────────┤"},
    {79, "│ 1270.000  ALL MODES  1270.025 1270.700  Repeater input, ch. RS1-RS28        │"},
    {79, "│ 1272.000             1270.725 1271.250  Packet Radio duplex, ch. RS29-RS50  │"},
    {79, "│ 1272.000 1290.994            ATV                                            │"},
    {79, "│ 1290.994 1291.481  NBFM REPEATER INPUT, 25 kHz spacing, ch. RM0 (1291.000)  │"},
    {79, "│                    - RM19 (1291.475)                                        │"},
    {79, "│ 1291.481 1291.494       (blank)                                             │"},
    {79, "│ 1291.494  ALL MODES   1293.150 1294.350  Repeater input, ch. R20-R68        │"},
    {79, "│ 1296.000                                                                    │"},
    {79, "│ 1296.000 1296.150  TELEGRAPHY (a)       1296.000 1296.025  Moonbounce       │"},
    {79, "│ 1296.150           TELEGRAPHY/SSB       1296.200  Narrow-band centre of     │"},
    {79, "│ 1296.800                                activity                            │"},
    {79, "│                                         1296.400 1296.600 Linear transponder│"},
    {79, "│                                         input                               │"},
    {79, "│                                         1296.500  SSTV                      │"},
    {79, "│                                         1296.600  RTTY                      │"},
    {79, "│                                         1296.700  FAX                       │"},
    {79, "│                                         1296.600 1296.800 Linear transponder│"},
    {79, "│                                         output                              │"},
    {79, "│ 1296.800 1296.9875  BEACONS EXCLUSIVE (b)                                   │"},
    {79, "│ 1296.9875 1296.994      (blank)                                             │"},
    {79, "│ 1296.994 1297.481  NBFM REPEATER OUTPUT, ch. RM0 - RM19                     │"},
    {79, "│ 1297.491 1297.494       (blank)                                             │"},
    {79, "│ 1297.494 1297.981  NBFM SIMPLEX, ch. SM20 -- SM39 (c)  1297.500  NBFM       │"},
    {79, "│                    activity centre                                          │"},
    {79, "│ 1297.981 1300.00  ALL MODES     1298.025-1298.500  Repeater output channel  │"},
    {79, "│                                                    freqs, ch. RS1-RS28      │"},
    {79, "│                                 1298.500 1300.000  Digital communications   │"},
    {79, "│                                 1298.725 1299.000  Packet-Radio duplex      │"},
    {79, "│                                                    ch. freqs, ch. RS29-RS40 │"},
    // Bottom edge.
    {79, "└─────────────────────────────────────────────────────────────────────────────┘"},
    // Notes title and headings.
    {44, " -==NOTES ON THE 1240-1300 MHz BAND PLAN==- "},
    {25, "1. IARU REGION 1 BANDPLAN"},
    {14, "1.1. Footnotes"},
    {8, "2. USAGE"},
    {12, "2.1. General"},
};

// The number of text lines of each note block, in order.
constexpr int kNoteLines[] = {4, 1, 2, 3, 3, 5, 2};

// Note block `n` (from 1) from `firstRow` on; a footnote opens with its number.
std::vector<RowLayout> noteBlock(int firstRow, int n, std::string_view footnoteNumber = {}) {
  return proseRows(firstRow, kNoteLines[n - 1], kNotes, footnoteNumber);
}

// The screen and what the user sees at each wait, page by page.
BandScreen screen() {
  const NumberedLines quoted(kQuoted);
  return {
      band1200MHzPlan(),
      {
          pageLayout("table 1", 20,
                     {quoted.rows(1, {1}, kTitle), quoted.rows(2, {through(2, 16)}, kTable),
                      quoted.rows(17, {14, 17, 14}, kTable)}),
          pageLayout("table 2", 20,
                     {quoted.rows(1, {18, 19, 14, 20, 14, 21, 22, 14, 23, 14}, kTable),
                      quoted.rows(11, {through(24, 32)}, kTable)}),
          pageLayout("table 3", 19,
                     {quoted.rows(1, {14, 33, 14, 34, 14, 35, 14, 36, 14, 37, 38, 14}, kTable),
                      quoted.rows(13, {through(39, 44)}, kTable)}),
          pageLayout("notes 1", 20,
                     {quoted.rows(1, {45}, kTitle), quoted.rows(3, {46}, kNotes), noteBlock(5, 1),
                      noteBlock(10, 2), quoted.rows(12, {47}, kNotes), noteBlock(15, 3, "    1. "),
                      noteBlock(17, 4, "    2. ")}),
          pageLayout("notes 2", 16,
                     {noteBlock(1, 5, "    3. "), quoted.rows(4, {48}, kNotes), noteBlock(6, 6),
                      quoted.rows(12, {49}, kNotes), noteBlock(14, 7)}),
      },
      {11, 0},  // light cyan on black
  };
}

TEST(Band1200MHzPlanRun, ShowsFivePagesOneKeyEachAsLaidOut) {
  expectShowsItsPages(screen());
}

TEST(Band1200MHzPlanRun, KeysTypedAheadTurnOnePageEach) {
  const TypedAhead cases[] = {{"three keys waiting: straight to notes 1", "abc", 3, ""}};
  expectTypedAhead(screen(), cases);
}

// The lines as printed keep their stated lengths, and every table line has
// the frame in columns 1 and 79: corners on the edges, tees on the rules.
TEST(Band1200MHzPlanText, TableLinesKeepTheirFrame) {
  const std::set<std::string> kLeftEdge = {"┌", "│", "├", "└"};
  const std::set<std::string> kRightEdge = {"┐", "│", "┤", "┘"};
  const auto printed = printedNumberedLines(screen());
  expectQuotedLengths(printed, kQuoted);
  for (const auto& [line, text] : printed) {
    if (line < 3 || line > 44) continue;
    SCOPED_TRACE("table line " + std::to_string(line) + ": \"" + toUtf8(text) + "\"");
    EXPECT_EQ(text.size(), 79u);
    EXPECT_TRUE(kLeftEdge.contains(glyphAt(text, 1)));
    EXPECT_TRUE(kRightEdge.contains(glyphAt(text, 79)));
    if (line == 3 || line == 44) {
      EXPECT_EQ(glyphAt(text, 1), line == 3 ? "┌" : "└");
      EXPECT_EQ(glyphAt(text, 79), line == 3 ? "┐" : "┘");
    }
    EXPECT_EQ(glyphAt(text, 1) == "│", glyphAt(text, 79) == "│") << "a row's edges disagree";
  }
}

}  // namespace
}  // namespace tavrimon::testing
