#include "app/answers/printable_text.h"

#include <gtest/gtest.h>

namespace tavrimon {
namespace {

struct PrintableCase {
  std::string_view text;
  OutputCharset charset;
  std::string_view shown;
};

TEST(PrintableTextTest, ShowsWhatCannotBePrintedAsEscapes) {
  const PrintableCase cases[] = {
      {"14.074", OutputCharset::Utf8, "14.074"},
      {"\x1b[2J\x1b]0;owned\x07", OutputCharset::Utf8, "\\x1B[2J\\x1B]0;owned\\x07"},
      {"a\nb\rc\td\x7f", OutputCharset::Utf8, "a\\x0Ab\\x0Dc\\x09d\\x7F"},
      {"caf\xc3\xa9", OutputCharset::Utf8, "caf\xc3\xa9"},
      {"caf\xc3\xa9", OutputCharset::Ascii, "caf\\xC3\\xA9"},
      // Invalid UTF-8: a lone continuation byte, a cut sequence, an overlong
      // slash, a surrogate and a byte that never starts one.
      {"\x80", OutputCharset::Utf8, "\\x80"},
      {"\xe2\x82", OutputCharset::Utf8, "\\xE2\\x82"},
      {"\xc0\xaf", OutputCharset::Utf8, "\\xC0\\xAF"},
      {"\xed\xa0\x80", OutputCharset::Utf8, "\\xED\\xA0\\x80"},
      {"\xff", OutputCharset::Utf8, "\\xFF"},
      // A C1 CSI written as UTF-8, and a right-to-left override.
      {"\xc2\x9b"
       "2J",
       OutputCharset::Utf8, "\\u{009B}2J"},
      {"abc\xe2\x80\xae"
       "fed",
       OutputCharset::Utf8, "abc\\u{202E}fed"},
  };
  for (const PrintableCase& c : cases) {
    EXPECT_EQ(printableText(c.text, c.charset), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace tavrimon
