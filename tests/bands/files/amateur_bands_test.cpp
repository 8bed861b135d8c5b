/*
 * Looks up amateur bands by their names in metres or centimetres, with loose spacing allowed, and
 * expects a null pointer for text that names none.
 */
#include "bands/files/amateur_bands.h"

#include <gtest/gtest.h>

namespace tavrimon::plans {
namespace {

// Band names as operators write them; "m" is metres only in lower case.
TEST(AmateurBandsTest, ABandIsNamedInMetresOrCentimetres) {
  // Blanks and line ends around the name are ignored. A length without a band, such as "3m", and a
  // number without a unit both find nothing.
  const std::pair<std::string_view, const char*> cases[] = {
      {"20m", "20 m"},    {"20 m", "20 m"},    {" 2m\n", "2 m"},    {"70cm", "70 cm"},
      {"70 CM", "70 cm"}, {"23cm", "23 cm"},   {"1.25m", "1.25 m"}, {"2200m", "2200 m"},
      {"3m", nullptr},    {"20M", nullptr},    {"20", nullptr},     {"m", nullptr},
      {"20 mm", nullptr}, {"14.074", nullptr}, {"", nullptr},
  };
  for (const auto& [text, name] : cases) {
    SCOPED_TRACE(std::string(text));
    const AmateurBand* band = amateurBandNamed(text);
    if (name == nullptr) {
      EXPECT_EQ(band, nullptr);
    } else {
      ASSERT_NE(band, nullptr);
      EXPECT_EQ(band->name, name);
    }
  }
  // Reached only if the loop found "20m", since a failed ASSERT leaves the test.
  EXPECT_EQ(amateurBandNamed("20m")->lowerHz, 14'000'000u);
  EXPECT_TRUE(isBandLengthUnit("m"));
  EXPECT_TRUE(isBandLengthUnit("cm"));
  EXPECT_FALSE(isBandLengthUnit("M"));
}

}  // namespace
}  // namespace tavrimon::plans
