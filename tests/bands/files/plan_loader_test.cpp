/*
 * Passes file names and bytes held in memory to loadPlanFile, and checks the plan and messages
 * that come back. The cases follow a load through its stages: the limits on size and line length,
 * the choice of a format, that format's reader, and the shared checks on the finished plan. An
 * error at any of these must leave no plan, while a note keeps it. Messages are mostly compared as
 * planMessageText shows them, with file name, line and column in front.
 */
#include "bands/files/plan_loader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_bytes.h"
#include "bands/files/tavrimon_plan.h"

namespace tavrimon::plans {
namespace {

constexpr std::string_view kPlan =
    "title = \"t\"\n"
    "[[band]]\n"
    "name = \"40 m\"\n"
    "lower = \"7 MHz\"\n"
    "upper = \"7.2 MHz\"\n"
    "[[band.segment]]\n"
    "lower = \"7 MHz\"\n"
    "upper = \"7.1 MHz\"\n";

// Puts a CR before each LF, so the text passed in must not have CRs of its own, or they would be
// doubled.
std::string withCrLf(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

TEST(PlanLoaderTest, ReadsByFormatChecksThePlanAndSaysWhereItCameFrom) {
  const PlanLoad load = loadPlanFile("/home/me/plans/forty.toml", kPlan);
  // The lines below read through the plan and the format, so a missing one has to end the test
  // here.
  ASSERT_TRUE(load.reading.plan);
  ASSERT_NE(load.format, nullptr);
  EXPECT_EQ(load.format->name, "tavrimon");
  // The id is the file name without its directory and extension, while the origin keeps the path
  // whole.
  EXPECT_EQ(load.reading.plan->id, "forty");
  EXPECT_EQ(load.reading.plan->origin.file, "/home/me/plans/forty.toml");
  EXPECT_EQ(load.reading.plan->origin.format, "tavrimon");
  EXPECT_FALSE(load.reading.plan->origin.builtIn());
  // The shared checks ran: the stretch no segment covers is a note, and a
  // note keeps the plan.
  ASSERT_EQ(load.reading.messages.size(), 1u);
  EXPECT_EQ(planMessageText("forty.toml", load.reading.messages[0]),
            "forty.toml:2:1: note: band \"40 m\" has no segment from 7.1 - 7.2 MHz");
}

// What their programs load, loaded alike: a JSON or XML file written on one
// line past the CSV line limit, lines ended by CR alone, a JSON key given
// twice (the last wins).
TEST(PlanLoaderTest, LoadsMinifiedFilesOldMacLineEndsAndKeysGivenTwice) {
  std::string minified = R"({"name":"Long","country_name":"x","country_code":"x",)"
                         R"("author_name":"x","author_url":"x","bands":[)";
  // Each entry takes about 58 bytes, so 2,000 of them make one line of some 116,000 bytes, past
  // the 64 KiB allowed to a CSV line. The starts rise by 1 kHz, so no entry repeats another.
  for (int i = 0; i < 2'000; ++i) {
    if (i > 0) minified += ',';
    const std::string start = std::to_string(100'000'000 + i * 1'000);
    minified += R"({"name":"b","type":"t","start":)" + start + R"(,"end":)" + start + "}";
  }
  minified += "]}";
  // Guards the test itself: if the limit were raised past this size, the load below would pass
  // without proving anything.
  ASSERT_GT(minified.size(), kPlanLineByteLimit);
  const PlanLoad json = loadPlanFile("long.json", minified);
  // The streamed text is evaluated only when the assertion fails, so front() is not called on the
  // empty list of a good load.
  ASSERT_TRUE(json.reading.plan) << planMessageText("long.json", json.reading.messages.front());
  EXPECT_EQ(json.reading.plan->bands.size(), 2'000u);

  std::string xml = "<ArrayOfRangeEntry>";
  for (int i = 0; i < 2'000; ++i)
    xml += R"(<RangeEntry minFrequency=")" + std::to_string(1'000 + i) + R"(" maxFrequency=")" +
           std::to_string(1'000 + i) + R"(">x</RangeEntry>)";
  xml += "</ArrayOfRangeEntry>";
  ASSERT_GT(xml.size(), kPlanLineByteLimit);
  EXPECT_TRUE(loadPlanFile("long.xml", xml).reading.plan);

  const PlanLoad mac = loadPlanFile(
      "mac.csv", "# gqrx\r7000000, 7100000, CW, 10, #ff0000, CW\r7100000, 7200000, USB, 10, , SSB");
  ASSERT_TRUE(mac.reading.plan);
  ASSERT_EQ(mac.reading.plan->bands.size(), 1u);
  ASSERT_EQ(mac.reading.plan->bands[0].segments.size(), 2u);
  EXPECT_EQ(mac.reading.plan->bands[0].segments[1].source.line, 3u);

  const PlanLoad twice = loadPlanFile(
      "twice.json", R"([{"name": "first", "name": "last", "lower_bound": 1, "upper_bound": 9,)"
                    R"( "upper_bound": 20}])");
  ASSERT_TRUE(twice.reading.plan);
  EXPECT_EQ(twice.reading.plan->bands[0].name, "last");
  EXPECT_EQ(twice.reading.plan->bands[0].upperHz, 20u);
}

// A top-level key given twice: the last wins whole, as nlohmann-json (SDR++),
// Python (OpenWebRX) and Qt (AetherSDR) take it, so what the first held,
// faults too, is passed over.
TEST(PlanLoaderTest, ATopLevelKeyGivenTwiceTakesTheLast) {
  // Both openings leave the object unclosed: each case adds its repeated keys and the closing
  // brace.
  constexpr std::string_view kSdrpp = R"({"name": "n", "country_name": "c", "author_name": "a",)";
  constexpr std::string_view kAether = R"({"name": "n", "version": "1",)";
  const struct {
    std::string file;
    std::string bytes;
    std::string title;
    std::vector<Hertz> lowerEdges;  // of every band, segment and single, in order
  } cases[] = {
      {"sdrpp.json",
       std::string(kSdrpp) +
           R"("bands": [{"name": "a", "type": "amateur", "start": 1000, "end": 2000}],)"
           R"("bands": [{"name": "b", "type": "amateur", "start": 3000, "end": 4000}]})",
       "n",
       {3000, 3000}},
      {"sdrpp-fault-first.json",
       std::string(kSdrpp) + R"("bands": "oops", "bands": [)"
                             R"({"name": "b", "type": "amateur", "start": 3000, "end": 4000}],)"
                             R"("name": "second"})",
       "second",
       {3000, 3000}},
      {"aether.json",
       std::string(kAether) +
           R"("segments": [{"low": 1.0, "high": 2.0, "label": "a", "color": "#ff0000"}],)"
           R"("spots": [{"freq": 1.5, "label": "s"}],)"
           R"("segments": [{"low": 3.0, "high": 4.0, "label": "b", "color": "#ff0000"}],)"
           R"("spots": [{"freq": 3.5, "label": "t"}]})",
       "n",
       {3'000'000, 3'000'000, 3'500'000}},
      {"aether-fault-first.json",
       std::string(kAether) +
           R"("segments": [{"low": "x"}], "spots": 7,)"
           R"("segments": [{"low": 3.0, "high": 4.0, "label": "b", "color": "#ff0000"}],)"
           R"("spots": []})",
       "n",
       {3'000'000, 3'000'000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const PlanLoad load = loadPlanFile(c.file, c.bytes);
    ASSERT_TRUE(load.reading.plan);
    // Notes and warnings may appear. An error would mean that the passed-over first value was
    // still read, such as the "oops" given for bands.
    for (const PlanMessage& m : load.reading.messages)
      EXPECT_NE(m.severity, PlanSeverity::Error) << planMessageText(c.file, m);
    EXPECT_EQ(load.reading.plan->title, c.title);
    // A band's edge comes first, then those of its segments and singles. The first case gives 3000
    // twice, for the band and its one segment; if the two arrays were merged instead, 1000 would
    // appear as well.
    std::vector<Hertz> lowerEdges;
    for (const Band& band : load.reading.plan->bands) {
      lowerEdges.push_back(band.lowerHz);
      for (const Segment& segment : band.segments) lowerEdges.push_back(segment.lowerHz);
      for (const SingleFrequency& single : band.singles) lowerEdges.push_back(single.hz);
    }
    EXPECT_EQ(lowerEdges, c.lowerEdges);
  }
}

TEST(PlanLoaderTest, AByteOrderMarkAndCrLfChangeNothing) {
  // The name has no extension, so the format has to be found from the content, and the byte order
  // mark must not get in the way of that.
  const PlanLoad plain = loadPlanFile("p", kPlan);
  const PlanLoad marked = loadPlanFile("p", "\xEF\xBB\xBF" + withCrLf(kPlan));
  ASSERT_TRUE(plain.reading.plan);
  ASSERT_TRUE(marked.reading.plan);
  // The messages are compared whole, positions included, so neither the mark nor the added CRs may
  // shift a line or column.
  EXPECT_EQ(marked.reading.messages, plain.reading.messages);
  EXPECT_EQ(marked.reading.plan->bands[0].segments[0].source.line, 6u);
  EXPECT_EQ(marked.reading.plan->bands[0].segments[0].upperHz, 7'100'000u);
}

TEST(PlanLoaderTest, AnErrorOfTheSharedChecksRefusesThePlan) {
  // The added segment is well-formed TOML and its edges are in order, so only the check against
  // the band's upper edge, 7.2 MHz, can refuse it.
  const PlanLoad load = loadPlanFile("p.toml", std::string(kPlan) +
                                                   "[[band.segment]]\n"
                                                   "lower = \"7.1 MHz\"\n"
                                                   "upper = \"7.3 MHz\"\n");
  EXPECT_FALSE(load.reading.plan);
  ASSERT_TRUE(load.reading.hasErrors());
  EXPECT_EQ(planMessageText("p.toml", load.reading.messages.front()),
            "p.toml:9:1: segment 7.1 - 7.3 MHz is outside its band \"40 m\" (7 - 7.2 MHz)");
}

// The C++ standard fixes the output of mt19937 for a given seed, so each run gets the same bytes
// and the line expected of them stays the same.
std::string randomBytes(std::size_t count) {
  std::mt19937 random(19);
  std::string bytes;
  for (std::size_t i = 0; i < count; ++i) bytes += static_cast<char>(random() & 0xFF);
  return bytes;
}

TEST(PlanLoaderTest, RefusesEveryBadFileWithAMessageNamingTheLine) {
  const struct {
    std::string name;
    std::string fileName;
    std::string bytes;
    std::string shown;  // the first message as shown, or its start
  } cases[] = {
      {"over 16 MiB", "big.toml", std::string(kPlanFileByteLimit + 1, '#'),
       "big.toml: the file is over 16 MiB"},
      {"a CSV line over 64 KiB", "long.csv",
       "7000000, 7100000, CW, 10, #ff0000, CW\n# " + std::string(70'000, 'x'),
       "long.csv:2: a line over 64 KiB"},
      {"empty", "empty.json", "", "empty.json: the file holds no entries"},
      {"only blank lines", "blank.xml", " \r\n\t\r", "blank.xml: the file holds no entries"},
      {"only comments", "bandplan.csv", "# min, max, mode, step, color, name\n#\n",
       "bandplan.csv: the file holds no entries"},
      {"no entry left", "none.json", R"([{"name": "x", "lower_bound": 2, "upper_bound": 1}])",
       "none.json: the file holds no entries"},
      {"NUL", "nul.toml", std::string("title = \"t\0\"", 12), "nul.toml:1:11: a NUL byte"},
      {"invalid UTF-8", "latin1.toml", "title = \"caf\xE9\"", "latin1.toml:1:13: invalid UTF-8"},
      {"truncated", "cut.toml", std::string(kPlan.substr(0, 45)), "cut.toml:4:"},
      {"random bytes", "random.toml", randomBytes(4096), "random.toml:1:"},
      {"a number past 2^64", "huge.toml",
       std::string(kPlan) + "[[band.frequency]]\nat = 18446744073709551616\n", "huge.toml:10:"},
      {"a negative number", "minus.toml", std::string(kPlan) + "[[band.frequency]]\nat = -1\n",
       "minus.toml:10:6: 'at' is negative"},
      {"no format fits", "notes.txt", "just some words\n",
       "notes.txt: fits none of the plan formats tried: tavrimon TOML"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanLoad load = loadPlanFile(c.fileName, c.bytes);
    EXPECT_FALSE(load.reading.plan);
    ASSERT_TRUE(load.reading.hasErrors());
    // The refusal has to be the first message, even where the reader may have more to say, as for
    // the entry of none.json whose upper bound is below its lower.
    const std::string shown = planMessageText(c.fileName, load.reading.messages.front());
    EXPECT_EQ(shown.rfind(c.shown, 0), 0u) << shown;
  }
}

}  // namespace
}  // namespace tavrimon::plans

namespace tavrimon::plans {
namespace {

// A plan's bands without where each item was read from.
std::vector<Band> bandsWithoutSources(std::vector<Band> bands) {
  for (Band& band : bands) {
    // The same item sits on different lines in the CSV and in the TOML written from it, so sources
    // would make equal bands differ.
    band.source = {};
    for (Segment& segment : band.segments) segment.source = {};
    for (SingleFrequency& single : band.singles) single.source = {};
  }
  return bands;
}

TEST(PlanLoaderTest, TakesAnOwnFormatFileOver16MiBOnlyAsItsWriterLaysItOut) {
  // A gqrx file of 200,000 entries with every field makes a file of the own
  // format over 16 MiB: it loads back, the same plan.
  std::string csv;
  // Entries are 2,700 Hz wide and start 5,000 Hz apart, so none touch. The suffix runs from 10 to
  // 99, which keeps each colour at eight digits. A line has at most 71 bytes, so the CSV itself
  // stays under 16 MiB, as its own load needs.
  for (Hertz i = 0; i < 200'000; ++i) {
    csv += std::to_string(1'000'000 + i * 5'000) + ", " + std::to_string(1'002'700 + i * 5'000) +
           ", USB, 100, #ff00ff" + std::to_string(10 + i % 90) + ", Entry " + std::to_string(i) +
           ", every field\n";
  }
  const PlanLoad gqrx = loadPlanFile("many.csv", csv);
  ASSERT_TRUE(gqrx.reading.plan) << ::testing::PrintToString(gqrx.reading.messages);
  std::vector<std::string> lost;
  const std::string file = writeTavrimonPlan(*gqrx.reading.plan, lost);
  // Both bounds are needed: a smaller file would not reach the special rule for the own format,
  // and a larger one would be refused.
  ASSERT_GT(file.size(), kPlanFileByteLimit);
  ASSERT_LE(file.size(), kLaidOutPlanFileByteLimit);
  const PlanLoad own = loadPlanFile("many.toml", file);
  ASSERT_TRUE(own.reading.plan) << ::testing::PrintToString(own.reading.messages);
  EXPECT_TRUE(own.reading.messages.empty());
  EXPECT_TRUE(bandsWithoutSources(own.reading.plan->bands) ==
              bandsWithoutSources(gqrx.reading.plan->bands));
  // Anything else over 16 MiB is refused, as toml++ would need over 40 times
  // its size in memory: the same file with a comment after a value, or one
  // over the own format's larger limit.
  std::string commented = file;
  // The comment goes in at the end of the title's line. The file is still valid TOML with the same
  // content, but no longer laid out as the writer does it.
  commented.insert(commented.find('\n', commented.find("title")), " # commented");
  // The padding brings a file to exactly one byte over its limit. The subtraction is unsigned, so
  // file and csv must not already be over theirs; the checks and loads above have made sure of
  // that.
  const struct {
    const char* name;
    const char* fileName;
    std::string bytes;
    const char* said;
  } refused[] = {
      {"out of the layout", "many.toml", commented,
       "the file is over 16 MiB; a plan file is smaller, but for a tavrimon TOML file as "
       "tavrimon writes it, up to 24 MiB"},
      {"over 24 MiB", "many.toml",
       file + std::string(kLaidOutPlanFileByteLimit - file.size() + 1, '\n'),
       "the file is over 24 MiB; a plan file is smaller"},
      {"gqrx's over 16 MiB", "many.csv",
       csv + std::string(kPlanFileByteLimit - csv.size() + 1, '\n'),
       "the file is over 16 MiB; a plan file is smaller"},
  };
  for (const auto& large : refused) {
    SCOPED_TRACE(large.name);
    const PlanLoad load = loadPlanFile(large.fileName, large.bytes);
    EXPECT_FALSE(load.reading.plan);
    // A single message shows that the file was turned away for its size, with nothing reported
    // from its content.
    ASSERT_EQ(load.reading.messages.size(), 1u);
    EXPECT_EQ(load.reading.messages[0].text, large.said);
  }
}

}  // namespace
}  // namespace tavrimon::plans
