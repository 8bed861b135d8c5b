// The small readings of screen text the plan readers share.
#include "bands/plan_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavrimon::plans {
namespace {

// Checks five text helpers one at a time, each against inputs paired with the exact result. The
// helpers turn written numbers into hertz, recognise a frequency by its shape, join run-on lines,
// close up spaced titles and name a band from its edges. No test shares state with another.
TEST(ReadFrequency, ReadsTheTablesWritingsDigitByDigit) {
  struct Case {
    std::string_view text;
    Hertz unit;
    std::optional<Hertz> hz;
  };
  // A second point only groups digits: "70.312.5" is read as 70.3125 MHz, and "70.31.5" is refused
  // because the middle group lacks its third digit. One hertz is the finest step, so "0.000001"
  // MHz gives 1 while "1.0000001" gives no value. 9999999999 kHz is refused for its size, not its
  // form.
  const std::vector<Case> cases = {
      {"50.000", kMegahertz, 50'000'000},       {"50.090", kMegahertz, 50'090'000},
      {"70.312.5", kMegahertz, 70'312'500},     {"145.187.5", kMegahertz, 145'187'500},
      {"1296.9875", kMegahertz, 1'296'987'500}, {"1300.00", kMegahertz, 1'300'000'000},
      {"1810", kKilohertz, 1'810'000},          {"29510", kKilohertz, 29'510'000},
      {"144.800.000", kMegahertz, 144'800'000}, {"0.000001", kMegahertz, 1},
      {"", kMegahertz, std::nullopt},           {"50,000", kMegahertz, std::nullopt},
      {"5a.000", kMegahertz, std::nullopt},     {"50.", kMegahertz, std::nullopt},
      {"1.2.3.4", kMegahertz, std::nullopt},    {"70.31.5", kMegahertz, std::nullopt},
      {"1.0000001", kMegahertz, std::nullopt},  {"1907.5", kKilohertz, 1'907'500},
      {"9999999999", kKilohertz, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(readFrequency(c.text, c.unit), c.hz) << c.text;
}

TEST(IsFrequencyWord, KnowsTheShapesTheTablesWrite) {
  for (const std::string_view word : {"50.000", "1300.00", "1296.9875", "70.312.5"}) {
    EXPECT_TRUE(isFrequencyWord(word)) << word;
  }
  // The shape test is narrower than readFrequency: "1810" can be read as kilohertz but is no
  // frequency word, since it has no point. One decimal ("12.5") or five ("10.12345") also fail,
  // whereas two, three and four pass above.
  for (const std::string_view word : {"12.5", "1810", "RS1-RS28", "1298.025-1298.500", "(1291.000)",
                                      "10.12345", "70.31.5", "ch."}) {
    EXPECT_FALSE(isFrequencyWord(word)) << word;
  }
}

TEST(ContinueText, JoinsLinesWithABlankAndMendsABrokenWord) {
  struct Case {
    std::string text;
    std::string_view next;
    std::string joined;
  };
  // A hyphen at the end of the text is dropped when a small letter follows, so "trans-" and
  // "ponder" become one word. A hyphen that opens the next line is kept after a blank, and a line
  // of blanks adds nothing, not even a trailing blank.
  const std::vector<Case> cases = {
      {"", "  All narrow ", "All narrow"},
      {"All narrow", "band modes", "All narrow band modes"},
      {"Liniar trans-", "ponder input", "Liniar transponder input"},
      {"ch. RM0 (1291.000)", "- RM19 (1291.475)", "ch. RM0 (1291.000) - RM19 (1291.475)"},
      {"Sub-", "Regional", "Sub- Regional"},  // a capital goes on as a word of its own
      {"Repeaters &", "   ", "Repeaters &"},
  };
  // Each case is taken by value because continueText changes its first argument in place.
  for (Case c : cases) {
    continueText(c.text, c.next);
    EXPECT_EQ(c.text, c.joined) << c.next;
  }
}

// Single characters parted by one blank are pulled together, and the wider gaps become the blanks
// between words. Text that is not spaced this way only loses its outer blanks.
TEST(CloseLetterSpacing, ClosesUpSpacedTitlesOnly) {
  EXPECT_EQ(closeLetterSpacing(" N O T E S "), "NOTES");
  EXPECT_EQ(closeLetterSpacing(" I A R U    R E G I O N    1    H F    B A N D    P L A N "),
            "IARU REGION 1 HF BAND PLAN");
  EXPECT_EQ(closeLetterSpacing(" 2. USAGE "), "2. USAGE");
  EXPECT_EQ(closeLetterSpacing("1.8 MHz band ** "), "1.8 MHz band **");
}

// Zeros are dropped only after the point: 1'240'000'000 keeps the last zero of 1240, while
// 70'500'000 is cut to 70.5.
TEST(BandNameFromEdges, WritesWholeMegahertzWithoutTrailingZeros) {
  EXPECT_EQ(bandNameFromEdges(50'000'000, 52'000'000), "50-52 MHz");
  EXPECT_EQ(bandNameFromEdges(70'000'000, 70'500'000), "70-70.5 MHz");
  EXPECT_EQ(bandNameFromEdges(1'240'000'000, 1'300'000'000), "1240-1300 MHz");
  EXPECT_EQ(bandNameFromEdges(1'296'987'500, 1'296'994'000), "1296.9875-1296.994 MHz");
}

}  // namespace
}  // namespace tavrimon::plans
