// SDR#'s BandPlan.xml: a file of our own in SDR#'s layout, with comments and
// entities, answered at its edges; the bad inputs, the entity bomb among
// them; the round trip through the writer.
#include "bands/files/sdrsharp_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "bands/files/text_lines.h"
#include "tests/bands/files/format_cases.h"

namespace tavrimon::plans {
namespace {

constexpr std::string_view kFixture = R"(<?xml version="1.0" encoding="utf-8"?>
<ArrayOfRangeEntry xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <!-- 160 m -->
  <RangeEntry minFrequency="1810000" maxFrequency="1838000" mode="CW" step="100" color="FF3060FF">CW</RangeEntry>
  <RangeEntry minFrequency="1838000" maxFrequency="2000000" mode="LSB" step="500" color="#90FF8000">
      SSB &amp; digital &lt;all&gt; &#x263A;
  </RangeEntry>
  <!-- <RangeEntry minFrequency="1" maxFrequency="2">commented out</RangeEntry> -->
  <RangeEntry minFrequency="7000000" maxFrequency="7200000" mode="CW">40m</RangeEntry>
  <RangeEntry minFrequency="7074000" maxFrequency="7074000" mode="USB">FT8</RangeEntry>
  <RangeEntry minFrequency="7300000" maxFrequency="7200000" mode="AM">Backwards</RangeEntry>
  <RangeEntry minFrequency="5900000" maxFrequency="7300000" mode="AM">Wide</RangeEntry>
</ArrayOfRangeEntry>
)";

// Both edges of an entry belong to it, so the points stand on an edge and one hertz outside it.
// The reversed entry costs one message, while the entries round it are still read.
TEST(SdrsharpPlan, AnswersAtTheEdgesInsideAndJustOutside) {
  const PlanFileReading reading = readSdrsharpPlan(kFixture);
  const Plan plan = planOf(reading);
  ASSERT_EQ(reading.messages.size(), 1U) << messagesOf(reading);
  EXPECT_EQ(reading.messages[0].line, 11U);
  EXPECT_EQ(reading.messages[0].text,
            "left out: its maxFrequency is below its minFrequency, so it holds no frequency");
  // At 1 Hz nothing answers, although the commented-out entry would cover it. At 1,838,000 Hz the
  // CW and SSB entries meet and both answer. At 7,074,000 Hz the FT8 entry, whose edges are equal,
  // answers as a single frequency, marked with '@'. Wide reaches past 40 m on both sides, so it
  // stands under its own name.
  expectUses(plan, {{1, {}},
                    {1'809'999, {}},
                    {1'810'000, {"160 m: CW"}},
                    {1'837'999, {"160 m: CW"}},
                    {1'838'000, {"160 m: SSB & digital <all> \u263A", "160 m: CW"}},
                    {2'000'000, {"160 m: SSB & digital <all> \u263A"}},
                    {2'000'001, {}},
                    {7'074'000, {"40 m: 40m", "40 m: FT8 @", "Wide: Wide"}},
                    {7'200'000, {"40 m: 40m", "Wide: Wide"}},
                    {7'250'000, {"Wide: Wide"}},
                    {7'300'001, {}}});
  // The file gives one colour without '#' and the other with it. Both come out with exactly one.
  const Segment& cw = plan.bands[0].segments[0];
  EXPECT_EQ(cw.colour, "#FF3060FF");
  EXPECT_EQ(cw.stepHz, 100U);
  EXPECT_EQ(cw.source.line, 4U);
  EXPECT_EQ(cw.source.column, 3U);
  EXPECT_EQ(plan.bands[0].segments[1].colour, "#90FF8000");
}

// The places the reader counts for itself come out as expat's own, which it
// asks where lines end in CR: a column counts characters, not bytes.
TEST(SdrsharpPlan, NamesLinesAndColumnsAsExpatCountsThem) {
  for (const std::string_view lineEnd : {"\n", "\r\n", "\r"}) {
    const std::string file =
        "<ArrayOfRangeEntry>" + std::string(lineEnd) +
        "  <RangeEntry minFrequency=\"1\" maxFrequency=\"2\">\xC2\xB5\xE2\x98\xBA"
        "</RangeEntry><Foo/>" +
        std::string(lineEnd) + std::string(lineEnd) + "\t<Bar/></ArrayOfRangeEntry>";
    const PlanFileReading reading = readSdrsharpPlan(file);
    ASSERT_EQ(reading.messages.size(), 2U) << messagesOf(reading);
    EXPECT_EQ(reading.messages[0].line, 2U);
    // The start tag with its indent takes 48 columns, the two characters of text 2 and the end tag
    // 13, so Foo begins at 64. The text is five bytes long, so a count of bytes would give 67.
    EXPECT_EQ(reading.messages[0].column, 64U);
    EXPECT_EQ(reading.messages[1].line, 4U);
    // The tab before Bar counts as one column, not as a jump to a tab stop.
    EXPECT_EQ(reading.messages[1].column, 2U);
  }
}

TEST(SdrsharpPlan, SaysWhatIsWrongAndReadsNoEntity) {
  const auto entry = [](std::string_view attributes) {
    return "<ArrayOfRangeEntry>\n<RangeEntry " + std::string(attributes) +
           ">x</RangeEntry></ArrayOfRangeEntry>";
  };
  const std::string bomb =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n"
      " <!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">\n]>\n"
      "<ArrayOfRangeEntry><RangeEntry minFrequency=\"1\" maxFrequency=\"2\">&lol3;</RangeEntry>"
      "</ArrayOfRangeEntry>";
  std::string deep = "<ArrayOfRangeEntry>";
  for (int i = 0; i < 100'000; ++i) deep += "<a>";
  // Each case gives its name, the file, the severity, the line and words of the message. An Error
  // is a value or structure that cannot be used, a Note something passed over, such as 'colour'
  // where the format spells it 'color'. The upper edge of twenty nines does not fit in 64 bits,
  // and must be reported as too high rather than wrap round to a frequency that looks possible.
  expectEachFound(
      {
          {"an entity bomb", bomb, PlanSeverity::Error, 2, "a DOCTYPE is refused"},
          {"an external entity",
           "<!DOCTYPE a [<!ENTITY x SYSTEM "
           "\"file:///etc/passwd\">]><ArrayOfRangeEntry>&x;</ArrayOfRangeEntry>",
           PlanSeverity::Error, 1, "a DOCTYPE is refused"},
          {"an undefined entity", entry("minFrequency=\"1\" maxFrequency=\"&x;\""),
           PlanSeverity::Error, 2, "not valid XML: undefined entity"},
          {"truncated", "<ArrayOfRangeEntry>\n<RangeEntry minFrequency=\"1\"", PlanSeverity::Error,
           2, "the XML ends before it is complete"},
          {"an unclosed root", "<ArrayOfRangeEntry>\n", PlanSeverity::Error, 2,
           "the XML ends before it is complete"},
          {"random bytes", "\x01\x8f<<>", PlanSeverity::Error, 1, "not valid XML"},
          {"nested 100,000 deep", deep, PlanSeverity::Error, 1,
           "XML nested deeper than 32 elements"},
          {"another root", "<BandPlan/>", PlanSeverity::Error, 1,
           "the root element must be ArrayOfRangeEntry, not 'BandPlan'"},
          {"not a number", entry("minFrequency=\"abc\" maxFrequency=\"2\""), PlanSeverity::Error, 2,
           "minFrequency 'abc' is not a number"},
          {"a decimal", entry("minFrequency=\"1.5\" maxFrequency=\"2\""), PlanSeverity::Error, 2,
           "minFrequency '1.5' is not a whole number of hertz"},
          {"negative", entry("minFrequency=\"1\" maxFrequency=\"-2\""), PlanSeverity::Error, 2,
           "maxFrequency '-2' is negative"},
          {"past 2^64", entry("minFrequency=\"1\" maxFrequency=\"99999999999999999999\""),
           PlanSeverity::Error, 2, "is above 3000 GHz"},
          {"no upper edge", entry("minFrequency=\"1\""), PlanSeverity::Error, 2,
           "maxFrequency is missing"},
          {"an unknown attribute", entry("minFrequency=\"1\" maxFrequency=\"2\" colour=\"red\""),
           PlanSeverity::Note, 2, "unknown attribute 'colour' in a RangeEntry, passed over"},
          {"a bad colour", entry("minFrequency=\"1\" maxFrequency=\"2\" color=\"red\""),
           PlanSeverity::Note, 2, "color 'red' is not AARRGGBB"},
          {"another element", "<ArrayOfRangeEntry>\n<Other/></ArrayOfRangeEntry>",
           PlanSeverity::Note, 2, "unknown element 'Other' in the plan, passed over"},
      },
      readSdrsharpPlan);
}

// The plan is written with and without notes, since the list of losses has to follow what the plan
// holds.
TEST(SdrsharpPlan, WritesWhatReadsBackAndSaysWhatItCannotHold) {
  for (const bool notes : {false, true}) {
    Plan plan = roundTripPlan(notes);
    // XML forbids "--" inside a comment, and a bare '&' or '<' in text. A title holding all three
    // would break the file if it were copied in as it stands, and reading the file back would then
    // fail.
    plan.title = notes ? "A -- title & <more>" : "";
    std::vector<std::string> lost;
    const std::string written = writeSdrsharpPlan(plan, lost);
    const Plan read = planOf(readSdrsharpPlan(written));
    EXPECT_EQ(segmentsOf(read), segmentsOf(plan)) << written;
    EXPECT_EQ(singlesOf(read), singlesOf(plan)) << written;
    EXPECT_EQ(read.bands[0].segments[0].colour, "#FF3060FF");
    EXPECT_EQ(read.bands[0].segments[1].colour, "#FFC03030");
    EXPECT_EQ(read.bands[0].segments[0].modes, std::vector<std::string>{"CW"});
    // "DIGI", "FT8" and "FM" are no detectors: USB and NFM in their place, said.
    EXPECT_EQ(read.bands[0].segments[1].modes, std::vector<std::string>{"USB"});
    EXPECT_EQ(read.bands[0].segments[2].modes, std::vector<std::string>{"LSB"});
    EXPECT_EQ(read.bands[0].segments[2].stepHz, 100U);
    // A loss is counted over the whole plan and said once, so three entries with replaced modes
    // give one line.
    EXPECT_TRUE(says(lost,
                     "SDR# XML names a mode by its detector (AM, CW, LSB, NFM, RAW, USB, "
                     "WFM, DSB): 3 entries' modes left out"));
    EXPECT_TRUE(fitsSdrsharpPlan(written, "BandPlan.xml"));
    EXPECT_TRUE(says(lost, "SDR# XML keeps no licence classes: 2 segments' classes left out"));
    // The message must be there exactly when the plan has notes. Comparing with the flag checks
    // both directions, so a plan without notes must not be told that it lost some.
    EXPECT_EQ(says(lost, "SDR# XML keeps no notes: 2 notes left out"), notes);
  }
}

// The content decides and the file name does not: the right root fits under the name "x", while
// another root is refused even as BandPlan.xml. A comment or a declaration may come before the
// root.
TEST(SdrsharpPlan, FitsByItsRootElement) {
  EXPECT_TRUE(fitsSdrsharpPlan(kFixture, "x"));
  EXPECT_TRUE(fitsSdrsharpPlan("<!-- c --><ArrayOfRangeEntry/>", "x"));
  EXPECT_FALSE(fitsSdrsharpPlan("<?xml version=\"1.0\"?><BandPlan/>", "BandPlan.xml"));
  EXPECT_FALSE(fitsSdrsharpPlan("7000000, 7100000, CW, 100, #ff0000ff, CW", "x"));
}

TEST(SdrsharpPlan, WritesTheBuiltInPlansSoThatTheyReadBack) {
  // Edges alone are compared here, because modes are replaced by detectors and classes and notes
  // are dropped on writing, so whole plans need not be equal.
  expectBuiltInPlansReadBack(writeSdrsharpPlan, readSdrsharpPlan,
                             [](const Plan& plan, const Plan& read) {
                               EXPECT_EQ(edgesOf(read), edgesOf(plan)) << plan.id;
                             });
}

// SDR# reads the file with .NET's XmlSerializer into RangeEntry objects
// whose mode is its DetectorType enumeration: a name outside it fails the
// whole file. Every entry of the built-in plans is written with one of
// them, a step and an AARRGGBB colour.
TEST(SdrsharpPlan, WritesEveryEntryOfTheBuiltInPlansWithADetectorStepAndColour) {
  // The step may not be 0 or begin with a zero, and the colour is eight upper-case hex digits
  // without '#'. The attributes must come in this order, so a writer that reorders them fails here
  // even if its XML means the same.
  const std::regex entry(
      R"re(<RangeEntry minFrequency="\d+" maxFrequency="\d+" mode="(\w+)" step="[1-9]\d*" )re"
      R"re(color="[0-9A-F]{8}">)re");
  const std::set<std::string> detectors = {"AM", "CW", "LSB", "NFM", "RAW", "USB", "WFM", "DSB"};
  for (const Plan& plan : allPlans()) {
    std::vector<std::string> lost;
    const std::string written = writeSdrsharpPlan(plan, lost);
    std::size_t entries = 0;
    for (const std::string_view line : textLines(written)) {
      // The '<' in the search keeps the line of the root element, <ArrayOfRangeEntry>, from being
      // taken for an entry.
      if (line.find("<RangeEntry") == std::string_view::npos) continue;
      std::match_results<std::string_view::const_iterator> match;
      ASSERT_TRUE(std::regex_search(line.begin(), line.end(), match, entry)) << line;
      EXPECT_TRUE(detectors.contains(match[1].str())) << line;
      ++entries;
    }
    // Single frequencies are written as entries too, so both kinds are added up. The loop counts
    // lines, so an entry left out or two put on one line would show as a wrong total.
    EXPECT_EQ(entries, edgesOf(plan).segments.size() + edgesOf(plan).singles.size()) << plan.id;
  }
}

// The quick reader reads a file in plain XML as expat does, plan and
// messages alike, and leaves anything else to expat whole.
TEST(SdrsharpPlan, TheQuickReaderReadsPlainXmlAsExpatAndLeavesTheRestToIt) {
  // The declaration is exactly 38 characters long, which the version 1.1 case below relies on when
  // it cuts it off with substr(38). The root carries an attribute the format does not know, so
  // both readers have to treat that alike as well.
  const auto entries = [](std::string_view inside) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ArrayOfRangeEntry a=\"1\">\n" +
           std::string(inside) + "\n</ArrayOfRangeEntry>\n";
  };
  const std::string fine =
      "<RangeEntry minFrequency=\"7000000\" maxFrequency=\"7100000\" mode=\"CW\">CW</RangeEntry>";
  std::vector<std::string> lost;
  // These need not be good plans, only plain XML: a frequency of "abc" and a root of another name
  // are here too. XML turns CR LF and a lone CR into LF, and then a tab or line end inside an
  // attribute value into a space, so the quick reader has to do the same to give equal values.
  const std::string taken[] = {
      writeSdrsharpPlan(allPlans().front(), lost),
      entries(fine),
      entries("<!-- a - b - comment -->" + fine + "<!---->"),
      entries("<RangeEntry maxFrequency = '7100000'\n\tminFrequency='7000000' >"
              "  SSB &amp; &lt;digital&gt; &quot;&apos; \xC2\xB5\xE2\x98\xBA\t\n</RangeEntry >"),
      entries("<RangeEntry minFrequency=\"1\" maxFrequency=\"2\" color=\"a&amp;b\tc\"/>"),
      entries("<Other><Deeper x=\"&lt;\">text</Deeper></Other><Empty/>" + fine),
      entries("<RangeEntry minFrequency=\"abc\" maxFrequency=\"2\">x</RangeEntry>"),
      "<ArrayOfRangeEntry/>",
      "<BandPlan><RangeEntry/></BandPlan>",
      "<?xml version=\"1.0\"?><ArrayOfRangeEntry>\n\n" + fine + "</ArrayOfRangeEntry> \n",
      // Line ends as Windows and old Macs write them, in text and values too.
      "<?xml version=\"1.0\"?>\r\n<ArrayOfRangeEntry>\r\n\r" + fine +
          "\r\n<Other/><RangeEntry minFrequency=\"1\" maxFrequency=\"2\" mode=\"a\r\nb\rc\">"
          "x\r\ny\rz\r</RangeEntry>\r<Other/></ArrayOfRangeEntry>\r\n",
  };
  for (const std::string& file : taken) {
    const std::optional<PlanFileReading> quick = readSdrsharpPlanQuickly(file);
    // A value here means that the quick reader took the file, not that it found a plan. An error
    // in the plan comes back inside the reading, and is compared with expat's below.
    ASSERT_TRUE(quick) << file;
    const PlanFileReading expat = readSdrsharpPlanWithExpat(file);
    EXPECT_EQ(quick->plan, expat.plan) << file;
    EXPECT_EQ(quick->messages, expat.messages) << file << messagesOf(expat);
  }
  // Some of these are valid XML, such as the byte order mark, the character reference and the
  // CDATA section; others are broken, such as the doubled attribute and the overlong bytes C0 80.
  // The quick reader has to decline both kinds. In the name with an accent the last letter is
  // written \x65, because a plain 'e' after \xA9 would be read as one more hex digit. The cut at
  // 100 characters falls inside the entry's start tag, after its minFrequency.
  const std::string leftToExpat[] = {
      "\xEF\xBB\xBF" + entries(fine),
      entries("<RangeEntry minFrequency=\"1\" maxFrequency=\"2\">&#x263A;</RangeEntry>"),
      entries("<RangeEntry minFrequency=\"1\" maxFrequency=\"2\">&x;</RangeEntry>"),
      entries("<RangeEntry minFrequency=\"1\" maxFrequency=\"2\"><![CDATA[x]]></RangeEntry>"),
      entries("<RangeEntry minFrequency=\"1\" maxFrequency=\"2\">a]]>b</RangeEntry>"),
      "<!DOCTYPE a []>" + entries(fine),
      entries("<?pi x?>" + fine),
      "<?xml version=\"1.1\"?>" + entries(fine).substr(38),
      entries("<RangeEntry minFrequency=\"1\" minFrequency=\"2\"/>"),
      entries("<RangeEntry minFrequency=\"1\"maxFrequency=\"2\"/>"),
      entries("<Entr\xC3\xA9\x65/>"),
      entries("<!-- a -- b -->"),
      entries("<!-- a --->"),
      entries("<RangeEntry minFrequency=\"1\" maxFrequency=\"2\">\xEF\xBF\xBE</RangeEntry>"),
      entries("<RangeEntry minFrequency=\"1\" maxFrequency=\"2\">\x01</RangeEntry>"),
      entries("<RangeEntry minFrequency=\"1\" maxFrequency=\"2\">\xC0\x80</RangeEntry>"),
      entries("<RangeEntry minFrequency=\"1<\" maxFrequency=\"2\"/>"),
      entries("<a></b>"),
      entries(fine) + "<Second/>",
      entries(fine) + "text",
      entries(fine).substr(0, 100),
      "",
  };
  // Having declined, the quick reader must leave no trace: readSdrsharpPlan has to give the plan
  // and messages that expat gives alone, for valid and broken files alike.
  for (const std::string& file : leftToExpat) {
    EXPECT_FALSE(readSdrsharpPlanQuickly(file)) << file;
    const PlanFileReading read = readSdrsharpPlan(file);
    const PlanFileReading expat = readSdrsharpPlanWithExpat(file);
    EXPECT_EQ(read.plan, expat.plan) << file;
    EXPECT_EQ(read.messages, expat.messages) << file;
  }
}

}  // namespace
}  // namespace tavrimon::plans
