// The 1240-1300 MHz table reader on a small table written for the test in
// its layout: the narrow first block, segments side by side and one above
// the other, entries and the text that runs on; and the lines it refuses.
#include "bands/read_1200_table.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bands/plan_read_error.h"
#include "console/screen/cp437.h"
#include "tests/bands/malformed_lines.h"

namespace tavrimon::plans {
namespace {

// Feeds read1200Table small tables drawn in box characters and checks the band it builds, then
// checks that faulty tables are refused at the right line. The lines are numbered from 0 and each
// result carries the number of its source line, so the expected values and the refusals both refer
// to positions in the list passed in. The border lines are shared constants because they steer the
// reader: they open, divide and close the narrow block and part the full-width rows below it.
std::vector<TableLine> numbered(std::initializer_list<std::string_view> texts) {
  std::vector<TableLine> lines;
  for (const std::string_view text : texts) lines.push_back({{"test table", lines.size()}, text});
  return lines;
}

// A box character takes three bytes in UTF-8 but one in code page 437, where a position in the
// text is also a column on the screen.
const std::string_view kTop =
    "┌──────────────────────────────────────────────────────────────┐"_cp437;
const std::string_view kHeading =
    "│Column title           Usage                                  │"_cp437;
// Opens the block whose left cell holds the edges of a segment, with entries beside it.
const std::string_view kOpen =
    "├─────────┬────────────────────────────────────────────────────┤"_cp437;
// Ends one part of the block and begins the next. The label it carries is the use of the parts
// above and below it.
const std::string_view kInner =
    "├─────────┤ ALL MODES  ────────────────────────────────────────┤"_cp437;
// Closes the block; the rows after it span the full width.
const std::string_view kClose =
    "├─────────┴────────────────────────────────────────────────────┤"_cp437;
const std::string_view kSeparator =
    "├──────────────────────────────────────────────────────────────┤"_cp437;
const std::string_view kBottom =
    "└──────────────────────────────────────────────────────────────┘"_cp437;

TEST(Read1200Table, ReadsTheBlockRowsEntriesAndRunOnText) {
  const Table1200 table = read1200Table(numbered({
      kTop,
      kHeading,
      kOpen,                                                                         // 0-2
      "│2000.000 │  2000.000 2000.500  Data                               │"_cp437,  // 3
      "│2001.000 │  2000.600  Beacon                                      │"_cp437,  // 4
      kInner,                                                                        // 5
      "│2001.000 │                                                    │"_cp437,      // 6
      "│2002.000 │  2001.100-2001.200  Relay                              │"_cp437,  // 7
      kClose,                                                                        // 8
      "│ 2002.000 2003.00   SATELLITE (a)                               │"_cp437,    // 9
      kSeparator,                                                                    // 10
      "│ 2003.000  ALL MODES  2003.100 2003.200 Linear transponder     │"_cp437,     // 11
      "│ 2004.000             input                                    │"_cp437,     // 12
      "│                      2003.500  Centre of                      │"_cp437,     // 13
      "│                      activity                                 │"_cp437,     // 14
      kSeparator,                                                                    // 15
      "│ 2004.000 2004.9875  REPEATERS, ch. R0 (2004.100)              │"_cp437,     // 16
      "│                    - R9 (2004.900)                            │"_cp437,     // 17
      kBottom,                                                                       // 18
  }));
  // Only the first column's title is kept; "Usage" is left out.
  EXPECT_EQ(table.heading, "Column title");
  const Band& band = table.band;
  // The band's edges come from its content: the first lower edge, 2000.000 MHz, and the last upper
  // edge, 2004.9875 MHz.
  EXPECT_EQ(band.lowerHz, 2'000'000'000u);
  EXPECT_EQ(band.upperHz, 2'004'987'500u);

  struct Expected {
    Hertz lower, upper;
    std::string use;
    std::size_t line;
  };
  const std::vector<Expected> segments = {
      {2'000'000'000, 2'001'000'000, "ALL MODES", 3},
      {2'000'000'000, 2'000'500'000, "Data", 3},
      {2'001'000'000, 2'002'000'000, "ALL MODES", 6},
      {2'001'100'000, 2'001'200'000, "Relay", 7},
      {2'002'000'000, 2'003'000'000, "SATELLITE (a)", 9},
      {2'003'000'000, 2'004'000'000, "ALL MODES", 11},
      {2'003'100'000, 2'003'200'000, "Linear transponder input", 11},
      {2'004'000'000, 2'004'987'500, "REPEATERS, ch. R0 (2004.100) - R9 (2004.900)", 16},
  };
  // The loop indexes both lists, so a wrong count has to end the test here.
  ASSERT_EQ(band.segments.size(), segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    EXPECT_EQ(band.segments[i].lowerHz, segments[i].lower) << i;
    EXPECT_EQ(band.segments[i].upperHz, segments[i].upper) << i;
    EXPECT_EQ(band.segments[i].use, segments[i].use) << i;
    EXPECT_EQ(band.segments[i].source.index, segments[i].line) << i;
  }

  struct ExpectedSingle {
    Hertz hz;
    std::string use;
    std::size_t line;
  };
  const std::vector<ExpectedSingle> singles = {
      {2'000'600'000, "Beacon", 4},
      {2'003'500'000, "Centre of activity", 13},
      {2'004'100'000, "channel R0", 16},
      {2'004'900'000, "channel R9", 17},
  };
  ASSERT_EQ(band.singles.size(), singles.size());
  for (std::size_t i = 0; i < singles.size(); ++i) {
    EXPECT_EQ(band.singles[i].hz, singles[i].hz) << i;
    EXPECT_EQ(band.singles[i].use, singles[i].use) << i;
    EXPECT_EQ(band.singles[i].source.index, singles[i].line) << i;
  }
}

TEST(Read1200Table, RefusesAMalformedLineAndNamesIt) {
  // The two block parts hold the lower and upper edge, 2000 and 2001 MHz, with no entry beside
  // them. Together they make one complete part, and either one alone leaves it unfinished.
  const std::string_view part1 =
      "│2000.000 │                                                    │"_cp437;
  const std::string_view part2 =
      "│2001.000 │                                                    │"_cp437;
  // A well-formed row that starts where the block ends, at 2001 MHz.
  const std::string_view row =
      "│ 2001.000 2002.000  ATV                                        │"_cp437;
  const MalformedCase cases[] = {
      {"a block part with one edge", {kTop, kHeading, kOpen, part1, kClose, row, kBottom}, 4},
      {"a block without its label", {kTop, kHeading, kOpen, part1, part2, kClose, row, kBottom}, 5},
      {"a segment left open",
       {kTop, kHeading, kOpen, part1, part2, kInner, part1, part2, kClose,
        "│ 2001.000  ALL MODES                                           │"_cp437, kSeparator, row,
        kBottom},
       10},
      {"an upper edge below the lower",
       {kTop, kHeading, kOpen, part1, part2, kInner, part1, part2, kClose,
        "│ 2002.000 2001.000  ATV                                        │"_cp437, kBottom},
       9},
      {"text that runs on from nothing",
       {kTop, kHeading, kOpen, part1, part2, kInner, part1, part2, kClose,
        "│                    stray words                                │"_cp437, kBottom},
       9},
      {"an entry without its use",
       {kTop, kHeading, kOpen, part1, part2, kInner, part1, part2, kClose,
        "│ 2001.000 2002.000  ATV       2001.500                         │"_cp437, kBottom},
       9},
      {"a frequency with a letter",
       {kTop, kHeading, kOpen,
        "│20O0.000 │                                                    │"_cp437, part2, kInner,
        part1, part2, kClose, row, kBottom},
       3},
      {"an empty first line", {"", kTop, kHeading, kOpen, part1, part2, kClose, row, kBottom}, 0},
      {"a frequency in parentheses that names no channel",
       {kTop, kHeading, kOpen, part1, part2, kInner, part1, part2, kClose,
        "│ 2001.000 2002.000  (2001.500) ATV                            │"_cp437, kBottom},
       9},
      {"a row before the first block", {kTop, kHeading, row, kBottom}, 2},
      {"no bottom edge",
       {kTop, kHeading, kOpen, part1, part2, kInner, part1, part2, kClose, row},
       9},
      {"a line that is no part of the table",
       {kTop, kHeading, kOpen, part1, part2, kInner, part1, part2, kClose, "   loose text",
        kBottom},
       9},
  };
  // The table that is read is dropped, since only the refusal and the line it names matter here.
  expectEachRejected(cases, "faulty table",
                     [](const std::vector<TableLine>& lines) { read1200Table(lines); });
}

}  // namespace
}  // namespace tavrimon::plans
