#include "bands/frequency_text.h"

#include <array>
#include <charconv>
#include <limits>

#include "bands/plan_text.h"

namespace tavrimon {

const std::string_view kFrequencyFormsText =
    "14.074 or 14,074 (MHz), 144.800.000 (dots between thousands), 14074k, \"14074 kHz\" (or "
    "14074 kHz as two arguments), 14.074MHz, 1296M, 14074000 (hertz); units Hz, kHz, MHz, GHz, "
    "k, M, G in any case (but m, metres); a band's name: 20m, 2m, 70cm";
const std::string_view kBareNumberRuleText =
    "Without a unit, a number with a decimal point or comma is in MHz, and a whole number is "
    "in MHz below 1000, in kHz below 1,000,000 and in hertz from 1,000,000 up.";

namespace {

struct UnitSpelling {
  std::string_view lowerCase;
  FrequencyUnit unit;
};

constexpr std::array<UnitSpelling, 7> kUnitSpellings = {{
    {"hz", FrequencyUnit::Hz},
    {"khz", FrequencyUnit::kHz},
    {"mhz", FrequencyUnit::MHz},
    {"ghz", FrequencyUnit::GHz},
    {"k", FrequencyUnit::kHz},
    {"m", FrequencyUnit::MHz},
    {"g", FrequencyUnit::GHz},
}};

// ASCII white space, every kind alike: a frequency pasted or captured from
// another program may carry a line end or a tab about it.
bool isWhiteSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}
using plans::isDigit;
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lowerCase(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<FrequencyUnit> unitOf(std::string_view text) {
  // A lower-case "m" after a number is metres, as band names are written ("2m"), never MHz.
  if (text == "m") return std::nullopt;
  for (const UnitSpelling& spelling : kUnitSpellings) {
    if (text.size() != spelling.lowerCase.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < text.size(); ++i)
      same = same && lowerCase(text[i]) == spelling.lowerCase[i];
    if (same) return spelling.unit;
  }
  return std::nullopt;
}

unsigned decimalExponent(FrequencyUnit unit) {
  switch (unit) {
    case FrequencyUnit::Hz:
      return 0;
    case FrequencyUnit::kHz:
      return 3;
    case FrequencyUnit::MHz:
      return 6;
    case FrequencyUnit::GHz:
      return 9;
  }
  return 0;
}

// 10^exponent, or none when it does not fit.
std::optional<std::uint64_t> powerOfTen(unsigned exponent) {
  std::uint64_t value = 1;
  for (unsigned i = 0; i < exponent; ++i) {
    if (value > std::numeric_limits<std::uint64_t>::max() / 10) return std::nullopt;
    value *= 10;
  }
  return value;
}

// The number part's shape: how its digits are split by separators.
struct NumberShape {
  bool grouped = false;  // two or more separators: digits in groups of three
  bool decimal = false;  // one separator: a decimal point or comma
};

// Checks the digits and separators of `text`; none when they are no number.
std::optional<NumberShape> shapeOf(std::string_view text) {
  std::size_t separators = 0;
  char separator = 0;
  for (char c : text) {
    if (isDigit(c)) continue;
    if (c != '.' && c != ',') return std::nullopt;
    if (separators > 0 && c != separator) return std::nullopt;
    separator = c;
    ++separators;
  }
  if (text.empty() || !isDigit(text.front()) || !isDigit(text.back())) return std::nullopt;
  if (separators == 0) return NumberShape{};
  if (separators == 1) return NumberShape{.decimal = true};
  // Groups of three after a first group of one to three digits.
  std::size_t group = 0;
  bool first = true;
  for (char c : text) {
    if (isDigit(c)) {
      ++group;
      continue;
    }
    if (group == 0 || group > 3 || (!first && group != 3)) return std::nullopt;
    first = false;
    group = 0;
  }
  if (group != 3) return std::nullopt;
  return NumberShape{.grouped = true};
}

constexpr std::string_view kTooLarge = "it is out of range";
constexpr std::string_view kFinerThanAHertz = "it is finer than a hertz";

// Appends a digit to `number` after the decimal point if it has one; false
// when the digits no longer fit.
bool appendDigit(TypedNumber& number, std::uint64_t digit, bool afterSeparator) {
  if (number.digits > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
  number.digits = number.digits * 10 + digit;
  if (afterSeparator) ++number.decimals;
  return true;
}

}  // namespace

bool isFrequencyUnit(std::string_view text) {
  return unitOf(trimmed(text)).has_value();
}

std::optional<Hertz> hertzOf(TypedNumber number, FrequencyUnit unit) {
  const unsigned exponent = decimalExponent(unit);
  std::uint64_t hz = 0;
  if (number.decimals <= exponent) {
    const std::uint64_t scale = *powerOfTen(exponent - number.decimals);
    if (number.digits > kHighestFrequencyHz / scale) return std::nullopt;
    hz = number.digits * scale;
  } else {
    const std::optional<std::uint64_t> divisor = powerOfTen(number.decimals - exponent);
    if (!divisor) return number.digits == 0 ? std::optional<Hertz>(0) : std::nullopt;
    if (number.digits % *divisor != 0) return std::nullopt;
    hz = number.digits / *divisor;
  }
  if (hz > kHighestFrequencyHz) return std::nullopt;
  return hz;
}

FrequencyParse parseFrequency(std::string_view text) {
  std::string_view rest = trimmed(text);
  if (rest.empty()) return {.reading = std::nullopt, .problem = "it is empty"};
  if (rest.front() == '-') return {.reading = std::nullopt, .problem = "it is negative"};

  std::size_t unitStart = rest.size();
  while (unitStart > 0 && isLetter(rest[unitStart - 1])) --unitStart;
  const std::string_view unitText = rest.substr(unitStart);
  const std::string_view numberPart = trimmed(rest.substr(0, unitStart));
  std::optional<FrequencyUnit> typedUnit;
  if (!unitText.empty()) {
    typedUnit = unitOf(unitText);
    if (!typedUnit) {
      return {.reading = std::nullopt,
              .problem =
                  unitText == "m" ? "m is metres: megahertz are MHz or M" : "its unit is unknown"};
    }
  }

  const std::optional<NumberShape> shape = shapeOf(numberPart);
  if (!shape) return {.reading = std::nullopt, .problem = "it is not a number"};

  // A number with a decimal separator is in its typed unit or in MHz, so the
  // place of the hertz among its decimals is known before its digits are read.
  const unsigned hertzPlace = decimalExponent(typedUnit.value_or(FrequencyUnit::MHz));
  FrequencyReading reading;
  bool afterSeparator = false;
  unsigned pendingZeros = 0;  // zeros after the decimal point, kept only if a digit follows
  for (char c : numberPart) {
    if (!isDigit(c)) {
      afterSeparator = shape->decimal;
      continue;
    }
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (afterSeparator && digit == 0) {
      ++pendingZeros;
      continue;
    }
    if (afterSeparator && reading.number.decimals + pendingZeros >= hertzPlace)
      return {.reading = std::nullopt, .problem = kFinerThanAHertz};
    for (; pendingZeros > 0; --pendingZeros) {
      if (!appendDigit(reading.number, 0, true))
        return {.reading = std::nullopt, .problem = kTooLarge};
    }
    if (!appendDigit(reading.number, digit, afterSeparator))
      return {.reading = std::nullopt, .problem = kTooLarge};
  }

  reading.unitTyped = typedUnit.has_value();
  if (typedUnit) {
    reading.unit = *typedUnit;
  } else if (shape->decimal) {
    reading.unit = FrequencyUnit::MHz;
  } else if (reading.number.digits < 1000) {
    reading.unit = FrequencyUnit::MHz;
  } else if (reading.number.digits < 1'000'000) {
    reading.unit = FrequencyUnit::kHz;
  } else {
    reading.unit = FrequencyUnit::Hz;
  }

  const std::optional<Hertz> hz = hertzOf(reading.number, reading.unit);
  if (!hz || *hz == 0) return {.reading = std::nullopt, .problem = kTooLarge};
  reading.hz = *hz;
  return {.reading = reading, .problem = {}};
}

std::string_view unitName(FrequencyUnit unit) {
  switch (unit) {
    case FrequencyUnit::Hz:
      return "Hz";
    case FrequencyUnit::kHz:
      return "kHz";
    case FrequencyUnit::MHz:
      return "MHz";
    case FrequencyUnit::GHz:
      return "GHz";
  }
  return "Hz";
}

std::string numberText(TypedNumber number) {
  std::string digits = std::to_string(number.digits);
  if (number.decimals == 0) return digits;
  if (digits.size() <= number.decimals) digits.insert(0, number.decimals + 1 - digits.size(), '0');
  digits.insert(digits.size() - number.decimals, 1, '.');
  return digits;
}

void appendFrequencyInUnit(std::string& out, Hertz hz, FrequencyUnit unit) {
  // Built in place: every printed plan and answer writes hundreds of these.
  unsigned places = decimalExponent(unit);
  const std::uint64_t scale = *powerOfTen(places);
  std::array<char, 48> text{};
  char* end = std::to_chars(text.data(), text.data() + text.size(), hz / scale).ptr;
  std::uint64_t fraction = hz % scale;
  if (fraction != 0) {
    for (; fraction % 10 == 0; fraction /= 10) --places;  // no trailing zeros
    *end++ = '.';
    for (unsigned place = places; place-- > 0; fraction /= 10)
      end[place] = static_cast<char>('0' + fraction % 10);
    end += places;
  }
  out.append(text.data(), end);
}

std::string frequencyInUnit(Hertz hz, FrequencyUnit unit) {
  std::string text;
  appendFrequencyInUnit(text, hz, unit);
  return text;
}

}  // namespace tavrimon
