/*
 * Checks the JSON written for frequency answers by parsing it back with nlohmann-json and, in one
 * test, by comparing its bytes with that library's own output. Answers come from answerFor, given
 * typed text, or are built by hand with pointers into a sample plan, which must then outlive them.
 * documentOf joins the opening, the parts and the close, and the first three tests go through it.
 * The last test takes another path, from plans::lookUp to frequencyLineJson, which gives one line
 * with no list around it.
 */
#include "app/answers/plan_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/answers/answer_for.h"
#include "tests/app/answers/sample_plan.h"

namespace tavrimon {
namespace {

using testing::answerFor;

// The document --at writes for `answers`: its parts joined.
std::string documentOf(const std::vector<FrequencyAnswer>& answers, OutputCharset charset) {
  std::string document(kFrequencyAnswersJsonOpening);
  // Each part is told whether it is the first, because JSON wants a separator between two entries
  // but none before the first.
  for (std::size_t i = 0; i < answers.size(); ++i)
    document += frequencyAnswerJsonPart(answers[i], i == 0, charset);
  // The close must know of an empty list, which ends as "[]" on the opening's own line.
  return document.append(frequencyAnswersJsonClose(answers.empty()));
}

TEST(PlanJsonTest, TheAnswersAreOneDocumentWithHertzSegmentsSinglesAndNotes) {
  // One answer of each kind: inside a segment, on a single frequency, and outside the plans as
  // typed.
  const std::vector<FrequencyAnswer> answers{answerFor("14.074"), answerFor("145.500"),
                                             answerFor("1296 kHz")};
  const std::string text = documentOf(answers, OutputCharset::Utf8);
  // The line feed is checked on the raw text, since the parser skips trailing white space and
  // would not miss it.
  ASSERT_EQ(text.back(), '\n');
  const nlohmann::json document = nlohmann::json::parse(text);
  const nlohmann::json& frequencies = document.at("frequencies");
  // Stops the test on a wrong count, because indexing a const JSON array past its end is
  // undefined.
  ASSERT_EQ(frequencies.size(), 3u);

  const nlohmann::json& hf = frequencies[0];
  EXPECT_EQ(hf.at("input"), "14.074");
  EXPECT_EQ(hf.at("hz"), 14'074'000u);
  EXPECT_EQ(hf.at("in_plan"), true);
  ASSERT_EQ(hf.at("plans").size(), 1u);
  const nlohmann::json& place = hf.at("plans")[0];
  EXPECT_EQ(place.at("plan"), "hf");
  EXPECT_NE(place.at("edition").get<std::string>().find("1996 General Conference"),
            std::string::npos);
  // A band may start on the frequency but must end above it.
  EXPECT_LE(place.at("band").at("lower_hz").get<std::uint64_t>(), 14'074'000u);
  EXPECT_GT(place.at("band").at("upper_hz").get<std::uint64_t>(), 14'074'000u);
  bool digimode = false;
  for (const nlohmann::json& segment : place.at("segments")) {
    EXPECT_LE(segment.at("lower_hz").get<std::uint64_t>(), 14'074'000u);
    EXPECT_GT(segment.at("upper_hz").get<std::uint64_t>(), 14'074'000u);
    // Segments may overlap, so the wanted one is searched for in the whole list: 14 070 000 <= 14
    // 074 000 < 14 089 000.
    digimode =
        digimode || (segment.at("lower_hz") == 14'070'000u &&
                     segment.at("upper_hz") == 14'089'000u && segment.at("use") == "Digimode, CW");
  }
  EXPECT_TRUE(digimode) << place.dump();
  for (const nlohmann::json& note : place.at("notes")) {
    EXPECT_TRUE(note.at("heading").is_string());
    EXPECT_FALSE(note.at("text").get<std::string>().empty());
  }
  // Without another unit to suggest, the key is left out and not written as null.
  EXPECT_FALSE(hf.contains("other_unit"));

  const nlohmann::json& fm = frequencies[1];
  ASSERT_EQ(fm.at("plans").size(), 1u);
  const nlohmann::json& singles = fm.at("plans")[0].at("single_frequencies");
  ASSERT_EQ(singles.size(), 1u);
  EXPECT_EQ(singles[0].at("hz"), 145'500'000u);
  EXPECT_EQ(singles[0].at("use"), "FM calling frequency");

  const nlohmann::json& none = frequencies[2];
  EXPECT_EQ(none.at("in_plan"), false);
  EXPECT_TRUE(none.at("plans").empty());
  // 1296 kHz is 1 296 000 Hz and in no plan, but the same number in MHz is 1 296 000 000 Hz,
  // within the 1240-1300 MHz plan.
  EXPECT_EQ(none.at("other_unit").at("unit"), "MHz");
  EXPECT_EQ(none.at("other_unit").at("hz"), 1'296'000'000u);
  EXPECT_EQ(none.at("other_unit").at("plan"), "1200");
}

TEST(PlanJsonTest, TextIsUtf8OrEscapedAndTheUsersBytesNeverBreakTheDocument) {
  const plans::Plan plan = testing::samplePlan();
  const plans::Band& band = plan.bands.front();
  FrequencyReading reading;
  reading.hz = 144'500'000;
  // The input holds an escape byte and 0xFF, which occurs in no valid UTF-8. The place points at
  // the second segment, whose use has the non-ASCII "±".
  const FrequencyAnswer answer{
      "144.5\x1b[31m\xff", reading, {{&plan, &band, {&band.segments[1]}, {}}}, std::nullopt};
  const std::vector<FrequencyAnswer> answers{answer};
  const std::string utf8 = documentOf(answers, OutputCharset::Utf8);
  const std::string ascii = documentOf(answers, OutputCharset::Ascii);
  EXPECT_NE(utf8.find("All modes, ±5 kHz"), std::string::npos) << utf8;
  // "±" is U+00B1. The escape takes exactly four hex digits, so the 5 after it stays a character
  // of the text.
  EXPECT_NE(ascii.find("All modes, \\u00b15 kHz"), std::string::npos) << ascii;
  for (const std::string& text : {utf8, ascii}) {
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
    // The parser throws on raw control bytes and on invalid UTF-8 in a string, so getting past
    // this line already shows that the input was made harmless to the document.
    const nlohmann::json document = nlohmann::json::parse(text);
    const nlohmann::json& place = document.at("frequencies")[0].at("plans")[0];
    // Parsing undoes the escapes, so both charsets must give the same text here.
    EXPECT_EQ(place.at("segments")[0].at("use"), "All modes, ±5 kHz");
    // The band lists notes 0 and 1 and the plan lists note 1 again; the repeated note counts once,
    // giving two.
    EXPECT_EQ(place.at("notes").size(), 2u);
    EXPECT_EQ(place.at("notes")[0].at("text"),
              "Beacons keep to their segment.\n1) One item\n2) Another");
  }
  // The cast matters where char is signed: a byte such as 0xC2 would be negative there and pass as
  // below 0x80.
  for (char c : ascii) EXPECT_LT(static_cast<unsigned char>(c), 0x80);
}

// Written part by part, the document has the very bytes nlohmann-json gives
// the whole: indented by two, its keys in order, ending in a line feed.
TEST(PlanJsonTest, ThePartsJoinedAreTheWholeDocumentByteForByte) {
  const plans::Plan plan = testing::samplePlan();
  const plans::Band& band = plan.bands.front();
  FrequencyReading reading;
  reading.hz = 144'050'000;
  // The same plan stands twice, once with a segment and a single and once with empty lists, so
  // that separators between places and empty arrays are both written.
  const FrequencyAnswer twoPlaces{
      "144.05\xff",
      reading,
      {{&plan, &band, {&band.segments[0]}, {&band.singles[0]}}, {&plan, &band, {}, {}}},
      std::nullopt};
  const std::vector<std::vector<FrequencyAnswer>> documents{
      {},
      {answerFor("14.074")},
      {answerFor("14.074"), twoPlaces, answerFor("1296 kHz"), answerFor("500")}};
  for (const std::vector<FrequencyAnswer>& answers : documents) {
    for (OutputCharset charset : {OutputCharset::Utf8, OutputCharset::Ascii}) {
      // The documents hold 0, 1 and 4 answers, so the count alone tells which one failed.
      SCOPED_TRACE(answers.size());
      const std::string text = documentOf(answers, charset);
      // ordered_json keeps the keys as read, where plain json would sort them and change the
      // bytes. dump adds no final line feed, so one is appended.
      const std::string whole =
          nlohmann::ordered_json::parse(text).dump(2, ' ', charset == OutputCharset::Ascii) + "\n";
      EXPECT_EQ(text, whole);
    }
  }
  EXPECT_EQ(documentOf({}, OutputCharset::Utf8), "{\n  \"frequencies\": []\n}\n");
}

// The follower's JSON line for a frequency in two plans: one object on one
// line, a place for each plan in their order.
TEST(PlanJsonTest, TheFollowersLineHoldsEveryPlaceOfAFrequencyInSeveralPlans) {
  // 144.05 MHz lies in 144 - 146 MHz and also in 144 - 144.5 MHz, hence two places.
  const std::vector<plans::Plan> both{testing::samplePlan(), testing::otherSamplePlan()};
  const std::vector<plans::Place> places = plans::lookUp(both, 144'050'000);
  ASSERT_EQ(places.size(), 2u);
  for (OutputCharset charset : {OutputCharset::Utf8, OutputCharset::Ascii}) {
    const std::string line = frequencyLineJson(144'050'000, places, charset);
    // The first line feed must be the last byte, which rules out a break inside the object.
    ASSERT_EQ(line.find('\n'), line.size() - 1) << line;
    const nlohmann::json json = nlohmann::json::parse(line);
    EXPECT_EQ(json.at("hz"), 144'050'000u);
    EXPECT_EQ(json.at("in_plan"), true);
    const nlohmann::json& found = json.at("plans");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].at("plan"), "144");
    // The three segments are 10 kHz, 150 kHz and 2 MHz wide, and come in that order and not in the
    // plan's.
    EXPECT_EQ(found[0].at("segments").size(), 3u);
    EXPECT_EQ(found[0].at("segments")[0].at("use"), "CW centre");  // the narrowest first
    // 144 050 000 is exactly where "CW centre" starts, but 50 kHz above the start of "CW".
    EXPECT_EQ(found[0].at("segments")[0].at("edge"), "lower");
    EXPECT_EQ(found[0].at("segments")[1].at("edge"), "inside");
    EXPECT_EQ(found[0].at("segments")[2].at("use"), "All modes, ±5 kHz");
    EXPECT_EQ(found[0].at("single_frequencies")[0].at("use"), "CW calling");
    EXPECT_EQ(found[0].at("notes").size(), 2u);
    EXPECT_EQ(found[1].at("plan"), "2m-low");
    // The second plan sets no edition, and the key is still written, with an empty string.
    EXPECT_EQ(found[1].at("edition"), "");
    // Whole objects are compared, so an extra or missing key fails too; the order of keys does not
    // count.
    EXPECT_EQ(found[1].at("band"), nlohmann::json({{"name", "2 m low"},
                                                   {"lower_hz", 144'000'000u},
                                                   {"upper_hz", 144'500'000u},
                                                   {"edge", "inside"}}));
    EXPECT_EQ(
        found[1].at("segments"),
        nlohmann::json::parse(
            R"([{"lower_hz": 144025000, "upper_hz": 144100000, "use": "Telegraphy", "edge": "inside"}])"));
    // at throws on a missing key, so the empty lists have to be present as well as empty.
    EXPECT_TRUE(found[1].at("single_frequencies").empty());
    EXPECT_TRUE(found[1].at("notes").empty());
  }
}

}  // namespace
}  // namespace tavrimon
