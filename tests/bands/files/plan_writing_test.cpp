// The writers' shared entries: a band with no segment is written as a range
// spanning it only where a file gave that band, never where a reader grouped
// it from single frequencies, whose gaps no one gave.
#include "bands/files/plan_writing.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/files/aethersdr_plan.h"
#include "bands/files/gqrx_plan.h"
#include "bands/files/sdrsharp_plan.h"
#include "tests/bands/files/format_cases.h"

namespace tavrimon::plans {
namespace {

Plan planOfSingles(bool assembled) {
  Band forty{"40 m", 7'047'500, 7'074'000, {}, {}, {}};
  forty.singles = {SingleFrequency{7'047'500, "FT4", {}, "USB"},
                   SingleFrequency{7'074'000, "FT8", {}, "USB"}};
  forty.assembled = assembled;
  Plan plan;
  plan.id = "test";
  plan.bands = {forty};
  return plan;
}

TEST(EntriesInOrder, SpanABandOfNoSegmentOnlyWhereAFileGaveIt) {
  for (const bool assembled : {false, true}) {
    const Plan plan = planOfSingles(assembled);
    const WrittenEntries written = entriesInOrder(plan);
    std::vector<Hertz> singles;
    std::vector<std::pair<Hertz, Hertz>> ranges;
    for (const WrittenEntry& entry : written.entries) {
      if (entry.segment != nullptr)
        ranges.emplace_back(entry.segment->lowerHz, entry.segment->upperHz);
      if (entry.single != nullptr) singles.push_back(entry.single->hz);
    }
    EXPECT_EQ(singles, (std::vector<Hertz>{7'047'500, 7'074'000})) << assembled;
    using Ranges = std::vector<std::pair<Hertz, Hertz>>;
    EXPECT_EQ(ranges, (assembled ? Ranges{} : Ranges{{7'047'500, 7'074'000}}));
  }
}

// Through each writer of entries and its reader: the grouped band comes back
// as its single frequencies (none in gqrx's, which shows none), no range.
TEST(EntriesInOrder, AGroupedBandOfSinglesReadsBackWithNoRange) {
  struct Format {
    const char* name;
    PlanFileReading (*read)(std::string_view);
    std::string (*write)(const Plan&, std::vector<std::string>&);
    std::vector<Hertz> singlesBack;
  };
  const std::vector<Hertz> both = {7'047'500, 7'074'000};
  for (const Format& format : {Format{"gqrx", readGqrxPlan, writeGqrxPlan, {}},
                               Format{"sdrsharp", readSdrsharpPlan, writeSdrsharpPlan, both},
                               Format{"aethersdr", readAethersdrPlan, writeAethersdrPlan, both}}) {
    std::vector<std::string> lost;
    const std::string written = format.write(planOfSingles(true), lost);
    const PlanEdges back = edgesOf(planOf(format.read(written)));
    EXPECT_TRUE(back.segments.empty()) << format.name << ":\n" << written;
    EXPECT_EQ(back.singles, format.singlesBack) << format.name << ":\n" << written;
  }
}

}  // namespace
}  // namespace tavrimon::plans
