// Small readings of screen text shared by the plan readers.
#include "bands/plan_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "bands/plan_read_error.h"

namespace tavrimon::plans {

namespace {

// The letter tests cover ASCII only and do not depend on the locale; a byte of a UTF-8 sequence is
// never a letter here.
bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}

bool isLetter(char c) {
  return isLower(c) || (c >= 'A' && c <= 'Z');
}

// The groups of a number between its points. The readers take at most
// three, so only those are kept; `count` tells how many there are in all.
struct Groups {
  std::array<std::string_view, 3> kept{};
  std::size_t count = 0;

  // The span points into this object's own array, so the Groups it is taken from must be a
  // variable that outlives it. With more than three groups it gives the first three, so a caller
  // checks count first.
  std::span<const std::string_view> parts() const {
    return std::span(kept).first(std::min(count, kept.size()));
  }
};

// Splits at each point: "70.312.5" gives "70", "312" and "5". The loop runs one step past the last
// character so that the final group is closed too. Empty text therefore gives one empty group,
// never none, and "50." gives "50" and an empty one.
Groups groupsOf(std::string_view text) {
  Groups groups;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '.') continue;
    if (groups.count < groups.kept.size())
      groups.kept[groups.count] = text.substr(start, i - start);
    ++groups.count;
    start = i + 1;
  }
  return groups;
}

bool allDigits(std::string_view text) {
  // An empty group is not a number; this is what turns away "50." and "70..5".
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// `digits` as a fraction of `unit`: "09" of a million is 90 000.
std::optional<Hertz> fractionOf(std::string_view digits, Hertz unit) {
  Hertz value = 0;
  // The worth of the digit before the current one, a tenth after each step. For "09" of a million
  // it goes to 100 000, which adds 0, then to 10 000, which adds 90 000. A seventh decimal of a
  // megahertz is refused even when it is a 0.
  Hertz place = unit;
  for (const char c : digits) {
    if (place % 10 != 0) return std::nullopt;  // finer than a hertz
    place /= 10;
    value += static_cast<Hertz>(c - '0') * place;
  }
  return value;
}

}  // namespace

std::pair<std::string_view, std::string_view> splitLeadingNumber(std::string_view text) {
  std::size_t end = 0;
  while (end < text.size() && (isDigit(text[end]) || text[end] == '.')) ++end;
  return {text.substr(0, end), text.substr(end)};
}

std::string collapseBlanks(std::string_view text) {
  std::string result;
  for (const char c : trimBlanks(text)) {
    if (c == ' ' && !result.empty() && result.back() == ' ') continue;
    result += c;
  }
  return result;
}

std::string closeLetterSpacing(std::string_view text) {
  const std::string_view trimmed = trimBlanks(text);
  // Spaced apart: no two letters side by side; words stand two or more blanks apart.
  bool spaced = trimmed.size() >= 3;
  // One pair of neighbours without a blank between them is enough to leave the text as it stands,
  // so an ordinary title keeps its blanks.
  for (std::size_t i = 1; spaced && i < trimmed.size(); ++i) {
    if (trimmed[i] != ' ' && trimmed[i - 1] != ' ') spaced = false;
  }
  if (!spaced) return std::string(trimmed);
  std::string result;
  std::size_t blanks = 0;
  for (const char c : trimmed) {
    if (c == ' ') {
      ++blanks;
      continue;
    }
    // A single blank only parts letters and is dropped; two or more stand for a word gap and
    // become one blank, so "A B  C D" becomes "AB CD".
    if (blanks >= 2) result += ' ';
    blanks = 0;
    result += c;
  }
  return result;
}

bool isFrequencyWord(std::string_view word) {
  if (word.empty() || !isDigit(word.front())) return false;  // most words of text, told at once
  const Groups groups = groupsOf(word);
  if (groups.count < 2 || groups.count > 3) return false;
  for (const std::string_view group : groups.parts()) {
    if (!allDigits(group)) return false;
  }
  const std::size_t middle = groups.kept[1].size();
  if (middle < 2 || middle > 4) return false;
  // With a third group the middle one must be exactly three digits, as it counts thousandths:
  // "70.312.5" passes, "70.31.5" does not. Without one, two to four digits will do.
  return groups.count == 2 || middle == 3;
}

std::optional<Hertz> readFrequency(std::string_view digits, Hertz unit) {
  const Groups split = groupsOf(digits);
  if (split.count > 3) return std::nullopt;
  const std::span<const std::string_view> groups = split.parts();
  for (const std::string_view group : groups) {
    if (!allDigits(group)) return std::nullopt;
  }
  // Nine digits keep the whole part below 10^9, so its product with a million stays below 10^15.
  if (groups[0].size() > 9) return std::nullopt;
  Hertz whole = 0;
  for (const char c : groups[0]) whole = whole * 10 + static_cast<Hertz>(c - '0');
  Hertz value = whole * unit;
  if (groups.size() >= 2) {
    const std::optional<Hertz> fraction = fractionOf(groups[1], unit);
    if (!fraction) return std::nullopt;
    value += *fraction;
  }
  if (groups.size() == 3) {
    // The middle group counts thousandths of the unit, the last a fraction of one.
    if (groups[1].size() != 3 || unit % 1000 != 0) return std::nullopt;
    // For "70.312.5" in MHz the sum is 70 000 000, then 312 000, then "5" as a fraction of 1000
    // Hz, which is 500: 70 312 500 in all.
    const std::optional<Hertz> fraction = fractionOf(groups[2], unit / 1000);
    if (!fraction) return std::nullopt;
    value += *fraction;
  }
  return value;
}

// Both checks are needed: readFrequency alone would take "50" without a point, and isFrequencyWord
// alone would pass "70.312.5000", which is finer than a hertz.
Hertz megahertzAt(SourceLine where, std::string_view word) {
  const std::optional<Hertz> hz =
      isFrequencyWord(word) ? readFrequency(word, kMegahertz) : std::nullopt;
  if (!hz) failAt(where, "\"" + std::string(word) + "\" is no frequency in MHz");
  return *hz;
}

Hertz kilohertzAt(SourceLine where, std::string_view word) {
  const std::optional<Hertz> hz =
      word.find('.') == std::string_view::npos ? readFrequency(word, kKilohertz) : std::nullopt;
  if (!hz) failAt(where, "\"" + std::string(word) + "\" is no frequency in kHz");
  return *hz;
}

void continueText(std::string& text, std::string_view next) {
  next = trimBlanks(next);
  if (next.empty()) return;
  if (text.empty()) {
    text = next;
    return;
  }
  // The hyphen goes only between a letter and a lower-case letter. "Packet-" followed by "Radio"
  // keeps it and gains a blank, and so does a hyphen standing alone as a dash.
  const bool brokenWord = text.size() >= 2 && text.back() == '-' &&
                          isLetter(text[text.size() - 2]) && isLower(next.front());
  if (brokenWord) {
    text.pop_back();
  } else {
    text += ' ';
  }
  text += next;
}

void spanSegments(Band& band) {
  band.lowerHz = band.segments.front().lowerHz;
  band.upperHz = band.segments.front().upperHz;
  for (const Segment& segment : band.segments) {
    band.lowerHz = std::min(band.lowerHz, segment.lowerHz);
    band.upperHz = std::max(band.upperHz, segment.upperHz);
  }
}

std::string bandNameFromEdges(Hertz lowerHz, Hertz upperHz) {
  const auto megahertz = [](Hertz hz) {
    std::string text = std::to_string(hz / kMegahertz);
    Hertz rest = hz % kMegahertz;
    if (rest != 0) {
      // Adding a million before the text is made keeps the leading zeros: a rest of 20 000 becomes
      // "1020000", then "020000", then "02". As the rest is not 0, a digit other than 0 stops the
      // trimming below.
      std::string fraction = std::to_string(kMegahertz + rest).substr(1);
      while (fraction.back() == '0') fraction.pop_back();
      text += '.' + fraction;
    }
    return text;
  };
  return megahertz(lowerHz) + "-" + megahertz(upperHz) + " MHz";
}

}  // namespace tavrimon::plans
