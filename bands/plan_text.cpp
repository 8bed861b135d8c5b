// Small readings of screen text shared by the plan readers.
#include "bands/plan_text.h"

#include <cstddef>
#include <vector>

namespace tavrimon::plans {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}

bool isLetter(char c) {
  return isLower(c) || (c >= 'A' && c <= 'Z');
}

std::vector<std::string_view> splitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool allDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!isDigit(c)) return false;
  }
  return true;
}

// `digits` as a fraction of `unit`: "09" of a million is 90 000.
std::optional<Hertz> fractionOf(std::string_view digits, Hertz unit) {
  Hertz value = 0;
  Hertz place = unit;
  for (const char c : digits) {
    if (place % 10 != 0) return std::nullopt;  // finer than a hertz
    place /= 10;
    value += static_cast<Hertz>(c - '0') * place;
  }
  return value;
}

}  // namespace

std::string_view trimBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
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
    if (blanks >= 2) result += ' ';
    blanks = 0;
    result += c;
  }
  return result;
}

bool isFrequencyWord(std::string_view word) {
  const std::vector<std::string_view> groups = splitOn(word, '.');
  if (groups.size() < 2 || groups.size() > 3) return false;
  for (const std::string_view group : groups) {
    if (!allDigits(group)) return false;
  }
  if (groups[1].size() < 2 || groups[1].size() > 4) return false;
  return groups.size() == 2 || groups[1].size() == 3;
}

std::optional<Hertz> readFrequency(std::string_view digits, Hertz unit) {
  const std::vector<std::string_view> groups = splitOn(digits, '.');
  if (groups.size() > 3) return std::nullopt;
  for (const std::string_view group : groups) {
    if (!allDigits(group)) return std::nullopt;
  }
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
    const std::optional<Hertz> fraction = fractionOf(groups[2], unit / 1000);
    if (!fraction) return std::nullopt;
    value += *fraction;
  }
  return value;
}

void continueText(std::string& text, std::string_view next) {
  next = trimBlanks(next);
  if (next.empty()) return;
  if (text.empty()) {
    text = next;
    return;
  }
  const bool brokenWord = text.size() >= 2 && text.back() == '-' &&
                          isLetter(text[text.size() - 2]) && isLower(next.front());
  if (brokenWord) {
    text.pop_back();
  } else {
    text += ' ';
  }
  text += next;
}

std::string bandNameFromEdges(Hertz lowerHz, Hertz upperHz) {
  const auto megahertz = [](Hertz hz) {
    std::string text = std::to_string(hz / kMegahertz);
    Hertz rest = hz % kMegahertz;
    if (rest != 0) {
      std::string fraction = std::to_string(kMegahertz + rest).substr(1);
      while (fraction.back() == '0') fraction.pop_back();
      text += '.' + fraction;
    }
    return text;
  };
  return megahertz(lowerHz) + "-" + megahertz(upperHz) + " MHz";
}

}  // namespace tavrimon::plans
