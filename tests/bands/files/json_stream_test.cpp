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
  EXPECT_EQ(seen[2].node.items[0].text, "18446744073709551616");
  EXPECT_EQ(seen[2].node.items[1].text, "-5");
  EXPECT_EQ(seen[2].node.items[1].line, 6U);
  EXPECT_EQ(seen[3].node.text, "7");
  EXPECT_EQ(seen[3].node.line, 7U);
}

TEST(StreamJson, ElementsOfATopArrayAreEntries) {
  JsonStreamEnd end;
  const std::vector<Seen> seen = entriesOf("[{\"a\": [1, {\"b\": 2}]},\n3]", end);
  EXPECT_EQ(end.top, JsonKind::Array);
  ASSERT_EQ(seen.size(), 2U);
  EXPECT_TRUE(seen[0].element);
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
