// The character set the command-line modes write in: UTF-8 when the locale's
// codeset is UTF-8, plain ASCII otherwise. The plans' text is UTF-8 and is
// converted on the way out; no control byte ever leaves.
#pragma once

#include <string>
#include <string_view>

namespace tavrimon {

enum class OutputCharset { Utf8, Ascii };

// The charset of the locale now in force (after setlocale(LC_ALL, "")).
OutputCharset localeCharset();

// UTF-8 text (every plan's, every argument's) appended to `out` in
// `charset`: as it is in UTF-8, and in ASCII each character as its nearest
// ASCII (ascii_fold.h: "µ" as "u", "ł" as "l", box lines as "-" and "|",
// shades dropped); characters with no ASCII form, control characters, the
// marks that reorder text and invalid bytes become "?".
void appendFromUtf8(std::string& out, std::string_view utf8, OutputCharset charset);
// The same, as a string of its own.
std::string fromUtf8(std::string_view utf8, OutputCharset charset);

}  // namespace tavrimon
