/*
 * Checks the plain-text forms of plans: one plan, several in turn, the answer for an amateur band
 * and the list. The sample plan is compared as one exact string, which fixes order, indent and
 * blank lines. The real plans are held to general properties instead, with the expected lines
 * rebuilt from their data through the naming helpers.
 */
#include "app/answers/plan_printout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/answers/plan_names.h"
#include "app/answers/plan_notes.h"
#include "app/answers/use_glossary.h"
#include "tests/app/answers/sample_plan.h"

namespace tavrimon {
namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(PlanPrintoutTest,
     APlanReadsTopToBottomWithSinglesUnderTheNarrowestSegmentAndNotesAsParagraphs) {
  plans::Plan plan = testing::samplePlan();
  // 146.5 MHz is above the band's upper edge of 146 MHz, so no segment holds it and it prints
  // without indent after the segments.
  plan.bands.front().singles.push_back({146'500'000, "outside every segment", {"sample", 5}});
  // 144.05 MHz is in all three segments and goes under the 10 kHz wide one, while 145.5 MHz is
  // only in the widest. The segments themselves stay in the plan's order. Note 2 is referred to
  // twice but its text is printed once.
  EXPECT_EQ(printedPlan(plan, OutputCharset::Utf8),
            "IARU Region 1 2 m plan\n"
            "as adopted at the Sample Conference\n"
            "Notes for the whole plan: note 2\n"
            "\n"
            "Band 2 m, 144 - 146 MHz\n"
            "144 - 144.15 MHz  CW\n"
            "144 - 146 MHz  All modes, ±5 kHz\n"
            "  145.5 MHz  FM calling\n"
            "144.05 - 144.06 MHz  CW centre\n"
            "  144.05 MHz  CW calling\n"
            "146.5 MHz  outside every segment\n"
            "Notes for this band: N1 Beacons; note 2\n"
            "\n"
            "Notes\n"
            "\n"
            "N1 Beacons\n"
            "Beacons keep to their segment.\n"
            "1) One item\n"
            "2) Another\n"
            "\n"
            "note 2\n"
            "An unnamed note.\n");
}

TEST(PlanPrintoutTest, EveryRealPlanPrintsItsSegmentsWithoutControlBytesAndInAsciiWhereAsked) {
  for (const plans::Plan& plan : plans::allPlans()) {
    SCOPED_TRACE(std::string(plan.id));
    const std::string utf8 = printedPlan(plan, OutputCharset::Utf8);
    const std::string ascii = printedPlan(plan, OutputCharset::Ascii);
    // rfind from position 0 can match only at the start, so this means "begins with the title".
    EXPECT_EQ(utf8.rfind(plan.title + "\n", 0), 0u);
    // Without the cast, bytes of "±" would be negative where char is signed and be taken for
    // control bytes.
    for (char c : utf8) EXPECT_FALSE(c != '\n' && static_cast<unsigned char>(c) < 0x20);
    for (char c : ascii) {
      EXPECT_FALSE(c != '\n' && static_cast<unsigned char>(c) < 0x20);
      EXPECT_LT(static_cast<unsigned char>(c), 0x80);
    }
    std::size_t segments = 0;
    for (const plans::Band& band : plan.bands) {
      for (const plans::Segment& segment : band.segments) {
        ++segments;
        // Only the upper edge carries the unit, as in "144 - 146 MHz".
        const std::string line = frequencyInUnit(segment.lowerHz, planUnit(plan)) + " - " +
                                 planFrequency(plan, segment.upperHz) + "  " +
                                 explainedUse(segment.use) + "\n";
        // The line feed in front ties the match to the start of a line; the title comes first, so
        // even the first segment has one before it.
        EXPECT_TRUE(contains(utf8, "\n" + line)) << line;
      }
      for (const plans::SingleFrequency& single : band.singles) {
        // An empty use must leave no trailing blanks, so the two separating blanks are expected
        // only with a use. No line feed is put in front, since a single may be indented.
        const std::string use = explainedUse(single.use);
        EXPECT_TRUE(
            contains(utf8, planFrequency(plan, single.hz) + (use.empty() ? "" : "  ") + use + "\n"))
            << single.use;
      }
    }
    // Without this a plan with no segments would pass with nothing checked.
    EXPECT_GT(segments, 0u);
    // Each note by its name, without the screens' footnote stars.
    for (std::size_t i = 0; i < plan.notes.size(); ++i)
      EXPECT_TRUE(contains(utf8, noteName(plan, i) + "\n")) << noteName(plan, i);
    EXPECT_FALSE(contains(utf8, "**"));
  }
}

// A band asked by its name: its edges in the plans, then each plan's band
// within it, as --print prints it, after its plan's name.
TEST(PlanPrintoutTest, ABandAskedByItsNameIsAnsweredWhole) {
  // Starts false so that true can only come from the call. The same variable serves all three
  // calls, and the last must set it back to false.
  bool found = false;
  const std::string twenty = bandAnswerText(*plans::amateurBandNamed("20m"), plans::allPlans(),
                                            OutputCharset::Utf8, found);
  EXPECT_TRUE(found);
  EXPECT_EQ(twenty.rfind("20 m: 14.000 - 14.350 MHz\n\n"
                         "plan: IARU REGION 1 HF BAND PLAN, as adopted at the 1996 General "
                         "Conference\n14 MHz Band, 14000 - 14350 kHz\n14000 - 14070 kHz  CW\n",
                         0),
            0u)
      << twenty;
  // This segment ends at the band's upper edge, so together with the start checked above both ends
  // of the band are covered.
  EXPECT_NE(twenty.find("\n14300 - 14350 kHz  Phone, CW\n"), std::string::npos) << twenty;
  // 70 cm: the plan's three bands, the plan named once.
  const std::string seventy = bandAnswerText(*plans::amateurBandNamed("70cm"), plans::allPlans(),
                                             OutputCharset::Ascii, found);
  EXPECT_EQ(seventy.rfind("70 cm: 430.000 - 440.000 MHz\n", 0), 0u) << seventy;
  // The first and the last match are the same place, so the heading is not repeated for each band.
  EXPECT_EQ(seventy.find("plan: "), seventy.rfind("plan: ")) << seventy;
  EXPECT_NE(seventy.find("Band 438 - 440 MHz"), std::string::npos) << seventy;
  // A band no plan has.
  EXPECT_EQ(bandAnswerText(*plans::amateurBandNamed("3cm"), plans::allPlans(), OutputCharset::Utf8,
                           found),
            "3 cm is in no plan\n");
  EXPECT_FALSE(found);
}

TEST(PlanPrintoutTest, PrintingAllPlansPutsEachInTurn) {
  const std::vector<const plans::Plan*> all = {&plans::allPlans().at(0), &plans::allPlans().at(1)};
  // Each printout ends in a line feed, so the one added here makes a blank line between plans.
  EXPECT_EQ(printedPlans(all, OutputCharset::Ascii),
            printedPlan(*all[0], OutputCharset::Ascii) + "\n" +
                printedPlan(*all[1], OutputCharset::Ascii));
}

TEST(PlanPrintoutTest, TheListHasAPlanALineWithItsNameRangeAndEdition) {
  const std::string list = planList(plans::allPlans(), OutputCharset::Utf8);
  std::istringstream lines(list);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 6u) << list;
  const char* ids[] = {"hf", "50", "70", "144", "432", "1200"};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const plans::Plan& plan = *plansNamed(ids[i]).front();
    // The blank after the id keeps a longer id with the same beginning from matching.
    EXPECT_EQ(rows[i].rfind(std::string(ids[i]) + " ", 0), 0u) << rows[i];
    EXPECT_TRUE(contains(rows[i], planRangeText(plan))) << rows[i];
    if (!plan.edition.empty()) {
      EXPECT_TRUE(contains(rows[i], plan.edition)) << rows[i];
    }
  }
  EXPECT_TRUE(contains(rows[0], "1810 - 29700 kHz")) << rows[0];
  EXPECT_TRUE(contains(rows[0], "as adopted at the 1996 General Conference")) << rows[0];
  EXPECT_TRUE(contains(rows[5], "1240 - 1300 MHz")) << rows[5];
  // The ranges start in one column, so that the list reads as a table.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string range = planRangeText(*plansNamed(ids[i]).front());
    // Row 0 sets the column, where its 1810 starts; ids of two to four characters must be padded
    // to reach it.
    EXPECT_EQ(rows[i].find(range), rows[0].find("1810")) << rows[i];
  }
}

}  // namespace
}  // namespace tavrimon
