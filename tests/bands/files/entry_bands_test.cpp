// Entries of files without bands grouped into bands, and found by lookUp.
#include "bands/files/entry_bands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/bands/files/format_cases.h"

namespace tavrimon::plans {
namespace {

Segment segment(Hertz lower, Hertz upper, std::string use) {
  return Segment{lower, upper, std::move(use), {}};
}

SingleFrequency single(Hertz hz, std::string use) {
  return SingleFrequency{hz, std::move(use), {}};
}

// What the tests compare of a band: its name, its edges and how many entries it holds. The entries
// themselves are not compared, so their order needs a check of its own.
struct BandFacts {
  std::string name;
  Hertz lowerHz;
  Hertz upperHz;
  std::size_t segments;
  std::size_t singles;
  bool operator==(const BandFacts&) const = default;
};

std::vector<BandFacts> factsOf(const std::vector<Band>& bands) {
  std::vector<BandFacts> facts;
  for (const Band& b : bands)
    facts.push_back({b.name, b.lowerHz, b.upperHz, b.segments.size(), b.singles.size()});
  return facts;
}

TEST(BandsOfEntries, GroupsConsecutiveEntriesOfAnAmateurBandAndNoOthers) {
  struct Case {
    std::string what;
    std::vector<PlanEntry> entries;
    std::vector<BandFacts> bands;
  };
  // A band's edges are the outermost edges of its entries: 14.000 to 14.070 and 14.099 to 14.101
  // MHz give a band from 14.000 to 14.101. An entry joins an amateur band only if it lies wholly
  // inside, so 14.300 to 14.500 becomes a band of its own. Such a band is named by its use, or by
  // its range when the use is blank, as in "6.2-7 MHz". A single frequency alone gives a band
  // whose two edges are equal.
  const std::vector<Case> cases = {
      {"neighbours sharing an edge",
       {segment(7'000'000, 7'040'000, "CW"), segment(7'040'000, 7'200'000, "All")},
       {{"40 m", 7'000'000, 7'200'000, 2, 0}}},
      {"a gap inside one amateur band",
       {segment(14'000'000, 14'070'000, "CW"), segment(14'099'000, 14'101'000, "Beacons")},
       {{"20 m", 14'000'000, 14'101'000, 2, 0}}},
      {"two amateur bands apart",
       {segment(7'000'000, 7'200'000, "All"), segment(10'100'000, 10'150'000, "CW")},
       {{"40 m", 7'000'000, 7'200'000, 1, 0}, {"30 m", 10'100'000, 10'150'000, 1, 0}}},
      {"outside any amateur band: a band of its own, by its use",
       {segment(5'900'000, 6'200'000, "Broadcast 49 m"), segment(6'200'000, 7'000'000, " ")},
       {{"Broadcast 49 m", 5'900'000, 6'200'000, 1, 0}, {"6.2-7 MHz", 6'200'000, 7'000'000, 1, 0}}},
      {"overlapping past an amateur band's edge: no band reaches past its entries",
       {segment(14'000'000, 14'350'000, "20 m"), segment(14'300'000, 14'500'000, "Fixed")},
       {{"20 m", 14'000'000, 14'350'000, 1, 0}, {"Fixed", 14'300'000, 14'500'000, 1, 0}}},
      {"an amateur band's entries apart in the file: two bands",
       {segment(7'000'000, 7'100'000, "CW"), segment(5'900'000, 6'200'000, "Broadcast"),
        segment(7'100'000, 7'200'000, "All")},
       {{"40 m", 7'000'000, 7'100'000, 1, 0},
        {"Broadcast", 5'900'000, 6'200'000, 1, 0},
        {"40 m", 7'100'000, 7'200'000, 1, 0}}},
      {"a single frequency at the top of a band",
       {segment(7'000'000, 7'100'000, "CW"), single(7'100'000, "Edge")},
       {{"40 m", 7'000'000, 7'100'000, 1, 1}}},
      {"a single frequency alone, by its use",
       {single(4'625'000, "Buzzer"), single(4'700'000, "")},
       {{"Buzzer", 4'625'000, 4'625'000, 0, 1}, {"4.7 MHz", 4'700'000, 4'700'000, 0, 1}}},
      {"out of order entries keep the file's order",
       {segment(7'100'000, 7'200'000, "B"), segment(7'000'000, 7'100'000, "A")},
       {{"40 m", 7'000'000, 7'200'000, 2, 0}}},
      {"an upper edge below the lower still lies in its band",
       {segment(7'100'000, 7'000'000, "Backwards")},
       {{"40 m", 7'000'000, 7'100'000, 1, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<Band> bands = bandsOfEntries(c.entries);
    EXPECT_EQ(factsOf(bands), c.bands) << c.what;
    // Each band built from entries is marked as assembled, which sets it apart from one a file
    // states itself.
    for (const Band& band : bands) EXPECT_TRUE(band.assembled) << c.what;
  }
  const std::vector<Band> kept =
      bandsOfEntries({segment(7'100'000, 7'200'000, "B"), segment(7'000'000, 7'100'000, "A")});
  // B starts above A but came first in the file, and grouping must not sort it behind.
  EXPECT_EQ(kept[0].segments[0].use, "B");
}

TEST(BandsOfEntries, AnEdgeTwoEntriesShareIsInBothAndAGapInNeither) {
  Plan plan;
  plan.bands =
      bandsOfEntries({segment(7'000'000, 7'125'000, "Low"), segment(7'125'000, 7'200'000, "High"),
                      single(7'074'000, "FT8"), segment(7'250'000, 7'300'000, "Top")});
  // 7,125,000 Hz is the top of Low and the bottom of High, so both answer. 7,225,000 Hz falls in
  // the gap between 7,200,000 and 7,250,000 and finds nothing, because answers come from entries
  // and not from the band's outer edges.
  expectUses(plan, {{6'999'999, {}},
                    {7'000'000, {"40 m: Low"}},
                    {7'074'000, {"40 m: Low", "40 m: FT8 @"}},
                    {7'124'999, {"40 m: Low"}},
                    {7'125'000, {"40 m: High", "40 m: Low"}},
                    {7'200'000, {"40 m: High"}},
                    {7'225'000, {}},
                    {7'300'000, {"40 m: Top"}},
                    {7'300'001, {}}});
}

TEST(PlaceSingles, PutsEachInItsBandOrABandOfItsOwnInFrequencyOrder) {
  std::vector<Band> bands = bandsOfEntries(
      {segment(7'000'000, 7'200'000, "All"), segment(144'000'000, 146'000'000, "All")});
  // Changes `bands` in place. The singles are given out of frequency order, with 7,200,000 Hz
  // last, to show that each one's place depends on its frequency and not on its turn.
  placeSingles(bands,
               {single(7'074'000, "FT8"), single(10'136'000, "FT8"), single(145'500'000, "FM"),
                single(432'200'000, "SSB"), single(7'200'000, "Top")});
  // 7,074,000 and 7,200,000 Hz both go to 40 m, as the upper edge counts as inside. No band holds
  // 10,136,000 Hz, so a 30 m band of zero width is inserted between 40 m and 2 m, and 432,200,000
  // Hz adds a 70 cm band at the end.
  EXPECT_EQ(factsOf(bands), (std::vector<BandFacts>{{"40 m", 7'000'000, 7'200'000, 1, 2},
                                                    {"30 m", 10'136'000, 10'136'000, 0, 1},
                                                    {"2 m", 144'000'000, 146'000'000, 1, 1},
                                                    {"70 cm", 432'200'000, 432'200'000, 0, 1}}));
}

}  // namespace
}  // namespace tavrimon::plans
