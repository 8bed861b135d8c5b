/*
 * Turns a float into print text by way of snprintf's exponent form. The digits and exponent are
 * read back out of that text, trailing zeros are cut, and one of two helpers lays them out after
 * the sign position.
 */
#include "console/screen/list_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tavrimon {

namespace {

constexpr int kSignificantDigits = 7;

// Appends `digits` (significant digits, trailing zeros removed), whose first
// digit has the decimal exponent `exponent`, in plain notation.
void appendPlain(std::string& out, const std::string& digits, int exponent) {
  // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the digit: ".05".
  if (exponent < 0) {
    out.push_back('.');
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits);
    return;
  }
  const auto point = static_cast<std::size_t>(exponent) + 1;
  // 1500000 has digits "15" and exponent 6, so five of its cut zeros come back.
  if (point >= digits.size()) {
    out.append(digits);
    out.append(point - digits.size(), '0');
    return;
  }
  out.append(digits, 0, point);
  out.push_back('.');
  out.append(digits, point, std::string::npos);
}

void appendScientific(std::string& out, const std::string& digits, int exponent) {
  out.push_back(digits[0]);
  if (digits.size() > 1) {
    out.push_back('.');
    out.append(digits, 1, std::string::npos);
  }
  char power[16];
  std::snprintf(power, sizeof power, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  out.append(power);
}

}  // namespace

std::string formatListNumber(float value) {
  // Negative zero equals 0.0f too, so it prints without a minus.
  if (value == 0.0f || std::isnan(value)) return " 0 ";
  std::string out(1, std::signbit(value) ? '-' : ' ');
  if (std::isinf(value)) return out + "1.701412E+38 ";
  // %.6e rounds to seven significant digits: d.dddddde±XX.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1,
                static_cast<double>(std::fabs(value)));
  std::string digits;
  const char* p = buffer;
  // The loop needs an 'e' to stop at, so infinity and NaN must have returned already.
  for (; *p != 'e'; ++p) {
    if (*p != '.') digits.push_back(*p);
  }
  const int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Plain notation while it needs no more than seven digit places.
  const bool plain = exponent >= 0
                         ? exponent < kSignificantDigits
                         : static_cast<int>(digits.size()) - exponent - 1 <= kSignificantDigits;
  // 0.001234567 would need nine places, 7 + 3 - 1, so it becomes 1.234567E-03.
  if (plain) {
    appendPlain(out, digits, exponent);
  } else {
    appendScientific(out, digits, exponent);
  }
  out.push_back(' ');
  return out;
}

}  // namespace tavrimon
