/*
 * Checks the text written for a looked-up frequency, both the full answer and the follower's short
 * lines, against exact expected strings. The early tests build an answer by hand from a sample
 * plan, so every line of output is known; the later ones go from typed text through parsing and
 * lookup in the built-in plans. Answers and places point into the plans they came from, so each
 * test keeps its plans alive and unchanged while it uses them. The follower's tests also pass one
 * state object from call to call, which makes the order of those calls part of what is checked.
 */
#include "app/answers/plan_answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/answers/answer_for.h"
#include "tests/app/answers/sample_plan.h"

namespace tavrimon {
namespace {

using testing::answerFor;

// Matches the exact characters, so a part given with its leading blanks and closing newline also
// pins the indentation and the end of the line.
bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The answer the lookup would give for `hz` in the sample plan.
FrequencyAnswer sampleAnswer(const plans::Plan& plan, Hertz hz) {
  // The plan needs at least one band, since front() of an empty vector is undefined. The answer
  // keeps pointers to the plan, its band, segments and singles, so the plan must outlive it and
  // its vectors must not change afterwards.
  const plans::Band& band = plan.bands.front();
  plans::Place place{&plan, &band, {}, {}};
  // The lower edge counts as inside and the upper edge as outside: 144.05 MHz is in a segment
  // starting there, but would not be in one ending there.
  for (const plans::Segment& segment : band.segments) {
    if (hz >= segment.lowerHz && hz < segment.upperHz) place.segments.push_back(&segment);
  }
  // A single frequency has no width, so only an exact match in Hz counts.
  for (const plans::SingleFrequency& single : band.singles) {
    if (single.hz == hz) place.singles.push_back(&single);
  }
  // Only the Hz value is set; the expected first line, "144.05 MHz", shows that the heading comes
  // from it and not from the text "input".
  FrequencyReading reading;
  reading.hz = hz;
  return {"input", reading, {place}, std::nullopt};
}

TEST(PlanAnswersTest, OneAnswerIsAFewLinesNamingPlanEditionBandSegmentsSinglesAndNotes) {
  const plans::Plan plan = testing::samplePlan();
  // 144.05 MHz is chosen because it lies in three overlapping segments, at the lower edge of one
  // of them, and is a single frequency too, so one answer shows every kind of line.
  EXPECT_EQ(frequencyAnswerText(sampleAnswer(plan, 144'050'000), OutputCharset::Utf8),
            "144.05 MHz\n"
            "  plan: IARU Region 1 2 m plan, as adopted at the Sample Conference\n"
            "  band: 2 m, 144 - 146 MHz\n"
            "  144 - 144.15 MHz  CW\n"
            "  144 - 146 MHz  All modes, ±5 kHz\n"
            "  144.05 - 144.06 MHz  CW centre\n"
            "  at 144.05 MHz  CW calling\n"
            "  notes: N1 Beacons; note 2\n");
  EXPECT_TRUE(contains(frequencyAnswerText(sampleAnswer(plan, 144'050'000), OutputCharset::Ascii),
                       "All modes, +/-5 kHz\n"));
}

TEST(PlanAnswersTest, ABandWithoutASegmentThereSaysSo) {
  plans::Plan plan = testing::samplePlan();
  // The plan is altered before the answer is built, because clearing the segments later would
  // leave the answer's pointers dangling.
  plan.bands.front().segments.clear();
  plan.edition.clear();
  const std::string text =
      frequencyAnswerText(sampleAnswer(plan, 145'000'000), OutputCharset::Utf8);
  // With no edition the line ends right after the title, without a dangling comma.
  EXPECT_TRUE(contains(text, "  plan: IARU Region 1 2 m plan\n")) << text;
  EXPECT_TRUE(contains(text, "  no segment of the band holds it\n")) << text;
}

// The notes that apply, each under its heading, wrapped to the width asked;
// headings alone on one line without a width; none with --brief.
TEST(PlanAnswersTest, NotesAreShownUnderTheirHeadingsWrappedToTheWidth) {
  const FrequencyAnswer hf = answerFor("14.074");
  for (const std::size_t width : {80u, 40u}) {
    SCOPED_TRACE(width);
    const std::string text = frequencyAnswerText(hf, OutputCharset::Utf8, {true, width});
    EXPECT_TRUE(contains(text, "  notes:\n    14 MHz band\n      The segment 14.089 to")) << text;
    EXPECT_TRUE(contains(text, "\n    SSTV/FAX\n      SSTV and FAX stations")) << text;
    EXPECT_FALSE(contains(text, "**")) << text;
    // Only lines indented by six blanks, the note bodies, are held to the width. size() counts
    // bytes, so a character of several bytes makes the check stricter, never looser.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("      ")) {
        EXPECT_LE(line.size(), width) << line;
      }
    }
  }
  EXPECT_TRUE(
      contains(frequencyAnswerText(hf, OutputCharset::Utf8), "  notes: 14 MHz band; SSTV/FAX\n"));
  EXPECT_FALSE(contains(frequencyAnswerText(hf, OutputCharset::Utf8, {false, 80}), "notes"));
}

TEST(PlanAnswersTest, TheRealPlansAnswerTheIssuesFrequencies) {
  const FrequencyAnswer hf = answerFor("14.074");
  // Asserted, not expected, because front() on an empty list would be undefined; the same guard
  // precedes each lookup below.
  ASSERT_EQ(hf.places.size(), 1u);
  EXPECT_EQ(hf.places.front().plan->id, "hf");
  const std::string hfText = frequencyAnswerText(hf, OutputCharset::Utf8);
  // rfind with position 0 can match only at the very start, so this tests for a prefix.
  EXPECT_EQ(hfText.rfind("14074 kHz\n", 0), 0u) << hfText;
  EXPECT_TRUE(contains(hfText, "  14070 - 14089 kHz  Digimode, CW\n")) << hfText;
  EXPECT_TRUE(contains(hfText, "as adopted at the 1996 General Conference")) << hfText;
  EXPECT_FALSE(contains(hfText, "14000 - 14070 kHz")) << hfText;  // ends below 14074

  const FrequencyAnswer fm = answerFor("145.500");
  ASSERT_EQ(fm.places.size(), 1u);
  EXPECT_EQ(fm.places.front().plan->id, "144");
  // Typed as 145.500, the frequency is written back without its trailing zeros.
  EXPECT_TRUE(contains(frequencyAnswerText(fm, OutputCharset::Utf8),
                       "  at 145.5 MHz  FM calling frequency\n"));

  const FrequencyAnswer four = answerFor("70.2");
  ASSERT_EQ(four.places.size(), 1u);
  EXPECT_EQ(four.places.front().plan->id, "70");
  EXPECT_TRUE(contains(frequencyAnswerText(four, OutputCharset::Utf8),
                       "  at 70.2 MHz  SSB/CW calling freq.\n"));

  const FrequencyAnswer micro = answerFor("1296.2");
  ASSERT_EQ(micro.places.size(), 1u);
  EXPECT_EQ(micro.places.front().plan->id, "1200");
  const std::string microText = frequencyAnswerText(micro, OutputCharset::Utf8);
  EXPECT_TRUE(contains(microText, "  at 1296.2 MHz  Narrow-band centre of activity\n"))
      << microText;
  EXPECT_TRUE(contains(microText, "TELEGRAPHY/SSB")) << microText;
}

TEST(PlanAnswersTest, AFrequencyInNoPlanSaysSoAndNamesAnotherUnitThatHasOne) {
  const FrequencyAnswer kilo = answerFor("1296 kHz");
  EXPECT_TRUE(kilo.places.empty());
  // Stops the test here if there is no hint, since the next lines dereference it.
  ASSERT_TRUE(kilo.otherUnit.has_value());
  EXPECT_EQ(kilo.otherUnit->unit, FrequencyUnit::MHz);
  EXPECT_EQ(kilo.otherUnit->hz, 1'296'000'000u);
  EXPECT_EQ(frequencyAnswerText(kilo, OutputCharset::Utf8),
            "1296 kHz is in no plan; 1296 MHz is in the 1240-1300 MHz plan\n");
  // A bare 1296 is kHz by the rule; the same hint.
  EXPECT_EQ(frequencyAnswerText(answerFor("1296"), OutputCharset::Utf8),
            "1296 kHz is in no plan; 1296 MHz is in the 1240-1300 MHz plan\n");
  // The hint works in the other direction too, from MHz down to kHz.
  EXPECT_EQ(frequencyAnswerText(answerFor("14074 MHz"), OutputCharset::Utf8),
            "14074 MHz is in no plan; 14074 kHz is in the HF plan\n");

  const FrequencyAnswer nowhere = answerFor("500 MHz");
  EXPECT_TRUE(nowhere.places.empty());
  EXPECT_FALSE(nowhere.otherUnit.has_value());
  EXPECT_EQ(frequencyAnswerText(nowhere, OutputCharset::Utf8), "500 MHz is in no plan\n");
}

TEST(PlanAnswersTest, SeveralAnswersStandApartByABlankLine) {
  // The flag is true for the first answer alone; joined, the two parts have exactly one blank line
  // between them and none at either end.
  EXPECT_EQ(frequencyAnswerPart(answerFor("500"), true, OutputCharset::Utf8) +
                frequencyAnswerPart(answerFor("600"), false, OutputCharset::Utf8),
            "500 MHz is in no plan\n\n600 MHz is in no plan\n");
}

// The follower's lines for a frequency in two plans at once: each plan named
// on a line of its own only when it is not the one named last.
TEST(PlanAnswersTest, TheFollowersLinesNameAPlanOnlyWhenItIsNotTheOneNamedLast) {
  const std::vector<plans::Plan> both{testing::samplePlan(), testing::otherSamplePlan()};
  const std::vector<plans::Place> atCwCalling = plans::lookUp(both, 144'050'000);
  ASSERT_EQ(atCwCalling.size(), 2u);
  // Carries what was said last through all the calls below, so moving or removing one changes what
  // the next must print.
  FollowLinesSaid said;
  EXPECT_EQ(followLinesText(144'050'000, atCwCalling, OutputCharset::Utf8, said),
            "IARU Region 1 2 m plan, as adopted at the Sample Conference\n"
            "144.05 MHz; 2 m; CW calling\n"
            "Sample society's 2 m plan\n"
            "144.05 MHz; 2 m low; Telegraphy\n");
  // The second plan was named last, so going back to the first names it again.
  const std::vector<plans::Place> inTheFirst = plans::lookUp(both, 145'000'000);
  ASSERT_EQ(inTheFirst.size(), 1u);
  EXPECT_EQ(followLinesText(145'000'000, inTheFirst, OutputCharset::Ascii, said),
            "IARU Region 1 2 m plan, as adopted at the Sample Conference\n"
            "145 MHz; 2 m; All modes, +/-5 kHz\n");
  EXPECT_EQ(
      followLinesText(145'100'000, plans::lookUp(both, 145'100'000), OutputCharset::Ascii, said),
      "145.1 MHz; 2 m; All modes, +/-5 kHz\n");
  // Outside the plans: the plan named last stays named.
  EXPECT_EQ(
      followLinesText(146'000'001, plans::lookUp(both, 146'000'001), OutputCharset::Utf8, said),
      "146.000001 MHz outside every band of the plans\n");
  // The plan's name is not repeated, which shows that the line outside the plans did not clear it.
  EXPECT_EQ(followLinesText(145'000'000, inTheFirst, OutputCharset::Utf8, said),
            "145 MHz; 2 m; All modes, ±5 kHz\n");
  // The same words again say nothing.
  EXPECT_EQ(followLinesText(145'000'000, inTheFirst, OutputCharset::Utf8, said), "");
  // A plan file's plan is named with its file, even where its title is a built-in plan's.
  std::vector<plans::Plan> fromFile{testing::samplePlan()};
  fromFile.front().origin.file = "plans/2m.toml";
  EXPECT_EQ(
      followLinesText(144'050'000, plans::lookUp(fromFile, 144'050'000), OutputCharset::Utf8, said),
      "IARU Region 1 2 m plan, as adopted at the Sample Conference (file plans/2m.toml)\n"
      "144.05 MHz; 2 m; CW calling\n");
}

// For speech: at every edge of every segment and at every single frequency of
// the built-in plans, each line is under 80 characters.
TEST(PlanAnswersTest, TheFollowersLinesForTheBuiltInPlansAreUnderEightyCharacters) {
  // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "±" is two
  // bytes but counts once.
  const auto characters = [](const std::string& line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) {
      return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
  };
  std::size_t longest = 0;
  for (const plans::Plan& plan : plans::allPlans()) {
    for (const plans::Band& band : plan.bands) {
      // The upper edge itself is outside the band, so its last point is 1 Hz below.
      std::vector<Hertz> points{band.lowerHz, band.upperHz - 1};
      for (const plans::Segment& segment : band.segments) points.push_back(segment.lowerHz);
      for (const plans::SingleFrequency& single : band.singles) points.push_back(single.hz);
      for (const Hertz hz : points) {
        for (const OutputCharset charset : {OutputCharset::Utf8, OutputCharset::Ascii}) {
          // Fresh for each point, so nothing counts as already said and the plan's own line is
          // measured as well.
          FollowLinesSaid said;
          std::istringstream lines(
              followLinesText(hz, plans::lookUp(plans::allPlans(), hz), charset, said));
          for (std::string line; std::getline(lines, line);) {
            EXPECT_LT(characters(line), 80u) << line;
            longest = std::max(longest, characters(line));
          }
        }
      }
    }
  }
  EXPECT_GT(longest, 40u);  // the plans' lines were looked at
}

}  // namespace
}  // namespace tavrimon
