#include "app/answers/output_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/screen/cp437.h"

namespace tavrimon {
namespace {

TEST(OutputCharsetTest, WritesUtf8AsItIsAndTheNearestAsciiOutsideIt) {
  struct Case {
    std::string_view text;
    std::string_view ascii;
  };
  constexpr Case kCases[] = {
      {"Satelite 145.800", "Satelite 145.800"},
      {"10 µW ±5 °C ≥ ½ é", "10 uW +/-5 degC >= 1/2 e"},
      {"┌─┐│╚═╝", "+-+|+=+"},
      {"a▓█░b", "ab"},  // shades and blocks dropped
      {"← ⌂→", "<- ->"},
      // Beyond code page 437: the letter without its mark, Cyrillic spelt in Latin.
      {"Telegrafia (łączność), Морзе", "Telegrafia (lacznosc), Morze"},
      {"Ærø Œuvre – „ja“", "AEro Ouvre - \"ja\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(fromUtf8(c.text, OutputCharset::Utf8), c.text);
    EXPECT_EQ(fromUtf8(c.text, OutputCharset::Ascii), c.ascii);
  }
}

TEST(OutputCharsetTest, NothingUnsafeLeavesAndAsciiStaysAscii) {
  // No stand-in known, control characters (C0, DEL, C1) and bytes that are
  // no UTF-8: a question mark each.
  EXPECT_EQ(fromUtf8("5 \u4E2D \xF0\x9F\x93\xA1", OutputCharset::Ascii), "5 ? ?");
  EXPECT_EQ(fromUtf8("5 € \xF0\x9F\x93\xA1", OutputCharset::Utf8), "5 € \xF0\x9F\x93\xA1");
  EXPECT_EQ(fromUtf8("a\x1b[2Jb\x7f\xC2\x9B\xFF", OutputCharset::Utf8), "a?[2Jb???");
  EXPECT_EQ(fromUtf8("CW \u202Eevil\u2069", OutputCharset::Utf8), "CW ?evil?");
  // Every character of code page 437 and the ranges beyond it, in ASCII.
  std::string every;
  for (char32_t c = 1; c < 0x2700; ++c) {
    if (c < 0xD800 || c > 0xDFFF) appendUtf8(every, c);
  }
  for (const char c : fromUtf8(every, OutputCharset::Ascii)) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 && byte < 0x7F) << static_cast<int>(byte);
  }
}

// Long runs of plain text are taken eight bytes at a time: a byte that is
// not printable ASCII is seen wherever in the run it falls, beside either
// edge of the printable range.
TEST(OutputCharsetTest, SeesEachUnsafeByteWhereverInALongRunItFalls) {
  struct Case {
    std::string_view inserted;
    std::string_view utf8;
    std::string_view ascii;
  };
  constexpr Case kCases[] = {
      {{"\0", 1}, "?", "?"}, {"\x1F", "?", "?"}, {" ", " ", " "},
      {"~", "~", "~"},       {"\x7F", "?", "?"}, {"\x80", "?", "?"},
      {"\xFF", "?", "?"},    {"é", "é", "e"},    {"\u200B", "?", "?"},
  };
  const std::string run = "0123456789abcdefghij";
  for (const Case& c : kCases) {
    for (std::size_t at = 0; at <= run.size(); ++at) {
      SCOPED_TRACE(testing::Message() << static_cast<int>(c.inserted[0]) << " at " << at);
      const std::string text = run.substr(0, at) + std::string(c.inserted) + run.substr(at);
      EXPECT_EQ(fromUtf8(text, OutputCharset::Utf8),
                run.substr(0, at) + std::string(c.utf8) + run.substr(at));
      EXPECT_EQ(fromUtf8(text, OutputCharset::Ascii),
                run.substr(0, at) + std::string(c.ascii) + run.substr(at));
    }
  }
}

TEST(OutputCharsetTest, FollowsTheLocalesCodeset) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
  EXPECT_EQ(localeCharset(), OutputCharset::Ascii);
  if (std::setlocale(LC_ALL, "C.UTF-8") != nullptr) {
    EXPECT_EQ(localeCharset(), OutputCharset::Utf8);
  }
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace tavrimon
