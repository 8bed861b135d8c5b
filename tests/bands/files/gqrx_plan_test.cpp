// gqrx's bandplan.csv: a file of our own in gqrx's layout, answered at its
// edges; the bad entries; the round trip through the writer.
#include "bands/files/gqrx_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bands/files/plan_colour.h"
#include "bands/files/text_lines.h"
#include "tests/bands/files/format_cases.h"

namespace tavrimon::plans {
namespace {

constexpr std::string_view kFixture =
    "# A test plan in gqrx's layout\n"
    "# min, max, mode, step, color, name\n"
    "\n"
    "1810000, 1838000, CW, 100, #ff3060ff, CW\n"
    "1838000,1840000,DIGI,  100,#ffc03030,Narrow band modes\n"
    "  1840000 , 2000000 , SSB , 500 , #ffff8000 , All modes, SSB preferred\n"
    "   # an indented comment\n"
    "7000000, 7040000, CW, 100, #FF3060FF, CW\n"
    "7040000, 7200000, , 500, , All modes\n"
    "7074000, 7074000, USB, 10, #ffffffff, FT8\n"
    "5900000, 6200000, AM, 5000, #80808080, Broadcast 49 m\n"
    "7100000, 7300000, AM, 5000, #80808080, Broadcast 41 m\n"
    "7300000, 7200000, AM, 5000, #80808080, Backwards\n"
    "7000000, 7300000, AM\n"
    "10100000, 10150000, CW, 10, #ff3060ff, 30 m\n10150000, 10150000, CW, 10, , Top";

// Both arms of the choice are made strings because a text literal and a single character have no
// type in common.
std::string withCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(GqrxPlan, AnswersAtTheEdgesInsideAndJustOutside) {
  // Both readings face the same expectations, line numbers included, so CR LF must count as one
  // line end and leave no carriage return in the last field.
  for (const std::string& bytes : {std::string(kFixture), withCrLf(kFixture)}) {
    const PlanFileReading reading = readGqrxPlan(bytes);
    const Plan plan = planOf(reading);
    // Edges included; at an edge two entries share, the one above first;
    // overlapping entries all named, the narrowest first; nothing between.
    expectUses(plan, {{1'809'999, {}},
                      {1'810'000, {"160 m: CW"}},
                      {1'837'999, {"160 m: CW"}},
                      {1'838'000, {"160 m: Narrow band modes", "160 m: CW"}},
                      {1'840'000, {"160 m: All modes", "160 m: Narrow band modes"}},
                      {1'999'999, {"160 m: All modes"}},
                      {2'000'000, {"160 m: All modes"}},
                      {2'000'001, {}},
                      {4'000'000, {}},
                      {7'074'000, {"40 m: All modes", "40 m: FT8 @"}},
                      {7'150'000, {"40 m: All modes", "40 m: Broadcast 41 m"}},
                      {7'200'000, {"40 m: All modes", "40 m: Broadcast 41 m"}},
                      {7'250'000, {"40 m: Broadcast 41 m"}},
                      {7'300'001, {}},
                      {6'000'000, {"Broadcast 49 m: Broadcast 49 m"}},
                      {10'150'000, {"30 m: 30 m", "30 m: Top @"}}});
    // The whole list is compared, in order, so the indented comment, the empty mode and the empty
    // colours must give no message. The backwards entry's message carries its frequencies lower
    // first, 7'200'000 then 7'300'000, though the file has them the other way round.
    EXPECT_EQ(reading.messages,
              (std::vector<PlanMessage>{
                  {PlanSeverity::Warning, 6, 0,
                   "gqrx ends the name at a comma: 'SSB preferred' left out"},
                  {PlanSeverity::Warning, 13, 0,
                   "left out: its max is below its min, so gqrx finds it at no frequency",
                   7'200'000, 7'300'000},
                  {PlanSeverity::Warning, 14, 0,
                   "left out, as gqrx ignores it: an entry needs 6 fields (min, max, mode, step, "
                   "color, name), found 3"}}));
    EXPECT_EQ(plan.bands.back().source.line, 15U) << "a band gives its first entry's line";
    const Segment& cw = plan.bands[0].segments[0];
    EXPECT_EQ(cw.modes, std::vector<std::string>{"CW"});
    EXPECT_EQ(cw.stepHz, 100U);
    EXPECT_EQ(cw.colour, "#ff3060ff");
    EXPECT_EQ(cw.source.line, 4U);
    EXPECT_EQ(plan.bands[1].singles[0].mode, "USB");
    EXPECT_TRUE(plan.bands[1].segments[1].modes.empty());
  }
}

// Each input is read by itself, and its severity also settles the plan: an Error must leave none,
// while a Warning or a Note must still give one, even where the only entry was passed over.
TEST(GqrxPlan, SaysWhatIsWrongWithAnEntry) {
  const std::string rest = ", CW, 100, #ff0000ff, CW\n";
  // 18446744073709551616 is 2^64, one more than 64 unsigned bits hold. It must be refused as too
  // high; a conversion that wrapped would make it 0 and give a different message.
  expectEachFound(
      {
          {"five fields", "7000000, 7100000, CW, 100, #ff0000ff\n", PlanSeverity::Warning, 1,
           "an entry needs 6 fields (min, max, mode, step, color, name), found 5"},
          {"not a number", "# c\n7000000x, 7100000" + rest, PlanSeverity::Error, 2,
           "min '7000000x' is not a number"},
          {"a decimal", "7000000.5, 7100000" + rest, PlanSeverity::Error, 1,
           "min '7000000.5' is not a whole number of hertz"},
          {"negative", "7000000, -5" + rest, PlanSeverity::Error, 1, "max '-5' is negative"},
          {"past 2^64", "7000000, 18446744073709551616" + rest, PlanSeverity::Error, 1,
           "max '18446744073709551616' is above 3000 GHz"},
          {"a bad step", "7000000, 7100000, CW, fast, #ff0000ff, CW\n", PlanSeverity::Error, 1,
           "step 'fast' is not a number"},
          {"no min", " , 7100000, CW, , #ff0000ff, CW\n", PlanSeverity::Error, 1,
           "min '' is not a number"},
          {"a bad colour", "7000000, 7100000, CW, 100, #red, CW\n", PlanSeverity::Note, 1,
           "color '#red' is no colour gqrx takes; it draws black"},
      },
      readGqrxPlan);
}

TEST(GqrxPlan, WritesWhatReadsBackAndSaysWhatItCannotHold) {
  // Run with and without notes, so that the sentences on notes and on title and edition are shown
  // to appear just when there is something to lose.
  for (const bool notes : {false, true}) {
    const Plan plan = roundTripPlan(notes);
    std::vector<std::string> lost;
    const std::string written = writeGqrxPlan(plan, lost);
    const Plan read = planOf(readGqrxPlan(written));
    std::vector<SegmentFacts> expected = segmentsOf(plan);
    std::get<2>(expected[0]) = "CW; QRP 7.030";  // gqrx would cut the name at its comma
    EXPECT_EQ(segmentsOf(read), expected) << written;
    // The reader turns an entry with equal min and max into a single frequency, as with FT8 in the
    // fixture, so an empty list shows that the writer put out no such entry.
    EXPECT_TRUE(singlesOf(read).empty()) << written;
    EXPECT_TRUE(says(lost, "gqrx CSV shows no single frequency: 2 single frequencies left out"));
    EXPECT_EQ(read.bands[0].segments[0].stepHz, 100U);
    // The plan has '#C03030', six digits without opacity; the writer puts FF in front, and the
    // reader keeps the text as written.
    EXPECT_EQ(read.bands[0].segments[1].colour, "#FFC03030");
    // This segment has neither mode nor colour in the plan. The writer fills in both, so this
    // round trip adds to the plan as well as dropping from it.
    EXPECT_EQ(read.bands[0].segments[2].modes, (std::vector<std::string>{"LSB"}));
    EXPECT_EQ(read.bands[0].segments[2].colour, "#FFF9A825");
    EXPECT_TRUE(fitsGqrxPlan(written, "plan.txt"));
    // Segments are counted here, not classes: the first has A and B and the second has A, which
    // makes 2.
    EXPECT_TRUE(says(lost, "gqrx CSV keeps no licence classes: 2 segments' classes left out"));
    EXPECT_TRUE(says(lost, "gqrx CSV splits fields at commas: 1 text written with ';' for ','"));
    EXPECT_EQ(says(lost, "gqrx CSV keeps no notes: 2 notes left out"), notes);
    EXPECT_EQ(says(lost, "gqrx CSV keeps no title or edition: 2 details left out"), notes);
  }
}

// A plan of bands only (OpenWebRX's) or of one entry a band (SDR++'s, whose
// entry's use is the band's type) is written an entry a band, by its name.
TEST(GqrxPlan, WritesABandOfAFileOfBandsAsAnEntryNamedAfterIt) {
  Plan plan;
  plan.origin = {"germany.json", "sdrpp"};
  // The first band's one segment spans it exactly and the second band has no segment. Both must
  // become one entry with the band's own edges, and the name '70cm-Amateur' must win over the use
  // 'amateur'.
  plan.bands = {Band{"70cm-Amateur",
                     430'000'000,
                     440'000'000,
                     {Segment{430'000'000, 440'000'000, "amateur", {}}},
                     {},
                     {}},
                Band{"PMR446", 446'006'250, 446'196'875, {}, {}, {}}};
  std::vector<std::string> lost;
  const Plan read = planOf(readGqrxPlan(writeGqrxPlan(plan, lost)));
  EXPECT_EQ(segmentsOf(read), (std::vector<SegmentFacts>{{430'000'000, 440'000'000, "70cm-Amateur"},
                                                         {446'006'250, 446'196'875, "PMR446"}}));
}

TEST(GqrxPlan, SaysATabInANameWrittenAsABlank) {
  Plan plan = roundTripPlan(false);
  plan.bands[0].segments[2].use = "All\tmodes";
  std::vector<std::string> lost;
  const Plan read = planOf(readGqrxPlan(writeGqrxPlan(plan, lost)));
  EXPECT_EQ(read.bands[0].segments[2].use, "All modes");
  EXPECT_TRUE(says(lost,
                   "gqrx CSV holds an entry a line: 1 text with a tab or control character "
                   "written with blanks"));
}

TEST(GqrxPlan, FitsByItsFirstEntryOrItsName) {
  // The name says nothing here, so the content decides, and the leading comments and blank line
  // must not hide the first entry.
  EXPECT_TRUE(fitsGqrxPlan(kFixture, "plan"));
  EXPECT_TRUE(fitsGqrxPlan("# only comments\n", "bandplan.csv"));
  EXPECT_FALSE(fitsGqrxPlan("# only comments\n", "bandplan.txt"));
  // The ending .csv does not outweigh content that is no entry. The column titles split into six
  // fields too, so counting fields would not be enough to refuse them.
  EXPECT_FALSE(fitsGqrxPlan("{\"bands\": []}", "plan.csv"));
  EXPECT_FALSE(fitsGqrxPlan("name, min, max, mode, step, color\n", "plan.csv"));
}

TEST(GqrxPlan, WritesTheBuiltInPlansSoThatTheyReadBack) {
  expectBuiltInPlansReadBack(writeGqrxPlan, readGqrxPlan, [](const Plan& plan, const Plan& read) {
    // Only segments are compared, because the writer leaves single frequencies out.
    EXPECT_EQ(edgesOf(read).segments, edgesOf(plan).segments) << plan.id;
  });
}

// gqrx reads a line as min, max, mode, step, color and name split at commas
// (fewer than six fields: the line is passed over), fills its strip from min
// to max in the colour (black where the colour is no valid one) and writes
// "name (mode)" on it.
TEST(GqrxPlan, WritesEveryEntryOfTheBuiltInPlansAsGqrxDrawsItWithAModeAndColour) {
  for (const Plan& plan : allPlans()) {
    std::vector<std::string> lost;
    const std::string written = writeGqrxPlan(plan, lost);
    std::size_t drawn = 0;
    for (const std::string_view line : textLines(written)) {
      if (line.empty() || line.starts_with('#')) continue;
      const std::vector<std::string_view> fields = splitFields(line, ',');
      // This must stop the test on a short line, since the checks after it index fields up to 4.
      ASSERT_GE(fields.size(), 6U) << line;
      // Strictly less, so an entry of no width, which would have nothing to fill, fails too.
      EXPECT_LT(std::stoll(std::string(fields[0])), std::stoll(std::string(fields[1]))) << line;
      EXPECT_FALSE(fields[2].empty()) << line;
      EXPECT_TRUE(fields[4].starts_with('#') && readHexColour(fields[4])) << line;
      ++drawn;
    }
    // The loop checks only lines that were written; the count catches a segment that the writer
    // dropped.
    EXPECT_EQ(drawn, edgesOf(plan).segments.size()) << plan.id;
    EXPECT_EQ(says(lost, "gqrx CSV shows no single frequency"), !edgesOf(plan).singles.empty())
        << plan.id;
  }
}

}  // namespace
}  // namespace tavrimon::plans
