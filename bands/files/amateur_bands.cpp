// The amateur bands from 2200 m to 1.2 cm, each with the widest edges of
// the three ITU regions.
#include "bands/files/amateur_bands.h"

#include <span>
#include <string>

namespace tavrimon::plans {

namespace {

// Looks up amateur bands in one constant table, by a range of frequencies or by a written name,
// and answers with a pointer into it or null. The rows rise without overlapping, so a range lies
// in one row at most. The table lives as long as the program, so callers may keep the pointers and
// compare them, as bandsOfEntries does to tell whether neighbouring entries share a band.
constexpr Hertz kHz = 1'000;
constexpr Hertz kMHz = 1'000'000;

// Each name must be the number, one blank and "m" or "cm", the spelling amateurBandNamed builds
// before it compares.
constexpr AmateurBand kAmateurBands[] = {
    {"2200 m", 135'700, 137'800},           {"630 m", 472 * kHz, 479 * kHz},
    {"160 m", 1'800 * kHz, 2'000 * kHz},    {"80 m", 3'500 * kHz, 4'000 * kHz},
    {"60 m", 5'250 * kHz, 5'450 * kHz},     {"40 m", 7'000 * kHz, 7'300 * kHz},
    {"30 m", 10'100 * kHz, 10'150 * kHz},   {"20 m", 14'000 * kHz, 14'350 * kHz},
    {"17 m", 18'068 * kHz, 18'168 * kHz},   {"15 m", 21'000 * kHz, 21'450 * kHz},
    {"12 m", 24'890 * kHz, 24'990 * kHz},   {"10 m", 28'000 * kHz, 29'700 * kHz},
    {"6 m", 50 * kMHz, 54 * kMHz},          {"4 m", 69'900 * kHz, 70'500 * kHz},
    {"2 m", 144 * kMHz, 148 * kMHz},        {"1.25 m", 220 * kMHz, 225 * kMHz},
    {"70 cm", 420 * kMHz, 450 * kMHz},      {"33 cm", 902 * kMHz, 928 * kMHz},
    {"23 cm", 1'240 * kMHz, 1'300 * kMHz},  {"13 cm", 2'300 * kMHz, 2'450 * kMHz},
    {"9 cm", 3'300 * kMHz, 3'500 * kMHz},   {"6 cm", 5'650 * kMHz, 5'925 * kMHz},
    {"3 cm", 10'000 * kMHz, 10'500 * kMHz}, {"1.2 cm", 24'000 * kMHz, 24'250 * kMHz},
};

}  // namespace

std::span<const AmateurBand> amateurBands() {
  return kAmateurBands;
}

const AmateurBand* amateurBandHolding(Hertz lowerHz, Hertz upperHz) {
  for (const AmateurBand& band : kAmateurBands) {
    // Both ends must be inside: 14,340,000 to 14,360,000 Hz gives null, while equal edges at
    // 14,350,000 still give "20 m".
    if (lowerHz >= band.lowerHz && upperHz <= band.upperHz) return &band;
  }
  return nullptr;
}

bool isBandLengthUnit(std::string_view text) {
  return text == "m" || text == "cm" || text == "CM" || text == "Cm" || text == "cM";
}

const AmateurBand* amateurBandNamed(std::string_view text) {
  // The number, then its unit, white space anywhere between and around.
  std::string number;
  std::string unit;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
    // Once the unit has begun, digits join it, so "20m2" has the unit "m2" and is refused.
    if (unit.empty() && ((c >= '0' && c <= '9') || c == '.')) {
      number += c;
    } else {
      unit += c;
    }
  }
  if (number.empty() || !isBandLengthUnit(unit)) return nullptr;
  // "70 CM" becomes "70 cm"; the number is compared as text, so "20.0m" finds nothing.
  const std::string name = number + (unit == "m" ? " m" : " cm");
  for (const AmateurBand& band : kAmateurBands) {
    if (band.name == name) return &band;
  }
  return nullptr;
}

}  // namespace tavrimon::plans
