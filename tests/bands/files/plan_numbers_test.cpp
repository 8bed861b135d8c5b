// Decimal frequencies read from their text and written back.
#include "bands/files/plan_numbers.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace tavrimon::plans {
namespace {

constexpr Hertz kMHz = 1'000'000;

TEST(HertzFromDecimal, ReadsTheExactHertzOrSaysWhyNot) {
  struct Case {
    std::string_view text;
    // How many hertz a 1 in the text stands for: "7.0745" with kMHz is 7,074,500 Hz.
    Hertz unit;
    // Stays 0 where a problem is expected, so a refused text must not leave a partial value
    // behind.
    Hertz hz;
    std::string_view problem;
  };
  // The limit itself is allowed: 3000000 MHz passes, and one hertz more does not. The values
  // around 2^64 guard against wrapping: 18446744073709.551616 MHz is exactly 2^64 Hz, which 64
  // bits would turn into 0. Fractions of a hertz are refused, not rounded, so 1.0000005 MHz, or
  // 1,000,000.5 Hz, is no reading.
  const std::vector<Case> cases = {
      {"1.838", kMHz, 1'838'000, ""},
      {"7.0745", kMHz, 7'074'500, ""},
      {"0.000001", kMHz, 1, ""},
      {"1296.9875", kMHz, 1'296'987'500, ""},
      {"7074000", 1, 7'074'000, ""},
      {"7074000.000", 1, 7'074'000, ""},
      {"1.4e7", 1, 14'000'000, ""},
      {"14E-0", kMHz, 14'000'000, ""},
      {"0", 1, 0, ""},
      {"3000000000000", 1, 3'000'000'000'000, ""},
      {"3000000.000000", kMHz, 3'000'000'000'000, ""},
      {"2999999.999999", kMHz, 2'999'999'999'999, ""},
      {"007.050", kMHz, 7'050'000, ""},
      {"1.5", 1'000, 1'500, ""},
      {"3000000.000001", kMHz, 0, "is above 3000 GHz"},
      {"3000.000000001", 1'000'000'000, 0, "is above 3000 GHz"},
      {"999999999999.9", kMHz, 0, "is above 3000 GHz"},
      {"1000000000000.5", kMHz, 0, "is above 3000 GHz"},
      {"4000000", kMHz, 0, "is above 3000 GHz"},
      {"18446744073709551615", 1, 0, "is above 3000 GHz"},
      {"18446744073709551616", 1, 0, "is above 3000 GHz"},
      {"18446744073709.551616", kMHz, 0, "is above 3000 GHz"},
      {"1e400", 1, 0, "is above 3000 GHz"},
      {"1e99999999999999", 1, 0, "is above 3000 GHz"},
      {"-1", 1, 0, "is negative"},
      {"-0.5", kMHz, 0, "is negative"},
      {"7074000.5", 1, 0, "is not a whole number of hertz"},
      {"1.0000005", kMHz, 0, "is not a whole number of hertz"},
      {"1e-400", 1, 0, "is not a whole number of hertz"},
      {"", 1, 0, "is not a number"},
      {"1.", 1, 0, "is not a number"},
      {".5", 1, 0, "is not a number"},
      {"1e", 1, 0, "is not a number"},
      {"7,074", 1, 0, "is not a number"},
      {"0x10", 1, 0, "is not a number"},
  };
  for (const Case& c : cases) {
    const HertzReading reading = hertzFromDecimal(c.text, c.unit);
    EXPECT_EQ(reading.problem, c.problem) << c.text;
    EXPECT_EQ(reading.hz, c.hz) << c.text;
  }
}

// Here the way of writing counts, not only the value: 7074000.0 and 7e6 are whole numbers, and
// hertzFromDecimal takes such forms, but both are refused.
TEST(HertzFromInteger, TakesNoFractionNorExponent) {
  EXPECT_EQ(hertzFromInteger("7074000").hz, 7'074'000U);
  EXPECT_EQ(hertzFromInteger("7074000.0").problem, "is not a whole number of hertz");
  EXPECT_EQ(hertzFromInteger("7e6").problem, "is not a whole number of hertz");
  EXPECT_EQ(hertzFromInteger("-7").problem, "is negative");
  EXPECT_EQ(hertzFromInteger("7x").problem, "is not a number");
}

// Zeros are dropped only from the end of the fraction: 10,489,550,000 Hz leaves 550000 after the
// point, shown as .55, while 1 Hz keeps its leading zeros.
TEST(DecimalFromHertz, WritesNoTrailingZeros) {
  EXPECT_EQ(decimalFromHertz(1'838'000, kMHz), "1.838");
  EXPECT_EQ(decimalFromHertz(7'000'000, kMHz), "7");
  EXPECT_EQ(decimalFromHertz(1, kMHz), "0.000001");
  EXPECT_EQ(decimalFromHertz(10'489'550'000, kMHz), "10489.55");
  EXPECT_EQ(decimalFromHertz(7'074'000, 1), "7074000");
}

}  // namespace
}  // namespace tavrimon::plans
