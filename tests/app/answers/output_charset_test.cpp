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

// A plan file's UTF-8 comes out as the code page's text would, so that a
// plan read from a file answers in ASCII as the built-in one does.
TEST(OutputCharsetTest, WritesUtf8TextAsTheCodePageWouldAndNothingUnsafe) {
  const auto fromUtf8 = [](std::string_view text, OutputCharset charset) {
    std::string out;
    appendFromUtf8(out, text, charset);
    return out;
  };
  for (std::string_view text : {"10 µW ±5 °C ≥ ½ é", "┌─┐│╚═╝", "a▓█░b", "Satelite"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(fromUtf8(text, OutputCharset::Utf8), text);
    std::string asCodePage;
    for (std::size_t i = 0; i < text.size();) {
      const char32_t c = cp437_detail::decodeUtf8(text.data(), text.size(), i);
      asCodePage += static_cast<char>(cp437FromUnicode(c).value_or('?'));
    }
    EXPECT_EQ(fromUtf8(text, OutputCharset::Ascii), fromCp437(asCodePage, OutputCharset::Ascii));
  }
  // Outside the code page, control characters (C0, DEL, C1) and bytes that
  // are no UTF-8: a question mark each.
  EXPECT_EQ(fromUtf8("5 € \xF0\x9F\x93\xA1", OutputCharset::Ascii), "5 ? ?");
  EXPECT_EQ(fromUtf8("5 € \xF0\x9F\x93\xA1", OutputCharset::Utf8), "5 € \xF0\x9F\x93\xA1");
  EXPECT_EQ(fromUtf8("a\x1b[2Jb\x7f\xC2\x9B\xFF", OutputCharset::Utf8), "a?[2Jb???");
  EXPECT_EQ(fromUtf8("CW \u202Eevil\u2069", OutputCharset::Utf8), "CW ?evil?");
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
