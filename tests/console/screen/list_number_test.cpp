/*
 * Pins how a float becomes list text: '-' or a space, at most seven significant digits, then a
 * space. 12345678 has eight digits before the point, so it is rounded and put in exponent form.
 */
#include "console/screen/list_number.h"

#include <gtest/gtest.h>

#include <utility>

namespace tavrimon {
namespace {

TEST(ListNumberTest, DigitsToSevenPlacesWithoutLeadingOrTrailingZeros) {
  const std::pair<float, const char*> cases[] = {
      {0.0f, " 0 "},
      {1.0f, " 1 "},
      {-1.0f, "-1 "},
      {0.5f, " .5 "},
      {-12.25f, "-12.25 "},
      {1234567.0f, " 1234567 "},
      {0.1f, " .1 "},
      {3.14159265f, " 3.141593 "},
      {100.0f, " 100 "},
      {12345678.0f, " 1.234568E+07 "},
      {0.000001f, " .000001 "},
      {1e-8f, " 1E-08 "},
      {0.001f, " .001 "},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(formatListNumber(value), text) << value;
}

}  // namespace
}  // namespace tavrimon
