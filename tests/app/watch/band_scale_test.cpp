/*
 * Checks the vertical scale drawn for one band: a list of text rows with the segments from the
 * lowest edge up, the single frequencies among them and, when a frequency is given, a marker row
 * put in at its place. All cases share one sample band, so the row numbers can be followed from
 * the first test's picture. Further tests pin down how frequencies are written on the scale and in
 * the marker.
 */
#include "app/watch/band_scale.h"

#include <gtest/gtest.h>

namespace tavrimon {
namespace {

// A band with what the scale must show: two segments from one edge, one
// ending where no other starts, a gap, a single frequency, the top edge.
plans::Band sampleBand() {
  // The name comes first, then the lower and upper edge in hertz; segments and singles are filled
  // in below.
  plans::Band band{"Test band", 14'000'000, 14'350'000, {}, {}, {}};
  band.segments = {{14'000'000, 14'070'000, "CW", {}},
                   {14'000'000, 14'060'000, "Contest CW", {}},
                   {14'070'000, 14'100'000, "Digimode", {}},
                   {14'125'000, 14'350'000, "Phone", {}}};
  band.singles = {{14'230'000, "SSTV calling", {}}};
  return band;
}

std::vector<std::string> textsOf(const BandScale& scale) {
  std::vector<std::string> texts;
  for (const ScaleRow& row : scale.rows) texts.push_back(row.text);
  return texts;
}

// An end is written out only where the next edge does not show it: CW ends at 14.070, where
// Digimode begins, but Digimode ends at 14.100 with nothing starting there. Contest CW shares its
// lower edge with CW, so its row carries no frequency of its own.
TEST(BandScaleTest, EverySegmentInOrderWithItsEdgeAndTheSinglesAtTheirPlace) {
  const BandScale scale = bandScale(sampleBand(), std::nullopt);
  EXPECT_EQ(textsOf(scale), (std::vector<std::string>{
                                "14.000 ┬─ CW",
                                "       │  Contest CW  (to 14.060)",
                                "14.070 ├─ Digimode  (to 14.100)",
                                "14.125 ├─ Phone",
                                "       │  ── 14.230  SSTV calling",
                                "14.350 ┴─",
                            }));
  EXPECT_FALSE(scale.markerRow);
}

// Row numbers count the marker row itself, so rows after it stand one further down than in the
// scale without a marker; lit lists the other rows that are lit.
struct MarkerCase {
  const char* name;
  Hertz hz;
  std::size_t markerRow;
  std::vector<std::size_t> lit;
};

TEST(BandScaleTest, TheMarkerStandsAtTheFrequencyAndLightsWhatHoldsIt) {
  // At 14.070 the rows CW, Contest CW and Digimode come first, so the marker is row 3. CW and
  // Digimode are both lit, since a segment holds its upper edge as well as its lower one.
  const MarkerCase cases[] = {
      {"in two segments at once", 14'030'000, 2, {0, 1}},
      {"on an edge two segments share", 14'070'000, 3, {0, 2}},
      {"in a gap between segments", 14'110'000, 3, {}},
      {"on a single frequency", 14'230'000, 5, {3, 4}},
      {"just below the top edge", 14'349'999, 5, {3}},
      {"on the top edge", 14'350'000, 5, {3}},
  };
  const plans::Band band = sampleBand();
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.name);
    const BandScale scale = bandScale(band, c.hz);
    // Asserted, not just expected, because the next lines use the number as an index into the
    // rows.
    ASSERT_EQ(scale.markerRow, c.markerRow);
    EXPECT_TRUE(scale.rows[c.markerRow].marker);
    EXPECT_EQ(scale.rows[c.markerRow].text, "       ►  " + radioFrequency(c.hz));
    std::vector<std::size_t> lit;
    for (std::size_t i = 0; i < scale.rows.size(); ++i) {
      if (scale.rows[i].lit && !scale.rows[i].marker) lit.push_back(i);
    }
    EXPECT_EQ(lit, c.lit);
  }
  EXPECT_FALSE(bandScale(band, 14'350'001).markerRow) << "one hertz above the top edge";
}

// The scale writes MHz with at least three decimals and more only where needed, as in 145.1875;
// the radio's form groups every digit down to the hertz.
TEST(BandScaleTest, FrequenciesAsTheScaleAndTheRadioWriteThem) {
  EXPECT_EQ(scaleFrequency(14'070'000), "14.070");
  EXPECT_EQ(scaleFrequency(1'838'000), "1.838");
  EXPECT_EQ(scaleFrequency(145'187'500), "145.1875");
  EXPECT_EQ(scaleFrequency(1'296'000'000), "1296.000");
  EXPECT_EQ(radioFrequency(14'074'000), "14.074.000");
  EXPECT_EQ(radioFrequency(10'368'100'000), "10.368.100.000");
  // Below 1 MHz in kHz, not read as MHz.
  EXPECT_EQ(radioFrequency(475'500), "475.5 kHz");
  EXPECT_EQ(radioDigits(475'500), "475.5");
  EXPECT_EQ(radioFrequency(7'000), "7 kHz");
  EXPECT_EQ(scaleFrequency(472'000), "472");
  EXPECT_EQ(radioDigits(14'074'000), "14.074.000");
}

}  // namespace
}  // namespace tavrimon
