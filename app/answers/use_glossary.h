// Abbreviations the plans' use texts write without explaining them, spelt out
// for the text forms, where a reader (or grep, or a screen reader that would
// only spell the letters) meets them: "IBP" becomes "IBP (International
// Beacon Project)". The plans' own words stay as they are; only the lines
// printed for people gain the expansion.
#pragma once

#include <string>
#include <string_view>

namespace tavrimon {

// `use` with the expansion of each abbreviation it holds as a word, once,
// after its first use.
std::string explainedUse(std::string_view use);
// The same for the text from `from` on, in place.
void explainAbbreviations(std::string& text, std::size_t from);

}  // namespace tavrimon
