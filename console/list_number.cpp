#include "list_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrimon {

namespace {

constexpr int kSignificantDigits = 7;

// Writes `digits` (significant digits, trailing zeros removed) with the decimal
// exponent `exponent` of the first digit, in plain notation.
std::string plainNotation(const std::string& digits, int exponent) {
  std::string out;
  if (exponent < 0) {
    out = "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  } else if (static_cast<std::size_t>(exponent) + 1 >= digits.size()) {
    out = digits + std::string(static_cast<std::size_t>(exponent) + 1 - digits.size(), '0');
  } else {
    const auto point = static_cast<std::size_t>(exponent) + 1;
    out = digits.substr(0, point) + "." + digits.substr(point);
  }
  return out;
}

std::string scientificNotation(const std::string& digits, int exponent) {
  std::string out = digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char power[16];
  std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + power;
}

}  // namespace

std::string formatListNumber(float value) {
  if (value == 0.0f || std::isnan(value)) return " 0 ";
  const char sign = std::signbit(value) ? '-' : ' ';
  if (std::isinf(value)) return std::string(1, sign) + "1.701412E+38 ";
  // %.6e rounds to seven significant digits: d.dddddde±XX.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                static_cast<double>(std::fabs(value)));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Plain notation while it needs no more than seven digit places.
  const bool plain = exponent >= 0 ? exponent < kSignificantDigits
                                   : static_cast<int>(digits.size()) - exponent - 1 <= kSignificantDigits;
  return sign + (plain ? plainNotation(digits, exponent) : scientificNotation(digits, exponent)) +
         " ";
}

}  // namespace tavrimon
