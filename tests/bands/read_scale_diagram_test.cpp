// The scale-diagram reader on small boxes written for the test: what each
// form of line makes, and the lines it refuses.
#include "bands/read_scale_diagram.h"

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

// Small boxes drawn as text are read into bands, and the edges, uses and source lines that come
// out are compared with the drawing. The left column holds the scale, whose ticks cut a band into
// named segments; the right column adds single frequencies, brackets and uses of its own. Each
// line carries its zero-based position, taken before the push, so a result or an error can be
// traced to the line it came from. Later tests cover a name moved to a bracket by separate data,
// several boxes in a row, and faulty boxes.
std::vector<TableLine> numbered(std::initializer_list<std::string_view> texts) {
  std::vector<TableLine> lines;
  for (const std::string_view text : texts) lines.push_back({{"test box", lines.size()}, text});
  return lines;
}

// Three ticks make two adjoining segments: 10.000 opens the scale, 10.050 ends the first segment
// and starts the second, and 10.100 closes it. The numbers at the right are the source indexes
// expected below, so adding or removing a line means renumbering the expectations too.
const std::vector<TableLine> kBox = numbered({
    "  ╔═══════════════╤════════════════════════════╗"_cp437,  // 0
    "  ║ Title here    │ Usage                      ║"_cp437,  // 1
    "  ╟───────────────┼────────────────────────────╢"_cp437,  // 2
    "  ║ 10.000 ┬─     │ 10.010 ── Calling          ║"_cp437,  // 3
    "  ║        │ Wide │ Both ways                  ║"_cp437,  // 4
    "  ║        │ trans-│ 10.020 ─┐                 ║"_cp437,  // 5
    "  ║        │ ponder│           Packet          ║"_cp437,  // 6
    "  ║        │       │ 10.025    radio           ║"_cp437,  // 7
    "  ║        │       │ 10.030 ─┘                 ║"_cp437,  // 8
    "  ║ 10.050 ├─      │ 10.050 ─- Data           ║"_cp437,   // 9
    "  ║        │ FM    │ 10.062.5  Channel         ║"_cp437,  // 10
    "  ║        │       │ 10.070                    ║"_cp437,  // 11
    "  ║ 10.100 ┴─      │                           ║"_cp437,  // 12
    "  ╚═══════════════╧════════════════════════════╝"_cp437,  // 13
});

TEST(ReadScaleDiagram, ReadsEdgesNamesBracketsAndSingles) {
  const ScaleDiagram diagram = readScaleDiagram(kBox);
  EXPECT_EQ(diagram.heading, "Title here");
  ASSERT_EQ(diagram.bands.size(), 1u);
  const Band& band = diagram.bands[0];
  // The scale is printed in MHz and stored in Hz, so 10.000 becomes 10'000'000.
  EXPECT_EQ(band.lowerHz, 10'000'000u);
  EXPECT_EQ(band.upperHz, 10'100'000u);

  struct Expected {
    Hertz lower, upper;
    std::string use;
    std::size_t line;
  };
  // In the order printed: the scale segment, the use the usage column gives
  // all of it, the bracket, the second scale segment.
  const std::vector<Expected> segments = {
      {10'000'000, 10'050'000, "Wide transponder", 3},
      {10'000'000, 10'050'000, "Both ways", 4},
      {10'020'000, 10'030'000, "Packet radio", 5},
      {10'050'000, 10'100'000, "FM", 9},
  };
  // A wrong count ends the test here, before the loop can index past the end of the shorter list.
  ASSERT_EQ(band.segments.size(), segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    EXPECT_EQ(band.segments[i].lowerHz, segments[i].lower) << i;
    EXPECT_EQ(band.segments[i].upperHz, segments[i].upper) << i;
    EXPECT_EQ(band.segments[i].use, segments[i].use) << i;
    EXPECT_EQ(band.segments[i].source.index, segments[i].line) << i;
    EXPECT_EQ(band.segments[i].source.table, "test box") << i;
  }

  struct ExpectedSingle {
    Hertz hz;
    std::string use;
    std::size_t line;
  };
  // The blank-leader entry inside the bracket is named by the bracket's use;
  // a frequency with nothing after it has no use.
  const std::vector<ExpectedSingle> singles = {
      {10'010'000, "Calling", 3}, {10'025'000, "Packet radio", 7},
      {10'050'000, "Data", 9},    {10'062'500, "Channel", 10},
      {10'070'000, "", 11},
  };
  ASSERT_EQ(band.singles.size(), singles.size());
  for (std::size_t i = 0; i < singles.size(); ++i) {
    EXPECT_EQ(band.singles[i].hz, singles[i].hz) << i;
    EXPECT_EQ(band.singles[i].use, singles[i].use) << i;
    EXPECT_EQ(band.singles[i].source.index, singles[i].line) << i;
  }
}

TEST(ReadScaleDiagram, ANameKeptAsDataNamesTheBracketInsteadOfTheSegment) {
  const std::vector<TableLine> box = numbered({
      "  ╔═══════════════╤════════════════════════════╗"_cp437,  // 0
      "  ║ 10.000 ┬─     │                            ║"_cp437,  // 1
      "  ║        │ All  │ 10.020 ─┐                  ║"_cp437,  // 2
      "  ║        │ FM   │ 10.025 ── Calling          ║"_cp437,  // 3
      "  ║        │      │ 10.030 ─┘                  ║"_cp437,  // 4
      "  ║ 10.100 ┴─     │                            ║"_cp437,  // 5
      "  ╚═══════════════╧════════════════════════════╝"_cp437,  // 6
  });
  EXPECT_THROW(readScaleDiagram(box), PlanReadError);  // the bracket has no use

  const NameOfBracket exception{3, 2};
  // The exception is passed as a pointer and a count of one.
  const ScaleDiagram diagram = readScaleDiagram(box, {&exception, 1});
  ASSERT_EQ(diagram.bands.size(), 1u);
  const Band& band = diagram.bands[0];
  ASSERT_EQ(band.segments.size(), 2u);
  // With "FM" given to the bracket, the scale segment is left with "All" alone.
  EXPECT_EQ(band.segments[0].use, "All");
  EXPECT_EQ(band.segments[1].use, "FM");
  EXPECT_EQ(band.segments[1].lowerHz, 10'020'000u);
  ASSERT_EQ(band.singles.size(), 1u);
  EXPECT_EQ(band.singles[0].use, "Calling");

  const NameOfBracket nowhere{3, 4};  // no bracket opens on line 4
  EXPECT_THROW(readScaleDiagram(box, {&nowhere, 1}), PlanReadError);
}

TEST(ReadScaleDiagram, BoxesOneAfterAnotherMakeBandsInTheOrderPrinted) {
  // The higher band is printed first, so a result sorted by frequency would fail. These boxes have
  // no title row, and the second starts directly after the first one's bottom frame.
  const std::vector<TableLine> boxes = numbered({
      "  ╔═══════════════╤═══════════╗"_cp437,
      "  ║ 20.000 ┬─     │           ║"_cp437,
      "  ║        │ Up   │           ║"_cp437,
      "  ║ 21.000 ┴─     │           ║"_cp437,
      "  ╚═══════════════╧═══════════╝"_cp437,
      "  ╔═══════════════╤═══════════╗"_cp437,
      "  ║ 10.000 ┬─     │           ║"_cp437,
      "  ║        │ Down │           ║"_cp437,
      "  ║ 10.500 ┴─     │           ║"_cp437,
      "  ╚═══════════════╧═══════════╝"_cp437,
  });
  const ScaleDiagram diagram = readScaleDiagram(boxes);
  ASSERT_EQ(diagram.bands.size(), 2u);
  EXPECT_EQ(diagram.bands[0].lowerHz, 20'000'000u);
  EXPECT_EQ(diagram.bands[1].upperHz, 10'500'000u);
  // The number of segments is not checked beforehand, so at() is used: it throws on an empty list,
  // where [] would be undefined.
  EXPECT_EQ(diagram.bands[1].segments.at(0).use, "Down");
}

// Each case is a box with one faulty line; the error names that line.
TEST(ReadScaleDiagram, RefusesAMalformedLineAndNamesIt) {
  // In the order top, first, name, last, bottom these five lines form a complete box from 10.000
  // to 11.000. The cases replace, drop or add a line, and the 10.500 entries lie within the edges.
  const std::string_view top = "  ╔═══════════════╤═══════════╗"_cp437;
  const std::string_view first = "  ║ 10.000 ┬─     │           ║"_cp437;
  const std::string_view name = "  ║        │ Up   │           ║"_cp437;
  const std::string_view last = "  ║ 11.000 ┴─     │           ║"_cp437;
  const std::string_view bottom = "  ╚═══════════════╧═══════════╝"_cp437;
  // Where something is absent, the blamed line is a neighbour: a bracket left open is blamed on
  // the line that opens it, 2; a nameless segment on its lower edge, 1; a scale never closed on
  // the bottom frame, 3, the place where the closing edge should already have come.
  const MalformedCase cases[] = {
      {"an edge without its tick",
       {top, "  ║ 10.000        │           ║"_cp437, name, last, bottom},
       1},
      {"a first edge with an inner tick",
       {top, "  ║ 10.000 ├─     │           ║"_cp437, name, last, bottom},
       1},
      {"edges that fall", {top, first, name, "  ║ 09.000 ┴─     │           ║"_cp437, bottom}, 3},
      {"a frequency with a letter in it",
       {top, first, "  ║        │ Up   │ 10.5x0 ── A║"_cp437, last, bottom},
       2},
      {"a single frequency without its use",
       {top, first, "  ║        │ Up   │ 10.500 ──  ║"_cp437, last, bottom},
       2},
      {"a bracket closed that was never opened",
       {top, first, "  ║        │ Up   │ 10.500 ─┘  ║"_cp437, last, bottom},
       2},
      {"a bracket left open",
       {top, first, "  ║        │ Up   │ 10.500 ─┐  ║"_cp437, last, bottom},
       2},
      {"an unknown leader",
       {top, first, "  ║        │ Up   │ 10.500 ═══ ║"_cp437, last, bottom},
       2},
      {"a row without its frame",
       {top, first, "  ║        │ Up   │            "_cp437, last, bottom},
       2},
      {"a line outside the box", {"  Stray text"_cp437, top, first, name, last, bottom}, 0},
      {"a segment without a name", {top, first, last, bottom}, 1},
      {"a scale never closed", {top, first, name, bottom}, 3},
  };
  // The diagram returned is dropped, since these cases are about the error alone.
  expectEachRejected(cases, "faulty box",
                     [](const std::vector<TableLine>& lines) { readScaleDiagram(lines); });
}

}  // namespace
}  // namespace tavrimon::plans
