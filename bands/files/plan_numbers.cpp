// Decimal frequencies read digit by digit, without floating point.
#include "bands/files/plan_numbers.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "bands/plan_text.h"

namespace tavrimon::plans {

namespace {

constexpr std::string_view kNotANumber = "is not a number";
constexpr std::string_view kNegative = "is negative";
constexpr std::string_view kTooLarge = "is above 3000 GHz";
constexpr std::string_view kNotWhole = kNotWholeHertz;

// The power of ten `unit` is (1 is 0, 1000000 is 6).
int decimalExponent(Hertz unit) {
  // Counts the divisions by ten until one digit is left; a unit of 1 needs none.
  int exponent = 0;
  while (unit >= 10) {
    unit /= 10;
    ++exponent;
  }
  return exponent;
}

// Returns `at` unchanged when no digit stands there, which is how the callers tell that digits are
// missing.
std::size_t skipDigits(std::string_view text, std::size_t at) {
  while (at < text.size() && isDigit(text[at])) ++at;
  return at;
}

}  // namespace

// Two quick paths take the common shapes, and whatever they do not settle falls through to the
// general one. That one keeps the digits and a power of ten apart: "7.1e0" in MHz is the digits 71
// and the exponent 6 - 1 + 0 = 5, so 7100000 Hz.
HertzReading hertzFromDecimal(std::string_view text, Hertz unit) {
  // Plain digits, as most files write their hertz: no copy, no exponent.
  if (!text.empty() && text.size() <= 19 && skipDigits(text, 0) == text.size()) {
    Hertz plain = 0;
    // At most 19 digits come here, and the largest such number is below 2^64, so the sum cannot
    // wrap in 64 unsigned bits.
    for (const char digit : text) plain = plain * 10 + static_cast<Hertz>(digit - '0');
    // Compared with the quotient before multiplying, so that the product cannot overflow.
    if (plain > kHighestFrequencyHz / unit) return {0, kTooLarge};
    return {plain * unit, {}};
  }
  // Whole digits, a point and no more fraction digits than the unit has
  // places, as MHz files write their hertz: read at once, with no copy.
  const std::size_t point = skipDigits(text, 0);
  const int places = decimalExponent(unit);
  // A unit of 1 has no places, so "7.0" in hertz is left to the general path, as is a longer
  // fraction.
  if (point > 0 && point <= 12 && point < text.size() && text[point] == '.') {
    const std::size_t fractionEnd = skipDigits(text, point + 1);
    const std::size_t fraction = fractionEnd - point - 1;
    if (fractionEnd == text.size() && fraction > 0 &&
        fraction <= static_cast<std::size_t>(places)) {
      Hertz whole = 0;
      for (std::size_t i = 0; i < point; ++i)
        whole = whole * 10 + static_cast<Hertz>(text[i] - '0');
      Hertz part = 0;
      for (std::size_t i = point + 1; i < fractionEnd; ++i)
        part = part * 10 + static_cast<Hertz>(text[i] - '0');
      // Fills the fraction up to the unit's places: in "1.838" MHz the part 838 becomes 838000,
      // and with the whole 1 makes 1838000.
      for (std::size_t i = fraction; i < static_cast<std::size_t>(places); ++i) part *= 10;
      if (whole > kHighestFrequencyHz / unit) return {0, kTooLarge};
      const Hertz hz = whole * unit + part;
      // The whole part may equal the limit and the fraction still pass it, as in 3000000.5 MHz.
      if (hz > kHighestFrequencyHz) return {0, kTooLarge};
      return {hz, {}};
    }
  }
  std::size_t at = 0;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) ++at;
  const std::size_t wholeEnd = skipDigits(text, at);
  // Empty text, a lone minus and ".5" all stop here, for want of a digit before the point.
  if (wholeEnd == at) return {0, kNotANumber};
  std::string digits(text.substr(at, wholeEnd - at));
  // The power of ten that the collected digits, read as one whole number, are to be multiplied by.
  long exponent = places;
  at = wholeEnd;
  if (at < text.size() && text[at] == '.') {
    const std::size_t fractionEnd = skipDigits(text, at + 1);
    if (fractionEnd == at + 1) return {0, kNotANumber};
    digits += text.substr(at + 1, fractionEnd - at - 1);
    exponent -= static_cast<long>(fractionEnd - at - 1);
    at = fractionEnd;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    const bool down = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    const std::size_t end = skipDigits(text, at);
    if (end == at) return {0, kNotANumber};
    long written = 0;
    for (; at < end; ++at) {
      // Stops growing at a million, far beyond any usable exponent, so a long row of digits cannot
      // overflow; `at` still moves past them all.
      if (written < 1'000'000) written = written * 10 + (text[at] - '0');
    }
    exponent += down ? -written : written;
  }
  if (at != text.size()) return {0, kNotANumber};
  // Leading zeros say nothing; trailing ones move into the exponent.
  const std::size_t first = digits.find_first_not_of('0');
  // Only zeros: the value is 0 whatever the exponent, though "-0" is still called negative.
  if (first == std::string::npos) return {0, negative ? kNegative : std::string_view{}};
  if (negative) return {0, kNegative};
  digits.erase(0, first);
  // Ends at the latest on the leading digit, which is not 0. "1.8380" MHz goes from 18380 and
  // exponent 2 to 1838 and exponent 3.
  while (digits.back() == '0') {
    digits.pop_back();
    ++exponent;
  }
  // The last digit is not 0 by now, so a negative exponent means a real part of a hertz: 1.8380001
  // MHz ends with -1.
  if (exponent < 0) return {0, kNotWhole};
  // Checked before the zeros are appended, or "1e999999" would build a string of a million
  // characters.
  if (static_cast<long>(digits.size()) + exponent > 20) return {0, kTooLarge};
  digits.append(static_cast<std::size_t>(exponent), '0');
  Hertz hz = 0;
  for (const char digit : digits) {
    const auto value = static_cast<Hertz>(digit - '0');
    // Twenty digits may still be too many for the type, so each step is tested before it is taken.
    if (hz > (~Hertz{0} - value) / 10) return {0, kTooLarge};
    hz = hz * 10 + value;
  }
  if (hz > kHighestFrequencyHz) return {0, kTooLarge};
  return {hz, {}};
}

HertzReading hertzFromInteger(std::string_view text) {
  const HertzReading reading = hertzFromDecimal(text, 1);
  const auto fractionOrExponent = [](char c) { return c == '.' || c == 'e' || c == 'E'; };
  // "7.0" is a good 7 Hz to hertzFromDecimal but is refused here; a reading that already failed
  // keeps its own reason, so "-1.5" is negative.
  if (reading.ok() && std::any_of(text.begin(), text.end(), fractionOrExponent))
    return {0, kNotWhole};
  return reading;
}

std::string decimalFromHertz(Hertz hz, Hertz unit) {
  std::string text = std::to_string(hz / unit);
  const Hertz rest = hz % unit;
  if (rest != 0) {
    // Adding the unit keeps the fraction's leading zeros: for 7050000 Hz in MHz the rest 50000
    // becomes "1050000", then "050000", then "05", which gives "7.05".
    std::string fraction = std::to_string(unit + rest).substr(1);
    while (fraction.back() == '0') fraction.pop_back();
    text += '.' + fraction;
  }
  return text;
}

}  // namespace tavrimon::plans
