#include "app/answers/output_charset.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "console/screen/cp437.h"

namespace tavrimon {
namespace {

TEST(OutputCharsetTest, WritesTheCodePageAsUtf8ByItsGlyphs) {
  EXPECT_EQ(fromCp437("Satelite 145.800"_cp437, OutputCharset::Utf8), "Satelite 145.800");
  EXPECT_EQ(fromCp437("10 µW ±5 °C ≥ ½"_cp437, OutputCharset::Utf8), "10 µW ±5 °C ≥ ½");
  EXPECT_EQ(fromCp437("╔═╗│"_cp437, OutputCharset::Utf8), "╔═╗│");
  // Codes below 0x20 and 0x7F are glyphs on the screen, never control bytes.
  EXPECT_EQ(fromCp437(std::string_view("\x1b\x00\x7f", 3), OutputCharset::Utf8), "← ⌂");
}

TEST(OutputCharsetTest, WritesPlainAsciiEquivalentsOrNothingOutsideUtf8) {
  EXPECT_EQ(fromCp437("10 µW ±5 °C ≥ ½ é"_cp437, OutputCharset::Ascii), "10 uW +/-5 degC >= 1/2 e");
  EXPECT_EQ(fromCp437("┌─┐│╚═╝"_cp437, OutputCharset::Ascii), "+-+|+=+");
  EXPECT_EQ(fromCp437("a▓█░b"_cp437, OutputCharset::Ascii), "ab");
  EXPECT_EQ(fromCp437(std::string_view("\x1b\x00\x7f\x1a", 4), OutputCharset::Ascii), "<- ->");
}

TEST(OutputCharsetTest, NoCodeBecomesAControlByteOrAByteAboveAsciiWhereAsciiIsAsked) {
  std::string everyCode;
  for (int code = 0; code < 256; ++code) everyCode += static_cast<char>(code);
  for (OutputCharset charset : {OutputCharset::Utf8, OutputCharset::Ascii}) {
    const std::string out = fromCp437(everyCode, charset);
    for (char c : out) {
      const auto byte = static_cast<unsigned char>(c);
      EXPECT_FALSE(byte < 0x20 || byte == 0x7F) << static_cast<int>(byte);
      if (charset == OutputCharset::Ascii) {
        EXPECT_LT(byte, 0x80) << static_cast<int>(byte);
      }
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
