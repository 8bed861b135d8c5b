// JSON streamed into entries that know their lines, and refused when broken,
// nested too deep or too large.
#include "bands/files/json_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavrimon::plans {
namespace {

struct Seen {
  std::string member;
  bool element;
  JsonNode node;
};

// Collects what the sink is handed. The second callback runs when the reading starts over with the
// other parser, and the list must be emptied then, or entries handed on before the switch would
// stand in it twice. The sink returns true to keep the reading going.
std::vector<Seen> entriesOf(std::string_view bytes, JsonStreamEnd& end) {
  std::vector<Seen> seen;
  end = streamJson(
      bytes,
      [&](const JsonPlace& place, JsonNode& node) {
        seen.push_back({std::string(place.member), place.element, node});
        return true;
      },
      [&] { seen.clear(); });
  return seen;
}

TEST(StreamJson, HandsOnEntriesWithTheirLinesAndNumbersAsWritten) {
  JsonStreamEnd end;
  // Four entries are expected: 'name', 'low' and the two elements of 'bands'. 'empty' has no
  // elements and so hands on nothing, which is why it can be found only through hasTopMember.
  const std::vector<Seen> seen = entriesOf(
      "{\n \"name\": \"Plan\",\n \"low\": 1.838,\n \"bands\": [\n  {\"x\": 18446744073709551616,\n"
      "   \"y\": -5},\n  7\n ],\n \"empty\": []\n}",
      end);
  ASSERT_FALSE(end.error.has_value());
  EXPECT_EQ(end.top, JsonKind::Object);
  EXPECT_TRUE(end.hasTopMember("empty"));
  ASSERT_EQ(seen.size(), 4U);
  EXPECT_EQ(seen[0].member, "name");
  EXPECT_EQ(seen[0].node.text, "Plan");
  EXPECT_EQ(seen[0].node.line, 2U);
  EXPECT_EQ(seen[1].node.text, "1.838");
  EXPECT_EQ(seen[1].node.line, 3U);
  EXPECT_FALSE(seen[1].element);
  EXPECT_EQ(seen[2].member, "bands");
  EXPECT_TRUE(seen[2].element);
  EXPECT_EQ(seen[2].node.line, 5U);
  EXPECT_EQ(seen[2].node.keys, (std::vector<std::string>{"x", "y"}));
  // This is 2^64, too large for a 64-bit integer and not exact in general as a floating-point
  // number, so the digits are kept as text.
  EXPECT_EQ(seen[2].node.items[0].text, "18446744073709551616");
  EXPECT_EQ(seen[2].node.items[1].text, "-5");
  EXPECT_EQ(seen[2].node.items[1].line, 6U);
  EXPECT_EQ(seen[3].node.text, "7");
  EXPECT_EQ(seen[3].node.line, 7U);
}

// An entry as one line of text: each value's kind letter and text, with
// its line after an @.
std::string written(const JsonNode& node) {
  // The letters are indexed by the value of JsonKind, so their order must follow that of its
  // enumerators; '0' stands for null.
  static constexpr char kKinds[] = "0bnsao";
  std::string text =
      kKinds[static_cast<int>(node.kind)] + node.text + "@" + std::to_string(node.line);
  if (node.kind != JsonKind::Array && node.kind != JsonKind::Object) return text;
  text += "(";
  // An array has no keys, so the test on the index leaves the 'key=' out. A blank follows each
  // item, the last one too, which is why the expected texts have one before each closing bracket.
  for (std::size_t i = 0; i < node.items.size(); ++i)
    text += (i < node.keys.size() ? node.keys[i] + "=" : "") + written(node.items[i]) + " ";
  return text + ")";
}

// The stream is read by the program's own quick reader, which gives way to
// nlohmann-json where the JSON is not plain: either way, the same entries.
TEST(StreamJson, ReadsEveryKindOfValueAlikeWhicheverParserReadsIt) {
  // Numbers keep their spelling, exponent and final zeros included, except that -0 comes out as 0.
  // In the last but one case 'a' is an empty object and counts as an entry, while 'b' is an empty
  // array and gives none; its CR LF counts as one line end.
  const struct {
    std::string_view bytes;
    std::vector<std::string> entries;
  } cases[] = {
      {"[-0, 0, -7, 12, 1.50, -2.5e-3, 1E+2, 18446744073709551616, -9223372036854775809]",
       {"n0@1", "n0@1", "n-7@1", "n12@1", "n1.50@1", "n-2.5e-3@1", "n1E+2@1",
        "n18446744073709551616@1", "n-9223372036854775809@1"}},
      {"[true, false, null, \"\", \"a\\\"b\\\\c\\/d\\te\\n\", \"\xC2\xB5W \xF0\x9F\x93\xA1\"]",
       {"btrue@1", "bfalse@1", "0@1", "s@1", "sa\"b\\c/d\te\n@1", "s\xC2\xB5W \xF0\x9F\x93\xA1@1"}},
      // A \u escape is nlohmann-json's to read, surrogate pairs too: the
      // entries already handed on are handed on again from the start.
      {"[\"plain\", \"\\u00b5\", \"x\\ud83d\\udce1\"]",
       {"splain@1", "s\xC2\xB5@1", "sx\xF0\x9F\x93\xA1@1"}},
      {" {\r\n \"a\" : { } ,\n\t\"b\":[ ],\n \"c\": [{\"d\": [1,\n{\"e\": null}]}]\n}\n",
       {"o@2()", "o@4(d=a@4(n1@4 o@5(e=0@5 ) ) )"}},
      {" 7 ", {}},  // a top value that is no container holds no entries
  };
  for (const auto& c : cases) {
    JsonStreamEnd end;
    std::vector<std::string> entries;
    for (const Seen& seen : entriesOf(c.bytes, end)) entries.push_back(written(seen.node));
    EXPECT_FALSE(end.error.has_value()) << c.bytes << ": " << (end.error ? end.error->text : "");
    EXPECT_EQ(entries, c.entries) << c.bytes;
  }
}

TEST(StreamJson, ElementsOfATopArrayAreEntries) {
  JsonStreamEnd end;
  const std::vector<Seen> seen = entriesOf("[{\"a\": [1, {\"b\": 2}]},\n3]", end);
  EXPECT_EQ(end.top, JsonKind::Array);
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_TRUE(seen[0].element);
  // Only the outer object is an entry; the array and the object within it stay inside its node,
  // reached here as item 0 and then item 1.
  EXPECT_EQ(seen[0].node.items[0].items[1].keys[0], "b");
  EXPECT_EQ(seen[1].node.line, 2U);
}

std::string repeated(std::string_view part, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += part;
  return text;
}

TEST(StreamJson, RefusesWhatIsNotWholeJsonOrTooMuch) {
  struct Case {
    std::string what;
    std::string bytes;
    std::size_t line;
    std::string_view text;
  };
  // The depth cases need an error where unbounded recursion could exhaust the stack. The objects
  // are never closed, yet the message must be about nesting, so the depth has to be checked on the
  // way in. The last case is shallow: one inner array of 100,001 zeros, refused for its size.
  const std::vector<Case> cases = {
      {"truncated", "{\"bands\": [{\"x\": 1}", 1, "the JSON ends before it is complete"},
      {"truncated in a string", "{\"na", 1, "the JSON ends before it is complete"},
      {"empty", "", 1, "the JSON ends before it is complete"},
      {"a bad literal", "{\n  \"a\": tru\n}", 2, "not valid JSON"},
      {"text after the end", "{}\n{}", 2, "not valid JSON"},
      {"arrays 100,000 deep", repeated("[", 100'000) + repeated("]", 100'000), 1, "nested deeper"},
      {"objects 100,000 deep", repeated("{\"a\":", 100'000), 1, "nested deeper"},
      {"an entry too large", "[[" + repeated("0,", 100'000) + "0]]", 1, "an entry of more than"},
  };
  for (const Case& c : cases) {
    JsonStreamEnd end;
    entriesOf(c.bytes, end);
    ASSERT_TRUE(end.error.has_value()) << c.what;
    EXPECT_EQ(end.error->line, c.line) << c.what;
    EXPECT_NE(end.error->text.find(c.text), std::string::npos) << c.what << ": " << end.error->text;
  }
}

TEST(StreamJson, ASinkThatStopsEndsTheReading) {
  int entries = 0;
  const JsonStreamEnd end = streamJson(
      "[1, 2, 3]",
      [&](const JsonPlace&, JsonNode&) {
        // The count must stay at 1 of 3, which shows that nothing is handed on after the sink
        // returns false. Stopping is reported apart from failure: stopped is set and error stays
        // empty.
        ++entries;
        return false;
      },
      [] {});
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(end.stopped);
  EXPECT_FALSE(end.error.has_value());
}

}  // namespace
}  // namespace tavrimon::plans
