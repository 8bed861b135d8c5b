// The character set the command-line modes write in: UTF-8 when the locale's
// codeset is UTF-8, plain ASCII otherwise. The plans' text is code page 437
// and is converted on the way out; no control byte ever leaves.
#pragma once

#include <string>
#include <string_view>

namespace tavrimon {

enum class OutputCharset { Utf8, Ascii };

// The charset of the locale now in force (after setlocale(LC_ALL, "")).
OutputCharset localeCharset();

// `cp437` in `charset`: UTF-8 by the code page's glyphs, or ASCII with each
// glyph above it turned into a plain equivalent ("µ" to "u", box lines to
// "-" and "|") or dropped. Codes below 0x20 and 0x7F are glyphs too, never
// control bytes.
std::string fromCp437(std::string_view cp437, OutputCharset charset);
// The same, appended to `out`.
void appendFromCp437(std::string& out, std::string_view cp437, OutputCharset charset);

// UTF-8 text (a plan file's) appended to `out` in `charset`: as it is in
// UTF-8, and in ASCII each character that code page 437 has turned into the
// plain equivalent its glyph gets above, so that a text comes out as its
// code-page-437 form would; other characters, control characters, the
// marks that reorder text and invalid bytes become "?".
void appendFromUtf8(std::string& out, std::string_view utf8, OutputCharset charset);

}  // namespace tavrimon
