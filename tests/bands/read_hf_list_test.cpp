// The HF list reader on rows written for the test: bands, segments, single
// frequencies, and the rows it refuses.
#include "bands/read_hf_list.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "bands/plan_read_error.h"
#include "tests/bands/malformed_lines.h"

namespace tavrimon::plans {
namespace {

// Hand-written list rows go through the HF list reader, and the bands it returns are compared with
// the values printed in those rows. The helper gives each text its zero-based position as source
// index, taken from the vector's size before the push, so results and errors can be traced to a
// row. One test checks accepted rows, the other the row blamed for each refusal. The lines only
// view their texts, which must outlive them.
std::vector<TableLine> numbered(std::initializer_list<std::string_view> texts) {
  std::vector<TableLine> lines;
  for (const std::string_view text : texts) lines.push_back({{"test list", lines.size()}, text});
  return lines;
}

TEST(ReadHfList, ReadsBandsWithOverlappingSegmentsAndSingles) {
  const std::vector<Band> bands = readHfList(numbered({
      " 3.5  MHz Band ",
      " 3500  -  3510           Intercontinental DX CW",
      " 3500  -  3560           CW, Contest preferred segment CW",
      " 3600  -  3620           Phone, Digimode, CW",
      " 14   MHz Band ",
      " 14099 - 14101           IBP ",
      " 14230                   Calling frequency SSTV & FAX",
      " 14300 - 14350           Phone, CW",
  }));
  ASSERT_EQ(bands.size(), 2u);
  // The outer blanks go and the double blank inside the heading becomes one.
  EXPECT_EQ(bands[0].name, "3.5 MHz Band");
  EXPECT_EQ(bands[0].lowerHz, 3'500'000u);
  // The edges come from the rows, not the heading: 3620 kHz in the third row gives 3'620'000 Hz.
  EXPECT_EQ(bands[0].upperHz, 3'620'000u);
  ASSERT_EQ(bands[0].segments.size(), 3u);
  EXPECT_EQ(bands[0].segments[1].lowerHz, 3'500'000u);
  EXPECT_EQ(bands[0].segments[1].upperHz, 3'560'000u);
  EXPECT_EQ(bands[0].segments[1].use, "CW, Contest preferred segment CW");
  EXPECT_EQ(bands[0].segments[1].source.index, 2u);
  EXPECT_TRUE(bands[0].singles.empty());

  EXPECT_EQ(bands[1].name, "14 MHz Band");
  EXPECT_EQ(bands[1].lowerHz, 14'099'000u);
  EXPECT_EQ(bands[1].upperHz, 14'350'000u);
  ASSERT_EQ(bands[1].segments.size(), 2u);
  EXPECT_EQ(bands[1].segments[0].use, "IBP");  // the trailing blank trimmed
  ASSERT_EQ(bands[1].singles.size(), 1u);
  EXPECT_EQ(bands[1].singles[0].hz, 14'230'000u);
  EXPECT_EQ(bands[1].singles[0].use, "Calling frequency SSTV & FAX");
  // Indexes run on through the whole list: the second heading is 4, its first row 5, this one 6.
  EXPECT_EQ(bands[1].singles[0].source.index, 6u);
  EXPECT_EQ(bands[1].singles[0].source.table, "test list");
}

TEST(ReadHfList, RefusesAMalformedRowAndNamesIt) {
  const std::string_view heading = " 7    MHz Band ";
  const std::string_view row = " 7000  -  7035           CW";
  // The number ending each case is the index of the row to be blamed. A band without rows is
  // blamed on its heading, hence 2 in the last case.
  const std::vector<MalformedCase> cases = {
      {"a row before any heading", {row, heading, row}, 0},
      {"an upper edge missing", {heading, " 7000  -           CW"}, 1},
      {"an upper edge below the lower", {heading, " 7035  -  7000           CW"}, 1},
      {"a segment without a use", {heading, " 7000  -  7035   "}, 1},
      {"a single without a use", {heading, " 7030"}, 1},
      {"a frequency with a letter", {heading, " 70O0  -  7035           CW"}, 1},
      {"kHz written with a point", {heading, " 7000.5 - 7035           CW"}, 1},
      {"a line that is neither", {heading, " Phone, CW"}, 1},
      {"a heading without MHz Band", {" 7    MHz", row}, 0},
      {"a band without rows after one with them", {heading, row, " 10   MHz Band "}, 2},
  };
  expectEachRejected(cases, "faulty list",
                     [](const std::vector<TableLine>& lines) { readHfList(lines); });
}

}  // namespace
}  // namespace tavrimon::plans
