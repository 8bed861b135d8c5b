#include "bands/files/plan_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace tavrimon::plans {
namespace {

struct RefusedBytes {
  std::string name;
  std::string bytes;
  std::size_t line;
  std::size_t column;
  std::string_view says;
};

TEST(PlanBytesTest, RefusesWhatNoPlanFileHoldsNamingTheLineAndColumn) {
  const RefusedBytes cases[] = {
      {"over 16 MiB", std::string(kPlanFileByteLimit + 1, '\n'), 0, 0, "over 16 MiB"},
      {"NUL", std::string("ab\ncd\0e", 7), 2, 3, "NUL"},
      {"a lone continuation byte", "a\x80", 1, 2, "invalid UTF-8"},
      {"an overlong slash", "\xC0\xAF", 1, 1, "invalid UTF-8"},
      {"a surrogate", "x\n\xED\xA0\x80", 2, 1, "invalid UTF-8"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 1, 1, "invalid UTF-8"},
      {"cut short at the end", "\xE2\x82", 1, 1, "invalid UTF-8"},
      {"Latin-1", "caf\xE9 au lait", 1, 4, "invalid UTF-8"},
  };
  for (const RefusedBytes& c : cases) {
    SCOPED_TRACE(c.name);
    const PlanBytes checked = checkPlanBytes(c.bytes);
    ASSERT_TRUE(checked.error.has_value());
    EXPECT_EQ(checked.error->line, c.line);
    EXPECT_EQ(checked.error->column, c.column);
    EXPECT_NE(checked.error->text.find(c.says), std::string::npos) << checked.error->text;
  }
}

TEST(PlanBytesTest, TakesTheLimitsThemselvesAndChangesNothingButTheBomAndLineEnds) {
  // Lines of any length: the line formats bound their own.
  const std::string fullLine(kPlanLineByteLimit * 2, 'x');
  EXPECT_FALSE(checkPlanBytes(fullLine + "\r\n" + fullLine).error);
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\xEF\xBB\xBFtitle = \"\xC2\xB5W\"\n", "title = \"\xC2\xB5W\"\n"},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r", "a\nb\n"},  // old Mac line ends
      {"a\r\r\nb", "a\n\nb"},
      {"\xF0\x9F\x93\xA1 \xE2\x82\xAC", "\xF0\x9F\x93\xA1 \xE2\x82\xAC"},
      {"", ""},
  };
  for (const auto& c : cases) {
    const PlanBytes checked = checkPlanBytes(c.bytes);
    EXPECT_FALSE(checked.error) << c.bytes;
    EXPECT_EQ(checked.text, c.text);
  }
}

// The run is taken a word at a time: each byte at each place within and past
// a word of eight, around both ends of the printable range, ends it exactly
// there or not at all.
TEST(PlanBytesTest, PrintableAsciiRunEndsAtTheFirstOtherByteWhereverItStands) {
  for (const int byte : {0x00, 0x09, 0x0A, 0x1F, 0x20, 0x21, 0x7E, 0x7F, 0x80, 0xC2, 0xFF}) {
    const bool printable = byte >= 0x20 && byte <= 0x7E;
    for (std::size_t at = 0; at < 20; ++at) {
      std::string text(20, 'a');
      text[at] = static_cast<char>(byte);
      EXPECT_EQ(printableAsciiRun(text), printable ? text.size() : at) << byte << " at " << at;
      // Bytes before it that sit next to the edges of the range change nothing.
      std::string edges(at, '~');
      for (std::size_t i = 0; i < at; i += 2) edges[i] = ' ';
      EXPECT_EQ(printableAsciiRun(edges + text.substr(at)), printable ? text.size() : at)
          << byte << " after edges at " << at;
    }
  }
  EXPECT_EQ(printableAsciiRun(""), 0U);
}

}  // namespace
}  // namespace tavrimon::plans
