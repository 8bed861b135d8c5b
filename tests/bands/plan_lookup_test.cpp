// The look-up's rule, over a plan of our own: both edges held, every holder
// named with the narrowest first, an edge two ranges share said and the one
// above first, an assembled band only where an entry holds the frequency.
#include "bands/plan_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrimon::plans {
namespace {

// Runs lookUp over plans written by hand and compares the places it returns, in order, with lists
// written out in full. samplePlan supplies the plan for the table of frequencies, and holdersAt
// flattens each returned place to its band, then its segments, then its single frequencies, so a
// wrong order fails as surely as a wrong name. The last test passes two plans at once, to set the
// order of plans apart from the order of widths within one plan.
Segment segment(Hertz lower, Hertz upper, std::string use) {
  return Segment{lower, upper, std::move(use), {}};
}

// The members are filled by position, so the arguments must follow Band's own order. The three
// empty ones stay empty here, and a test that needs them fills them afterwards.
Band band(std::string name, Hertz lower, Hertz upper, std::vector<Segment> segments,
          bool assembled = false) {
  return Band{std::move(name), lower, upper, std::move(segments), {}, {}, {}, assembled};
}

// Bands as SDR++ and OpenWebRX files give them (overlapping, one inside
// another, two sharing an edge) and one grouped from gqrx-like entries with
// a gap between them.
Plan samplePlan() {
  Plan plan;
  // The bands stand out of the order the look-up must give. 70 cm comes before PMR446, yet at
  // 446.1 MHz the 200 kHz wide PMR446 has to be named before the 30 MHz wide 70 cm.
  plan.bands = {
      band("70 cm", 420'000'000, 450'000'000, {}),
      band("PMR446", 446'000'000, 446'200'000, {}),
      band("Low", 7'000'000, 7'100'000,
           {segment(7'000'000, 7'040'000, "CW"), segment(7'040'000, 7'100'000, "Digital"),
            segment(7'000'000, 7'100'000, "All")}),
      band("High", 7'100'000, 7'200'000, {segment(7'100'000, 7'200'000, "Phone")}),
      band("20 m", 14'000'000, 14'350'000,
           {segment(14'000'000, 14'070'000, "CW"), segment(14'300'000, 14'350'000, "Phone")}, true),
      band("Single", 4'625'000, 4'625'000, {}),
  };
  // back() means the band "Single", so that band has to stay last in the list above. A band added
  // after it would receive the Buzzer entry instead.
  plan.bands.back().singles.push_back(SingleFrequency{4'625'000, "Buzzer", {}});
  return plan;
}

struct Holder {
  std::string name;  // "band" or "band: segment"
  EdgePlace edge;
  bool operator==(const Holder&) const = default;
};

// GoogleTest finds this by the type's namespace and uses it in failure messages. The edge place is
// printed as its number.
void PrintTo(const Holder& holder, std::ostream* out) {
  *out << holder.name << " @" << static_cast<int>(holder.edge);
}

std::vector<Holder> holdersAt(const Plan& plan, Hertz hz) {
  std::vector<Holder> holders;
  for (const Place& place : lookUp({&plan, 1}, hz)) {
    holders.push_back({place.band->name, place.bandEdge});
    // segments and segmentEdges run in parallel: entry i of one belongs to entry i of the other.
    for (std::size_t i = 0; i < place.segments.size(); ++i)
      holders.push_back({place.band->name + ": " + place.segments[i]->use, place.segmentEdges[i]});
    // A single frequency has no edge of its own, so Inside is filled in here. The Inside expected
    // for "Single: Buzzer @" therefore tests nothing about the look-up.
    for (const SingleFrequency* single : place.singles)
      holders.push_back({place.band->name + ": " + single->use + " @", EdgePlace::Inside});
  }
  return holders;
}

TEST(PlanLookUp, NamesEveryHolderNarrowestFirstAndAnEdgeTwoShareAboveFirst) {
  using enum EdgePlace;
  // At a shared edge, lying above outranks being narrow: at 7.040 MHz Digital (60 kHz) comes
  // before CW (40 kHz), and All, which merely contains the point, comes last. An assembled band is
  // reported as Inside even at 14.000 MHz, its own lower edge, and 14.200 MHz finds nothing
  // because it lies between the entries ending at 14.070 and starting at 14.300.
  const struct {
    const char* what;
    Hertz hz;
    std::vector<Holder> holders;
  } cases[] = {
      {"one band inside another: the narrower first",
       446'100'000,
       {{"PMR446", Inside}, {"70 cm", Inside}}},
      {"an inner band's edge, inside the outer",
       446'000'000,
       {{"PMR446", LowerEdge}, {"70 cm", Inside}}},
      {"the outer band's top edge", 450'000'000, {{"70 cm", UpperEdge}}},
      {"one hertz past it", 450'000'001, {}},
      {"one hertz below the lowest edge", 419'999'999, {}},
      {"nested segments: the narrower first",
       7'020'000,
       {{"Low", Inside}, {"Low: CW", Inside}, {"Low: All", Inside}}},
      {"two segments share an edge inside a wider one",
       7'040'000,
       {{"Low", Inside},
        {"Low: Digital", SharedEdge},
        {"Low: CW", SharedEdge},
        {"Low: All", Inside}}},
      {"two bands share an edge: the one above first",
       7'100'000,
       {{"High", SharedEdge},
        {"High: Phone", SharedEdge},
        {"Low", SharedEdge},
        {"Low: Digital", SharedEdge},
        {"Low: All", SharedEdge}}},
      {"a lower edge of nothing else",
       7'000'000,
       {{"Low", LowerEdge}, {"Low: CW", LowerEdge}, {"Low: All", LowerEdge}}},
      {"an assembled band names its entries, not its own edges",
       14'000'000,
       {{"20 m", Inside}, {"20 m: CW", LowerEdge}}},
      {"an assembled band's entry's top edge",
       14'070'000,
       {{"20 m", Inside}, {"20 m: CW", UpperEdge}}},
      {"the gap between an assembled band's entries is in no plan", 14'200'000, {}},
      {"a band at one frequency", 4'625'000, {{"Single", Inside}, {"Single: Buzzer @", Inside}}},
      {"one hertz beside it", 4'625'001, {}},
  };
  const Plan plan = samplePlan();
  for (const auto& c : cases) EXPECT_EQ(holdersAt(plan, c.hz), c.holders) << c.what;
}

// Both plans hold 7.050 MHz. Narrowest first across plans would put the 100 kHz band ahead of the
// 1 MHz one, so "Wide" in front shows that width orders holders only within a plan.
TEST(PlanLookUp, KeepsThePlansInTheirOrder) {
  Plan wide;
  wide.bands = {band("Wide", 7'000'000, 8'000'000, {})};
  Plan narrow;
  narrow.bands = {band("Narrow", 7'000'000, 7'100'000, {})};
  const std::vector<Plan> plans = {wide, narrow};
  const std::vector<Place> places = lookUp(plans, 7'050'000);
  // Stops the test on a wrong count, because the lines below index both places.
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(places[0].band->name, "Wide");
  EXPECT_EQ(places[1].band->name, "Narrow");
}

}  // namespace
}  // namespace tavrimon::plans
