/*
 * Checks that explainedUse adds the meaning after the first standing of an abbreviation and leaves
 * other text as it is.
 */
#include "app/answers/use_glossary.h"

#include <gtest/gtest.h>

namespace tavrimon {
namespace {

TEST(UseGlossaryTest, SpellsOutAnAbbreviationStandingAsAWordOnce) {
  EXPECT_EQ(explainedUse("IBP"), "IBP (International Beacon Project)");
  EXPECT_EQ(explainedUse("Regional time shared IBP"),
            "Regional time shared IBP (International Beacon Project)");
  // The comma ends the word, so the first is explained; the second stays short.
  EXPECT_EQ(explainedUse("IBP, IBP"), "IBP (International Beacon Project), IBP");
  // Not inside another word, and nothing else changes.
  EXPECT_EQ(explainedUse("IBPX and XIBP"), "IBPX and XIBP");
  EXPECT_EQ(explainedUse("Digimode, CW"), "Digimode, CW");
  EXPECT_EQ(explainedUse(""), "");
}

}  // namespace
}  // namespace tavrimon
