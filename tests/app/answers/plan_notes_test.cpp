/*
 * Checks how a note's screen lines become paragraphs and how notes are named in a reference.
 */
#include "app/answers/plan_notes.h"

#include <gtest/gtest.h>

#include "tests/app/answers/sample_plan.h"

namespace tavrimon {
namespace {

TEST(PlanNotesTest, JoinsAScreensLinesIntoParagraphsAndStartsOneAtEachItem) {
  // "1296.000 is" also begins with digits and a dot, yet it runs on from "10) tenth" and starts no
  // item.
  const plans::Note note{
      "N1",
      {"The first line", "runs on.", "", "A new paragraph", "1) an item", "that runs on",
       "2. another", "- a dash item", "10) tenth", "1296.000 is", "a frequency, no item"}};
  EXPECT_EQ(noteParagraphs(note),
            (std::vector<std::string>{"The first line runs on.", "A new paragraph",
                                      "1) an item that runs on", "2. another", "- a dash item",
                                      "10) tenth 1296.000 is a frequency, no item"}));
  // Two blank lines in a row make one break and no empty paragraph.
  EXPECT_EQ(noteParagraphs(plans::Note{"", {"a", "b", "", "", "c"}}),
            (std::vector<std::string>{"a b", "c"}));
  EXPECT_TRUE(noteParagraphs(plans::Note{"", {}}).empty());
}

TEST(PlanNotesTest, ANoteIsNamedByItsHeadingOrItsNumber) {
  const plans::Plan plan = testing::samplePlan();
  EXPECT_EQ(noteName(plan, 0), "N1 Beacons");
  EXPECT_EQ(noteName(plan, 1), "note 2");
  // Names follow the order of the indexes given; index 1 without a heading counts from one, as
  // "note 2".
  EXPECT_EQ(noteNames(plan, {1, 0}), "note 2; N1 Beacons");
  EXPECT_EQ(noteNames(plan, {}), "");
}

}  // namespace
}  // namespace tavrimon
