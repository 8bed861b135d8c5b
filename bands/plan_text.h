// Small readings of screen text shared by the plan readers: blanks, digits,
// the frequencies the tables write, text that runs on over several lines, and
// a band's edges and name.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "bands/plan_model.h"

namespace tavrimon::plans {

inline constexpr Hertz kKilohertz = 1'000;
inline constexpr Hertz kMegahertz = 1'000'000;

// Inline, as the readers trim nearly every cell and line they look at.
inline std::string_view trimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text.empty() ? std::string_view{} : text;
}

inline constexpr bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The digits and points at the front of `text` ("50.020" of "50.020 ─┐"), and
// what follows them.
std::pair<std::string_view, std::string_view> splitLeadingNumber(std::string_view text);

// Runs of blanks made one blank, the ends trimmed.
std::string collapseBlanks(std::string_view text);

// A title printed with its letters spaced apart ("N O T E S", words two or
// more blanks apart) closed up ("NOTES"); other text only trimmed.
std::string closeLetterSpacing(std::string_view text);

// Whether `word` is a frequency as the tables write one: digits, a point and
// two to four digits, and optionally a point and one more group of digits
// ("50.000", "1300.00", "1296.9875", "70.312.5").
bool isFrequencyWord(std::string_view word);

// The value of a frequency written with digits and points, in `unit` hertz:
// "1810" kHz, "50.090" MHz; a third group is a fraction of the thousandth
// ("70.312.5" MHz is 70 312 500 Hz). Read digit by digit, without floating
// point; nothing for any other text.
std::optional<Hertz> readFrequency(std::string_view digits, Hertz unit);

// `word` read as a frequency in MHz as isFrequencyWord takes it, or as whole
// kilohertz in digits ("14070"); throws PlanReadError at `where` for any other word.
Hertz megahertzAt(SourceLine where, std::string_view word);
Hertz kilohertzAt(SourceLine where, std::string_view word);

// `next` added to the text that runs on over lines: after a blank, or, where
// `text` ends in a word broken by a hyphen and `next` goes on in lower case,
// in place of the hyphen ("Liniar trans-" and "ponder input").
void continueText(std::string& text, std::string_view next);

// The band's edges set to span its segments, from the lowest lower edge to
// the highest upper edge; the band must have a segment.
void spanSegments(Band& band);

// A band's name from its edges: "50-52 MHz", "70-70.5 MHz".
std::string bandNameFromEdges(Hertz lowerHz, Hertz upperHz);

}  // namespace tavrimon::plans
