#include "bands/files/tavrimon_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/answers/plan_answers.h"
#include "app/answers/plan_json.h"
#include "bands/files/plan_bytes.h"
#include "bands/files/plan_formats.h"
#include "bands/files/plan_loader.h"
#include "bands/files/tomlpp_blind_spots.h"
#include "bands/frequency_text.h"
#include "bands/plan_data.h"

namespace tavrimon::plans {
namespace {

constexpr std::string_view kSmallPlan = R"(# a comment
title = "Test plan"
edition = "2024"
region = "IARU Region 1"
country = "Nowhere"
author = "me"

[source]
document = "A plan"
address = "https://example.org/plan"
date = 2024-06-01

[[band]]
name = "40 m"
lower = 7000000
upper = "7.2 MHz"

[[band.segment]]
lower = "7000 kHz"
upper = "7.04 MHz"
use = "CW"
modes = ["CW"]
max_bandwidth = "200 Hz"
licence_classes = ["A", "B"]
step = 100
colour = "#FF00FF00"

[[band.segment]]
lower = "7.04 MHz"
upper = "7.04 MHz"
use = "QRP centre"

[[band.segment]]
lower = "7.04 MHz"
upper = "7.2 MHz"
use = "Phone – µW"

[[band.frequency]]
at = "7.074 MHz"
use = "FT8"
mode = "USB"

[[note]]
heading = "Contests"
text = """
Line one
Line two"""
bands = ["40 m"]
plan = true

[[note]]
text = ["only line"]
)";

TEST(TavrimonPlanTest, ReadsEveryFieldWithItsLine) {
  const PlanFileReading reading = readTavrimonPlan(kSmallPlan);
  ASSERT_TRUE(reading.plan) << ::testing::PrintToString(reading.messages);
  EXPECT_TRUE(reading.messages.empty());
  const Plan& plan = *reading.plan;
  EXPECT_EQ(plan.title, "Test plan");
  EXPECT_EQ(plan.edition, "2024");
  EXPECT_EQ(plan.region, "IARU Region 1");
  EXPECT_EQ(plan.country, "Nowhere");
  EXPECT_EQ(plan.author, "me");
  EXPECT_EQ(plan.source.document, "A plan");
  EXPECT_EQ(plan.source.address, "https://example.org/plan");
  EXPECT_EQ(plan.source.date, "2024-06-01");
  ASSERT_EQ(plan.bands.size(), 1u);
  const Band& band = plan.bands[0];
  EXPECT_EQ(band.name, "40 m");
  EXPECT_EQ(band.lowerHz, 7'000'000u);
  EXPECT_EQ(band.upperHz, 7'200'000u);
  EXPECT_EQ(band.source.line, 13u);
  ASSERT_EQ(band.segments.size(), 2u);
  const Segment& cw = band.segments[0];
  EXPECT_EQ(cw.lowerHz, 7'000'000u);
  EXPECT_EQ(cw.upperHz, 7'040'000u);
  EXPECT_EQ(cw.modes, std::vector<std::string>{"CW"});
  EXPECT_EQ(cw.maxBandwidthHz, 200u);
  EXPECT_EQ(cw.licenceClasses, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(cw.stepHz, 100u);
  EXPECT_EQ(cw.colour, "#FF00FF00");
  EXPECT_EQ(cw.source.line, 18u);
  EXPECT_EQ(band.segments[1].use, "Phone – µW");
  // Equal edges make a single frequency, in order among the others.
  ASSERT_EQ(band.singles.size(), 2u);
  EXPECT_EQ(band.singles[0].hz, 7'040'000u);
  EXPECT_EQ(band.singles[0].use, "QRP centre");
  EXPECT_EQ(band.singles[1].hz, 7'074'000u);
  EXPECT_EQ(band.singles[1].mode, "USB");
  ASSERT_EQ(plan.notes.size(), 2u);
  EXPECT_EQ(plan.notes[0].heading, "Contests");
  EXPECT_EQ(plan.notes[0].lines, (std::vector<std::string>{"Line one", "Line two"}));
  EXPECT_EQ(plan.notes[1].lines, std::vector<std::string>{"only line"});
  EXPECT_EQ(band.notes, std::vector<std::size_t>{0});
  EXPECT_EQ(plan.planNotes, std::vector<std::size_t>{0});
}

struct BadFile {
  std::string name;
  std::string text;
  std::size_t line;
  std::size_t column;
  std::string_view says;
};

std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

std::string planWithBand(std::string_view bandLines) {
  return "title = \"t\"\n[[band]]\nname = \"b\"\n" + std::string(bandLines);
}

TEST(TavrimonPlanTest, RefusesAFileWithAnyErrorNamingItsPlace) {
  const BadFile cases[] = {
      {"a typo in a key", planWithBand("lower = 1\nuper = 2\n"), 5, 1,
       "unknown key 'uper' in [[band]] (did you mean 'upper'?)"},
      {"a key far from any", planWithBand("lower = 1\nupper = 2\nwidth_of_it = 3\n"), 6, 1,
       "unknown key 'width_of_it' in [[band]] (it takes 'name', 'lower'"},
      {"a top-level typo", "titel = \"t\"\n", 1, 1, "(did you mean 'title'?)"},
      {"a bare decimal", planWithBand("lower = 7.04\nupper = 8\n"), 4, 9, "bare decimal"},
      // The hint quotes the file's own number.
      {"a bare decimal's hint", planWithBand("lower = 3.5\nupper = 8\n"), 4, 9,
       "write \"3.5 MHz\" or 3500000 (its hertz)"},
      {"a negative frequency", planWithBand("lower = -7000000\nupper = 8\n"), 4, 9, "negative"},
      {"past 2^64", planWithBand("lower = 99999999999999999999\nupper = 8\n"), 4, 0, ""},
      {"past 3000 GHz", planWithBand("lower = 3000000000001\nupper = 4\n"), 4, 9, "above 3000 GHz"},
      {"a string without its unit", planWithBand("lower = \"7040000\"\nupper = 8\n"), 4, 9,
       "gives no unit"},
      {"a string that is no frequency", planWithBand("lower = \"7 furlongs\"\nupper = 8\n"), 4, 9,
       "is no frequency"},
      {"an edge left out", planWithBand("lower = 1\n"), 2, 1, "[[band]] has no 'upper'"},
      {"no title", "edition = \"x\"\n", 1, 1, "the plan has no 'title'"},
      {"a title of another type", "title = 5\n", 1, 9, "'title' is a string"},
      {"a bad colour",
       planWithBand("lower = 1\nupper = 9\n[[band.segment]]\nlower = 1\nupper = 2\ncolour = "
                    "\"red\"\n"),
       9, 10, "'colour' is \"#RRGGBB\""},
      {"a note of a band there is not",
       planWithBand("lower = 1\nupper = 9\n[[note]]\nbands = [\"c\"]\n"), 7, 9,
       "no band is named \"c\""},
      {"a band that is no table", "title = \"t\"\nband = 5\n", 2, 8, "array of tables"},
      {"truncated", "title = \"t\"\n[[band]\nname = \"b", 2, 0, ""},
      {"a string cut short", "title = \"t", 1, 0, ""},
      {"random bytes", "\x01\x7f}{][=\"\n", 1, 0, ""},
      {"nested 100,000 deep", "title = \"t\"\nx = " + repeated("[\n", 100'000), 0, 0, "nested"},
      // Characters toml++'s whitespace test has no answer for, where it asks it.
      {"U+FEEF first", "\xEF\xBB\xAFtitle = \"t\"\n", 1, 1,
       "'\uFEEF' (U+FEEF) stands outside a string"},
      {"U+00E9 after a value", "title = \"t\" \u00E9\n", 1, 13, "(U+00E9) stands outside"},
      {"U+3001 in a key", "title = \"t\"\na\u3001 = 1\n", 2, 2, "(U+3001)"},
      {"U+00E9 after a byte order mark", "\xEF\xBB\xBF\u00E9", 1, 1, "(U+00E9)"},
      {"U+0430 escaped", "title = \"\"\"\\\u0430\"\"\"\n", 1, 13,
       "unknown escape sequence '\\\u0430'"},
      {"U+FEFE after a string's end", "title = '''a''''' \uFEFE\n", 1, 19, "(U+FEFE)"},
      // toml++ scans a number up to what may end a value, quotes and all.
      {"U+00E9 in a number's scan", "x = 88888'''\u00E9'''\n", 1, 13, "(U+00E9) stands outside"},
      // A character of four bytes is one column, as every other.
      {"U+00E9 after an emoji", "title = \"\U0001F600\" \u00E9\n", 1, 13, "(U+00E9)"},
  };
  for (const BadFile& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanFileReading reading = readTavrimonPlan(c.text);
    EXPECT_FALSE(reading.plan);
    ASSERT_TRUE(reading.hasErrors());
    // The message that says it, at its place.
    const auto said = std::find_if(
        reading.messages.begin(), reading.messages.end(),
        [&](const PlanMessage& m) { return m.text.find(c.says) != std::string::npos; });
    ASSERT_NE(said, reading.messages.end()) << ::testing::PrintToString(reading.messages);
    if (c.line != 0) {
      EXPECT_EQ(said->line, c.line) << said->text;
    }
    if (c.column != 0) {
      EXPECT_EQ(said->column, c.column) << said->text;
    }
  }
}

// The same characters are read as themselves in strings and comments, and
// after a line-ending backslash, where toml++ is handed their escape.
TEST(TavrimonPlanTest, ReadsAnyCharacterInStringsAndComments) {
  const struct {
    std::string text;
    std::string title;
  } cases[] = {
      {"title = \"R\u00E9gion \uFB50\" # \u00E9\u3001\n", "R\u00E9gion \uFB50"},
      {"title = 'l\u00E9' # 'x\n", "l\u00E9"},
      {"title = \"\"\"a\"\"\u00E9\"\"\"\"\n", "a\"\"\u00E9\""},
      {"title = '''\n\u2C5E'''\n", "\u2C5E"},
      {"title = \"\\\"\u00E9\"\n", "\"\u00E9"},
      // Spaces, line ends and U+00A0, which toml++ skips there too.
      {"title = \"\"\"a \\\n   \u00E9b\\\r\n\t\u00A0\n\uFEFE\"\"\" # \u00E9\n", "a \u00E9b\uFEFE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const PlanFileReading reading = readTavrimonPlanThroughToml(c.text);
    ASSERT_TRUE(reading.plan) << ::testing::PrintToString(reading.messages);
    EXPECT_EQ(reading.plan->title, c.title);
  }
  // Strings among values that are none, in TOML the own format does not
  // take: in arrays, inline tables, a quoted part of a dotted key, after a
  // date with its time. None is refused before toml++ reads it.
  const std::string valid =
      "a = [1, \"\u00E9\", [2, '\u00E9']]\nb = {c = 1, d = \"\u00E9\"}\nsite.\"\u00E9\" = 1\n"
      "e = 1979-05-27 07:32:00 # \u00E9\n";
  EXPECT_FALSE(makeSafeForTomlpp(valid).refusal);
}

TEST(TavrimonPlanTest, TellsItsFilesByNameOrByContent) {
  EXPECT_TRUE(fitsTavrimonPlan("", "mine.toml"));
  EXPECT_TRUE(fitsTavrimonPlan("# x\ntitle = \"a\"\n[[band]]\n", "plan"));
  EXPECT_FALSE(fitsTavrimonPlan("{\"title\": \"a\", \"[[band]]\": 1}", "plan.json"));
  EXPECT_FALSE(fitsTavrimonPlan("7000000, 7200000, CW, 100, #FF00FF00, 40 m\n", "bandplan.csv"));
}

// The answers a plan gives at `hz` in every form: text and JSON, UTF-8 and
// ASCII; as from no file, since an answer from a file names its file.
std::vector<std::string> answersAt(Plan plan, Hertz hz) {
  plan.origin.file.clear();
  const FrequencyReading reading{{hz, 0}, FrequencyUnit::Hz, true, hz};
  const std::vector<FrequencyAnswer> answers = {
      answerFrequency(std::to_string(hz), reading, std::span<const Plan>(&plan, 1))};
  std::vector<std::string> forms;
  for (const OutputCharset charset : {OutputCharset::Utf8, OutputCharset::Ascii}) {
    forms.push_back(frequencyAnswerText(answers[0], charset));
    forms.push_back(frequencyAnswerJsonPart(answers[0], true, charset));
  }
  return forms;
}

// Every edge of the plan, a hertz either side, and a point inside each entry.
std::vector<Hertz> pointsOf(const Plan& plan) {
  std::vector<Hertz> points;
  const auto around = [&](Hertz hz) { points.insert(points.end(), {hz - 1, hz, hz + 1}); };
  for (const Band& band : plan.bands) {
    around(band.lowerHz), around(band.upperHz);
    for (const Segment& segment : band.segments) {
      around(segment.lowerHz), around(segment.upperHz);
      points.push_back(segment.lowerHz + (segment.upperHz - segment.lowerHz) / 2);
    }
    for (const SingleFrequency& single : band.singles) around(single.hz);
  }
  return points;
}

TEST(TavrimonPlanTest, TheBuiltInPlansWrittenAndReadBackAnswerAsTheyDo) {
  for (const Plan& builtIn : allPlans()) {
    SCOPED_TRACE(builtIn.id);
    std::vector<std::string> lost;
    const std::string file = findPlanFormat("tavrimon")->write(builtIn, lost);
    EXPECT_TRUE(lost.empty());
    const PlanLoad load = loadPlanFile("plans/" + builtIn.id + ".toml", file);
    ASSERT_TRUE(load.reading.plan) << ::testing::PrintToString(load.reading.messages);
    const Plan& read = *load.reading.plan;
    EXPECT_EQ(read.id, builtIn.id);
    EXPECT_EQ(read.notes.size(), builtIn.notes.size());
    for (const Hertz hz : pointsOf(builtIn)) {
      ASSERT_EQ(answersAt(read, hz), answersAt(builtIn, hz)) << hz;
    }
    // And once more: a file plan written again is the same file.
    EXPECT_EQ(writeTavrimonPlan(read, lost), file);
  }
}

// A plan as any format's reader gives it, written in the own format and
// loaded back: it answers as it did at every edge, a hertz either side (where
// there is a hertz below) and inside each entry, `every`th entry at a time.
void expectWrittenPlanAnswersAsItDid(const Plan& plan, std::size_t every) {
  std::vector<std::string> lost;
  const std::string file = writeTavrimonPlan(plan, lost);
  EXPECT_LE(file.size(), kPlanFileByteLimit);
  const PlanLoad load = loadPlanFile(plan.id + ".toml", file);
  ASSERT_TRUE(load.reading.plan) << ::testing::PrintToString(load.reading.messages);
  std::vector<Hertz> points = pointsOf(plan);
  for (std::size_t i = 0; i < points.size(); i += every) {
    const Hertz hz = points[i];
    if (hz > kHighestFrequencyHz) continue;  // a hertz below 0 Hz
    ASSERT_EQ(answersAt(*load.reading.plan, hz), answersAt(plan, hz)) << hz;
  }
}

TEST(TavrimonPlanTest, KeepsWhatOtherFormatsFilesHoldSoThatItAnswersTheSame) {
  // A gqrx file's: a tab and an escape in names, two bands of one name, an
  // entry from 0 Hz.
  const PlanLoad gqrx = loadPlanFile("bandplan.csv",
                                     "0, 100, AM, 10, #ff0000ff, From nothing\n"
                                     "7000000, 7100000, CW, 10, #ff0000ff, A\tB\n"
                                     "7150000, 7200000, LSB, 10, #ff00ff00, \x1b[31mred\n");
  ASSERT_TRUE(gqrx.reading.plan) << ::testing::PrintToString(gqrx.reading.messages);
  expectWrittenPlanAnswersAsItDid(*gqrx.reading.plan, 1);
  // A plan of 30,000 entries, each with what gqrx says of it.
  Plan large;
  large.id = "large";
  large.title = "Large";
  large.edition = "1";
  Band band{"Many", 1'000'000, 31'000'000, {}, {}, {}};
  for (Hertz i = 0; i < 30'000; ++i) {
    band.segments.push_back(Segment{1'000'000 + i * 1'000,
                                    1'001'000 + i * 1'000,
                                    "Entry " + std::to_string(i),
                                    {},
                                    {"USB"},
                                    0,
                                    {},
                                    10,
                                    "#FF00FF00"});
  }
  large.bands.push_back(std::move(band));
  expectWrittenPlanAnswersAsItDid(large, 997);
  // A gqrx file of 25,000 entries, out of order, single frequencies among
  // them: its entries are written outside any band and grouped again.
  std::string csv;
  for (Hertz i = 25'000; i-- > 0;) {
    const std::string lower = std::to_string(1'000'000 + i * 2'000);
    const std::string upper = i % 7 == 0 ? lower : std::to_string(1'001'000 + i * 2'000);
    csv += lower + ", " + upper + ", " + (i % 2 ? "USB" : "") + ", 10, , Entry " +
           std::to_string(i) + "\n";
  }
  const PlanLoad many = loadPlanFile("many.csv", csv);
  ASSERT_TRUE(many.reading.plan) << ::testing::PrintToString(many.reading.messages);
  expectWrittenPlanAnswersAsItDid(*many.reading.plan, 499);
}

// A note names its bands by name; where two bands share a name and only one
// carries the note, it comes back on both, and the export says so.
TEST(TavrimonPlanTest, ANoteOnOneOfTwoBandsOfANameIsSaidToWiden) {
  struct Case {
    std::vector<std::size_t> firstNotes, secondNotes, thirdNotes;
    std::string bandsLine;  // the second note's
    std::string widened;    // what the export says of it, if anything
  };
  const Case cases[] = {
      {{0}, {1}, {}, "bands = [\"Twin\"]", "2 notes are read back"},
      {{0, 1}, {1, 1}, {}, "bands = [\"Twin\", \"Twin\"]", "1 note is read back"},
      {{0}, {0}, {1}, "bands = [\"Other\"]", ""},
  };
  for (const Case& c : cases) {
    Plan plan;
    plan.id = "twins";
    plan.title = "Twins";
    plan.edition = "1";
    plan.bands = {Band{"Twin", 1'000'000, 2'000'000, {}, {}, c.firstNotes},
                  Band{"Twin", 3'000'000, 4'000'000, {}, {}, c.secondNotes},
                  Band{"Other", 5'000'000, 6'000'000, {}, {}, c.thirdNotes}};
    plan.notes = {Note{"First", {"on the first twin"}}, Note{"Second", {"the other"}}};
    plan.planNotes = {1};
    std::vector<std::string> lost;
    const std::string file = writeTavrimonPlan(plan, lost);
    const std::size_t second = file.find("heading = \"Second\"");
    ASSERT_NE(second, std::string::npos) << file;
    EXPECT_NE(file.find(c.bandsLine + "\nplan = true\n", second), std::string::npos) << file;
    const auto widening = std::find_if(lost.begin(), lost.end(), [](const std::string& text) {
      return text.find("read back on each band of a name two bands share") != std::string::npos;
    });
    if (c.widened.empty()) {
      EXPECT_EQ(widening, lost.end()) << *widening;
    } else {
      ASSERT_NE(widening, lost.end()) << file;
      EXPECT_NE(widening->find(c.widened), std::string::npos) << *widening;
    }
  }
}

}  // namespace
}  // namespace tavrimon::plans
