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

// The high hex digit is the background and the low one the foreground, so 0x5F splits into 5 and
// 15.
constexpr Attribute kTitle = 0x5F;  // 15 on 5
constexpr Attribute kTable = 0x0A;  // 10 on 0
constexpr Attribute kNotes = 0x0B;  // 11 on 0

// `length` is not text.size(): a box-drawing glyph takes three bytes in UTF-8, so the top edge of
// 79 characters is 237 bytes long. The length is checked against the code-page-437 text instead,
// where a character is one byte.
struct QuotedLine {
  std::size_t length;     // in characters, as published with the line
  std::string_view text;  // UTF-8
};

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

std::vector<RowLayout> quoted(int firstRow, std::initializer_list<int> lines, Attribute attribute) {
  std::vector<RowLayout> rows;
  int row = firstRow;
  for (const int line : lines) {
    rows.push_back({.row = row++,
                    .attribute = attribute,
                    .text = std::string(kQuoted[line - 1].text),
                    .line = line});
  }
  return rows;
}

std::vector<RowLayout> quotedRange(int firstRow, int firstLine, int lastLine) {
  std::vector<RowLayout> rows;
  for (int line = firstLine; line <= lastLine; ++line) {
    const auto more = quoted(firstRow + line - firstLine, {line}, kTable);
    rows.insert(rows.end(), more.begin(), more.end());
  }
  return rows;
}

// Note block `n` (from 1) from `firstRow` on; a footnote opens with its number.
std::vector<RowLayout> noteBlock(int firstRow, int n, std::string_view footnoteNumber = {}) {
  // Only the number of lines is given here, not their wording. Block 4, for example, has
  // kNoteLines[3] = 3 lines, so from row 17 it fills rows 17 to 19.
  return proseRows(firstRow, kNoteLines[n - 1], kNotes, footnoteNumber);
}

// What the user sees at each wait, page by page.
const std::vector<PageLayout>& pages() {
  static const std::vector<PageLayout> kPages = {
      pageLayout("table 1", 20,
                 {quoted(1, {1}, kTitle), quotedRange(2, 2, 16), quoted(17, {14, 17, 14}, kTable)}),
      pageLayout(
          "table 2", 20,
          {quoted(1, {18, 19, 14, 20, 14, 21, 22, 14, 23, 14}, kTable), quotedRange(11, 24, 32)}),
      pageLayout("table 3", 19,
                 {quoted(1, {14, 33, 14, 34, 14, 35, 14, 36, 14, 37, 38, 14}, kTable),
                  quotedRange(13, 39, 44)}),
      pageLayout(
          "notes 1", 20,
          {quoted(1, {45}, kTitle), quoted(3, {46}, kNotes), noteBlock(5, 1), noteBlock(10, 2),
           quoted(12, {47}, kNotes), noteBlock(15, 3, "    1. "), noteBlock(17, 4, "    2. ")}),
      pageLayout("notes 2", 16,
                 {noteBlock(1, 5, "    3. "), quoted(4, {48}, kNotes), noteBlock(6, 6),
                  quoted(12, {49}, kNotes), noteBlock(14, 7)}),
  };
  return kPages;
}

// Each test gets a console of its own. Keys to be typed ahead must go into test.input before
// run(), which plays the whole plan and returns only when it has ended; the console can then still
// be looked at.
struct Band1200MHzPlanRun : ::testing::Test {
  TestConsole test;
  std::vector<Snapshot> run() {
    enterFromMenu(test);
    return test.runPaged(band1200MHzPlan());
  }
};

TEST_F(Band1200MHzPlanRun, ShowsFivePagesOneKeyEachAsLaidOut) {
  const auto shots = run();
  const auto printed = printedPages(band1200MHzPlan());
  // The counts are asserted, not just expected, because the loop below indexes all three lists
  // with the same i. There is one snapshot for each wait, so an additional or missing pause shows
  // up here too.
  ASSERT_EQ(shots.size(), pages().size());
  ASSERT_EQ(printed.size(), pages().size());
  for (std::size_t i = 0; i < shots.size(); ++i) expectPage(pages()[i], shots[i], printed[i]);
  // runPaged() types one key at each wait, the last one included; a plan that ended without
  // reading it would leave 1 here.
  EXPECT_EQ(test.input.unread(), 0u) << "the last key is taken, not left for the menu";
}

TEST_F(Band1200MHzPlanRun, LeavesLightCyanOnBlackInForce) {
  run();
  // The same pair as kNotes, 0x0B: the colours of the last page's text stay set after the plan
  // returns.
  EXPECT_EQ(test.screen.colours(), (ColourPair{11, 0}));
}

TEST_F(Band1200MHzPlanRun, KeysTypedAheadTurnOnePageEach) {
  test.input.typeAhead("abc");
  const auto shots = run();
  // A snapshot is taken only when the keyboard has run dry. "abc" turns the first three pages
  // without a wait, which leaves 5 - 3 = 2 snapshots.
  ASSERT_EQ(shots.size(), pages().size() - 3);
  // The first wait therefore comes on the fourth page, index 3, "notes 1". If one key turned two
  // pages, or typed-ahead keys were thrown away, another page would stand here.
  expectPage(pages()[3], shots.front(), printedPages(band1200MHzPlan())[3]);
}

// The lines as printed keep their stated lengths, and every table line has
// the frame in columns 1 and 79: corners on the edges, tees on the rules.
TEST(Band1200MHzPlanText, TableLinesKeepTheirFrame) {
  // These are strings and not characters because each glyph is several bytes of UTF-8.
  const std::set<std::string> kLeftEdge = {"┌", "│", "├", "└"};
  const std::set<std::string> kRightEdge = {"┐", "│", "┤", "┘"};
  const auto printed = printedPages(band1200MHzPlan());
  ASSERT_EQ(printed.size(), pages().size());
  // Gathers the line numbers met on the pages, for the completeness check at the end.
  std::set<int> shown;
  for (std::size_t page = 0; page < pages().size(); ++page) {
    for (const RowLayout& row : pages()[page].rows) {
      // quoted() numbers its rows from 1, so 0 means a row without an entry in kQuoted to measure
      // it by.
      if (row.line == 0) continue;
      // Rows count from 1 and the printed lines from 0. The view points into `printed`, which must
      // stay alive and unchanged through the loop.
      const std::string_view text = printed[page][static_cast<std::size_t>(row.row - 1)];
      SCOPED_TRACE("table line " + std::to_string(row.line) + ": \"" + toUtf8(text) + "\"");
      shown.insert(row.line);
      // The printed text is still code page 437, so its size in bytes is its length in characters.
      EXPECT_EQ(text.size(), kQuoted[row.line - 1].length);
      if (row.line < 3 || row.line > 44) continue;
      EXPECT_EQ(text.size(), 79u);
      EXPECT_TRUE(kLeftEdge.contains(glyphAt(text, 1)));
      EXPECT_TRUE(kRightEdge.contains(glyphAt(text, 79)));
      // The sets above accept any edge glyph on any line, so the four corners are pinned to the
      // first and last line of the frame here.
      if (row.line == 3 || row.line == 44) {
        EXPECT_EQ(glyphAt(text, 1), row.line == 3 ? "┌" : "└");
        EXPECT_EQ(glyphAt(text, 79), row.line == 3 ? "┐" : "┘");
      }
      // Catches a line that starts as a rule and ends as a text row: "├" with "│" would pass both
      // set checks, but here gives false against true.
      EXPECT_EQ(glyphAt(text, 1) == "│", glyphAt(text, 79) == "│") << "a row's edges disagree";
    }
  }
  // Without this, a line left out of pages() would go unmeasured and the test would still pass.
  for (int line = 1; line <= static_cast<int>(std::size(kQuoted)); ++line) {
    EXPECT_TRUE(shown.contains(line)) << "table line " << line;
  }
}

}  // namespace
}  // namespace tavrimon::testing
