/*
 * Builds small plans in memory, runs checkPlan on each and compares what it finds, as short texts,
 * with a table of expected findings. The builders give each item a line number of its own, so a
 * finding can be traced to the band, segment or frequency it is about. Findings are compared by
 * count and in order, so a case fails on an extra, missing or misplaced finding as well as on a
 * wrong one.
 */
#include "bands/files/plan_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrimon::plans {
namespace {

constexpr Hertz kMHz = 1'000'000;

SourceLine at(std::size_t line) {
  return {{}, 0, line, 1};
}

// The edges are taken as given, even reversed or equal, because several cases need just such
// bands.
Band band(std::string name, Hertz lower, Hertz upper, std::size_t line,
          std::vector<Segment> segments = {}, std::vector<SingleFrequency> singles = {}) {
  return {std::move(name), lower, upper, std::move(segments), std::move(singles), {}, at(line)};
}

// The use counts when segments are compared: of three segments on 7 - 8 MHz, the second with the
// default CW is given twice, while the one with SSB is a second use and passes.
Segment segment(Hertz lower, Hertz upper, std::size_t line, std::string use = "CW") {
  return {lower, upper, std::move(use), at(line)};
}

SingleFrequency single(Hertz hz, std::size_t line) {
  return {hz, "beacon", at(line)};
}

struct CheckCase {
  std::string name;
  std::vector<Band> bands;
  // Each finding as "LINE E|W|N text-part".
  std::vector<std::string> findings;
};

std::string shown(const PlanMessage& message) {
  const char* severity = message.severity == PlanSeverity::Error     ? " E "
                         : message.severity == PlanSeverity::Warning ? " W "
                                                                     : " N ";
  return std::to_string(message.line) + severity + message.text;
}

TEST(PlanChecksTest, SaysEachFaultAtItsLine) {
  const CheckCase cases[] = {
      {"neighbours sharing edges are fine",
       {band("40 m", 7 * kMHz, 7'200'000, 1,
             {segment(7 * kMHz, 7'040'000, 2), segment(7'040'000, 7'200'000, 3)},
             {single(7'040'000, 4)}),
        band("30 m", 10'100'000, 10'150'000, 5, {segment(10'100'000, 10'150'000, 6)})},
       {}},
      {"an upper edge below the lower",
       {band("40 m", 7'200'000, 7 * kMHz, 1),
        band("x", 8 * kMHz, 9 * kMHz, 2,
             {segment(8'500'000, 8'100'000, 3), segment(8 * kMHz, 9 * kMHz, 4)})},
       {"1 E band \"40 m\": its upper edge 7 MHz is below its lower edge 7.2 MHz",
        "3 E segment 8.5 MHz: its upper edge 8.1 MHz is below its lower edge",
        "4 N segment 8 - 9 MHz comes after segment 8.5 - 8.1 MHz"}},
      {"a band of no width: fine at one frequency, not for segments",
       {band("x", 7 * kMHz, 7 * kMHz, 1, {}, {single(7 * kMHz, 2)}),
        band("y", 8 * kMHz, 8 * kMHz, 3, {segment(8 * kMHz, 8 * kMHz, 4)})},
       {"3 E band \"y\": its edges are equal (8 MHz)"}},
      {"bands out of order are a note; overlapping bands are fine",
       {band("a", 7 * kMHz, 8 * kMHz, 1), band("b", 7'500'000, 9 * kMHz, 2),
        band("c", 5 * kMHz, 6 * kMHz, 3), band("d", 8'500'000, 8'600'000, 4)},
       {"3 N band \"c\" comes after band \"b\", which starts higher"}},
      {"outside the band, at its upper edge too",
       {band("a", 7 * kMHz, 8 * kMHz, 1, {segment(6'900'000, 8 * kMHz, 2)}, {single(8 * kMHz, 3)})},
       {"2 E segment 6.9 - 8 MHz is outside its band \"a\" (7 - 8 MHz)"}},
      {"a frequency past the upper edge is outside",
       {band("a", 7 * kMHz, 8 * kMHz, 1, {}, {single(8'000'001, 2)})},
       {"2 E frequency 8.000001 MHz is outside its band \"a\" (7 - 8 MHz)"}},
      {"given twice, and a second use at the same place is fine",
       {band("a", 7 * kMHz, 8 * kMHz, 1,
             {segment(7 * kMHz, 8 * kMHz, 2), segment(7 * kMHz, 8 * kMHz, 3),
              segment(7 * kMHz, 8 * kMHz, 4, "SSB")},
             {single(7'500'000, 5), single(7'500'000, 6)})},
       {"3 N segment 7 - 8 MHz is given twice", "6 N frequency 7.5 MHz is given twice"}},
      {"gaps inside a band are notes",
       {band("a", 7 * kMHz, 8 * kMHz, 1,
             {segment(7'100'000, 7'300'000, 2), segment(7'200'000, 7'400'000, 3),
              segment(7'500'000, 7'600'000, 4)})},
       {"1 N band \"a\" has no segment from 7.6 - 8 MHz",
        "2 N band \"a\" has no segment from 7 - 7.1 MHz",
        "4 N band \"a\" has no segment from 7.4 - 7.5 MHz"}},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    Plan plan;
    plan.bands = c.bands;
    const std::vector<PlanMessage> messages = checkPlan(plan);
    std::vector<std::string> found;
    for (const PlanMessage& message : messages) found.push_back(shown(message));
    // This must stop the test on a mismatch, as the loop below indexes c.findings by the size of
    // found.
    ASSERT_EQ(found.size(), c.findings.size()) << ::testing::PrintToString(found);
    // rfind from position 0 can match only at the start, so an expectation may stop before the
    // message ends but must have its line and severity right.
    for (std::size_t i = 0; i < found.size(); ++i)
      EXPECT_EQ(found[i].rfind(c.findings[i], 0), 0u) << found[i] << "\nwanted " << c.findings[i];
  }
}

}  // namespace
}  // namespace tavrimon::plans
