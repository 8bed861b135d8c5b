/*
 * Expands known abbreviations in place, at their first whole-word use; explainedUse does the same
 * on a copy.
 */
#include "app/answers/use_glossary.h"

#include <array>

namespace tavrimon {

namespace {

struct Abbreviation {
  std::string_view letters;
  std::string_view meaning;
};

constexpr std::array<Abbreviation, 1> kAbbreviations = {{
    {"IBP", "International Beacon Project"},
}};

bool isWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Where `word` stands in `text` as a whole word, or npos.
std::size_t findWord(std::string_view text, std::string_view word) {
  // A match inside a longer word is passed over and the search resumes one character on: in "XIBP
  // IBP" the one at 1 fails and the one at 5 is returned.
  for (std::size_t at = text.find(word); at != std::string_view::npos;
       at = text.find(word, at + 1)) {
    const bool startsWord = at == 0 || !isWordCharacter(text[at - 1]);
    const std::size_t end = at + word.size();
    const bool endsWord = end == text.size() || !isWordCharacter(text[end]);
    if (startsWord && endsWord) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::string explainedUse(std::string_view use) {
  std::string explained(use);
  explainAbbreviations(explained, 0);
  return explained;
}

// `from` may be at most text.size(), or substr throws. Run it once per text: a second run finds
// the same "IBP" and inserts the expansion again.
void explainAbbreviations(std::string& text, std::size_t from) {
  for (const Abbreviation& abbreviation : kAbbreviations) {
    const std::size_t at = findWord(std::string_view(text).substr(from), abbreviation.letters);
    if (at == std::string::npos) continue;
    text.insert(from + at + abbreviation.letters.size(),
                " (" + std::string(abbreviation.meaning) + ")");
  }
}

}  // namespace tavrimon
