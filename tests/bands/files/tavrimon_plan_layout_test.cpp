/*
 * Runs plan texts through the layout reader and through toml++, and demands the same plan and
 * messages from both. The texts it must take come from the writer, for built-in and large
 * generated plans, and from one text written by hand with unusual spacing. For a text outside its
 * layout it must return nothing, and readTavrimonPlan must then answer just as the toml++ path
 * does.
 */
#include "bands/files/tavrimon_plan_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bands/files/plan_loader.h"
#include "bands/files/tavrimon_plan.h"
#include "bands/plan_data.h"

namespace tavrimon::plans {
namespace {

// The layout reader's reading of `text`, which toml++'s reader must give too.
void expectReadAsTomlReadsIt(const std::string& text) {
  // An empty optional means that the text was declined, and a reading without a plan that it held
  // an error. Either fails here, since these texts should be taken and be valid.
  const std::optional<PlanFileReading> read = readTavrimonPlanLayout(text);
  ASSERT_TRUE(read && read->plan) << text.substr(0, 400);
  const PlanFileReading toml = readTavrimonPlanThroughToml(text);
  EXPECT_EQ(read->messages, toml.messages);
  ASSERT_TRUE(toml.plan);
  // Compared inside EXPECT_TRUE, so a mismatch prints the start of the text and not two plans of
  // over a thousand entries.
  EXPECT_TRUE(*read->plan == *toml.plan) << text.substr(0, 400);
}

std::string written(const Plan& plan) {
  std::vector<std::string> lost;
  return writeTavrimonPlan(plan, lost);
}

TEST(TavrimonPlanLayoutTest, ReadsEveryFileTheWriterWritesAsTomlDoes) {
  for (const Plan& builtIn : allPlans()) expectReadAsTomlReadsIt(written(builtIn));
  // Entries a line, from a gqrx file: out of order, single frequencies among
  // them, a tab, an escape and UTF-8 in names, grouped again as they were.
  std::string csv;
  // Counts down from 1,499 to 0, so the entries come highest first. For i = 1,499 the edges are
  // 3,998,000 and 3,999,000 Hz; 1,498 divides by 7, so its edges are both 3,996,000 and it becomes
  // a single frequency.
  for (int i = 1'500; i-- > 0;) {
    const std::string lower = std::to_string(1'000'000 + i * 2'000);
    const std::string upper = i % 7 == 0 ? lower : std::to_string(1'001'000 + i * 2'000);
    csv += lower + ", " + upper + ", " + (i % 2 ? "USB" : "") + ", 10, #ff00ff00, Entry\t\x1b" +
           std::to_string(i) + " \xC2\xB5\xF0\x9F\x98\x80\n";
  }
  const PlanLoad gqrx = loadPlanFile("bandplan.csv", csv);
  ASSERT_TRUE(gqrx.reading.plan);
  Plan many = *gqrx.reading.plan;
  // Gives the written file a [source] with a date. The writer cannot put it as a bare TOML date,
  // since the last test shows that the layout reader declines one.
  many.source = {"A document", "https://example.org", "2024-06-01"};
  expectReadAsTomlReadsIt(written(many));
  // A band of many entries with notes of their own, beside them.
  Plan hf = allPlans().front();
  // Fills the band up to 1,200 segments with copies of its first, so entries with identical edges
  // have to be kept apart and in number.
  hf.bands.front().segments.resize(1'200, hf.bands.front().segments.front());
  expectReadAsTomlReadsIt(written(hf));
}

// On the third line the second '{' is character 56 but byte 60, because the two characters of the
// use before it take six bytes. A trailing comma is fine in the modes array, though not in an
// inline table. Two bands are named "40 m", so the first note names both.
TEST(TavrimonPlanLayoutTest, CountsWhereEachTableBeginsAsTomlDoes) {
  // Blanks and tabs wherever TOML takes them, several tables on a line after
  // characters of two and four bytes, escapes, arrays over lines, entries of
  // equal edges among others and apart from them.
  expectReadAsTomlReadsIt(
      "title = \"T \\u00e9\\U0001F600 \\\"q\\\" \\\\ \\t\\n\"\n"
      "\t  # a comment\n"
      "segment = [ {lower=\"7 MHz\" , upper = 7100000,use=\"\xC2\xB5\xF0\x9F\x98\x80\"},"
      "{ lower = 7050000, upper = 7050000, modes = [\"CW\", \"USB\",] } ,\n"
      "  {lower=7010000,upper=7010000},\n]\n"
      "frequency = [{at=7020000,use=\"u\",mode=\"CW\"}]\n"
      "  [[band]]  \n"
      "name=\"40 m\"\nlower=7000000\nupper = 7200000\ngrouped = false\n"
      "[[band.segment]]\nlower = 7100000\nupper = 7100000\n"
      "[[band.frequency]]\nat = 7150000\n"
      "[[band.segment]]\nlower = 7000000\nupper = \"7.1 MHz\"\nmodes = []\n"
      "max_bandwidth = 2700\nlicence_classes = [\n  \"A\",\n  \"B\"\n]\nstep = 10\n"
      "colour = \"#FF00FF00\"\n"
      "[[band]]\nname = \"80 m\"\nlower = 3500000\nupper = 3800000\n"
      "frequency = [\n{at=3600000}\n]\n"
      "[[band]]\nname = \"40 m\"\nlower = 7000000\nupper = 7300000\n"
      "[[note]]\nheading = \"H\"\ntext = \"one\\ntwo\\n\"\nbands = [\"40 m\", \"80 m\"]\n"
      "plan = true\n"
      "[[note]]\ntext = [\"a\", \"b\"]\n"
      "[source]\ndocument = \"D\"\n");
}

TEST(TavrimonPlanLayoutTest, LeavesAnythingElseToToml) {
  // The title line is 12 characters long, so band.substr(12) is the band without it, and a case
  // can put its own title first or none. Text added at the end falls inside the [[band]] table.
  const std::string band = "title = \"T\"\n[[band]]\nname = \"b\"\nlower = 1\nupper = 9\n";
  // Valid TOML, such as a literal string or a signed number, stands here beside real errors, such
  // as a key given twice. The layout reader need not tell them apart, only decline.
  const struct {
    const char* why;
    std::string text;
  } cases[] = {
      {"a TOML date", "title = \"T\"\n[source]\ndate = 2024-06-01\n" + band.substr(12)},
      {"a comment after a value", "title = \"T\" # t\n" + band.substr(12)},
      {"a comment of UTF-8", "# \xC2\xB5\n" + band},
      {"a literal string", "title = 'T'\n" + band.substr(12)},
      {"a multi-line string", "title = \"\"\"T\"\"\"\n" + band.substr(12)},
      {"a raw tab in a string", "title = \"a\tb\"\n" + band.substr(12)},
      {"an escape TOML 1.0 has not", "title = \"\\e\"\n" + band.substr(12)},
      {"a surrogate escaped", "title = \"\\uD800\"\n" + band.substr(12)},
      {"a key given twice", band + "lower = 2\n"},
      {"an unknown key", band + "uper = 2\n"},
      {"a quoted key", band + "\"use\" = 2\n"},
      {"no title", band.substr(12)},
      {"a band without its upper edge", "title = \"T\"\n[[band]]\nname = \"b\"\nlower = 1\n"},
      {"a leading zero", band + "[[band.segment]]\nlower = 01\nupper = 2\n"},
      {"a sign", band + "[[band.segment]]\nlower = +1\nupper = 2\n"},
      {"a bare decimal", band + "[[band.segment]]\nlower = 1.5\nupper = 2\n"},
      {"an underscore", band + "[[band.segment]]\nlower = 1_0\nupper = 20\n"},
      {"above 3000 GHz", band + "[[band.segment]]\nlower = 1\nupper = 3000000000001\n"},
      {"a frequency without its unit", band + "[[band.segment]]\nlower = \"1\"\nupper = 2\n"},
      {"a bad colour", band + "segment = [{lower=1,upper=2,colour=\"red\"}]\n"},
      {"an empty inline table", band + "segment = [{}]\n"},
      {"a trailing comma in an inline table", band + "segment = [{lower=1,upper=2,}]\n"},
      {"an inline table over lines", band + "segment = [{lower=1,\nupper=2}]\n"},
      {"no array of tables", band + "segment = []\n"},
      {"tables added to an inline array",
       band + "segment = [{lower=1,upper=2}]\n[[band.segment]]\nlower = 3\nupper = 4\n"},
      {"an entry's table before any band", "title = \"T\"\n[[band.segment]]\nlower = 1\n"},
      {"[source] twice", "title = \"T\"\n[source]\n[source]\n" + band.substr(12)},
      {"a table of another name", band + "[band.x]\n"},
      {"a note naming no band", band + "[[note]]\nbands = [\"c\"]\n"},
      {"a note's text with a control character", band + "[[note]]\ntext = \"a\\u0001\"\n"},
      {"a CR", "title = \"T\"\r\n" + band.substr(12)},
  };
  for (const auto& outside : cases) {
    SCOPED_TRACE(outside.why);
    EXPECT_FALSE(readTavrimonPlanLayout(outside.text));
    const PlanFileReading read = readTavrimonPlan(outside.text);
    const PlanFileReading toml = readTavrimonPlanThroughToml(outside.text);
    EXPECT_EQ(read.messages, toml.messages);
    EXPECT_EQ(read.plan.has_value(), toml.plan.has_value());
    // Whether there is a plan was compared just above. The contents are compared only where both
    // have one, since many of these texts give none.
    if (read.plan && toml.plan) {
      EXPECT_TRUE(*read.plan == *toml.plan);
    }
  }
}

}  // namespace
}  // namespace tavrimon::plans
