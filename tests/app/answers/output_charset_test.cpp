#include "app/answers/output_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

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
