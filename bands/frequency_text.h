// Frequencies as people type them and programs print them: "14.074" or
// "14,074" (MHz), "144.800.000" (dots between thousands, as many rigs show),
// "14074k", "14074 kHz", "14.074MHz", "1296M", "14074000" (hertz, as rigctl
// prints it). Read digit by digit, without floating point.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "bands/hertz.h"

namespace tavrimon {

enum class FrequencyUnit { Hz, kHz, MHz, GHz };

// A decimal number as typed: its digits without the decimal separator, and
// how many of them stand after it (value = digits / 10^decimals).
struct TypedNumber {
  std::uint64_t digits = 0;
  unsigned decimals = 0;
};

// A frequency read from a text: the number, the unit it was read in, whether
// that unit was typed or follows from the rule for bare numbers, and the
// frequency in whole hertz.
struct FrequencyReading {
  TypedNumber number;
  FrequencyUnit unit = FrequencyUnit::Hz;
  bool unitTyped = false;
  Hertz hz = 0;
};

// Either a reading or the reason the text is no frequency.
struct FrequencyParse {
  std::optional<FrequencyReading> reading;
  std::string_view problem;
};

// Reads `text`, ignoring ASCII white space of any kind around the number and
// its unit. Without a unit, a number with a decimal point or comma is in
// MHz; a whole number (plain digits, or groups of three digits between dots)
// is in MHz below 1000, in kHz below 1,000,000 and in hertz from 1,000,000 up.
FrequencyParse parseFrequency(std::string_view text);

// Whether `text` is a unit alone ("kHz", "m", ...), as in the two arguments
// "14074" "kHz".
bool isFrequencyUnit(std::string_view text);

// `number` in `unit` as whole hertz; none when that is a fraction of a hertz
// or above kHighestFrequencyHz.
std::optional<Hertz> hertzOf(TypedNumber number, FrequencyUnit unit);

// "Hz", "kHz", "MHz" or "GHz".
std::string_view unitName(FrequencyUnit unit);
// The number as digits with a decimal point where it had one: "14.074", "1296".
std::string numberText(TypedNumber number);
// `hz` in `unit` without trailing zeros: 14074000 Hz in kHz is "14074",
// 145500000 Hz in MHz is "145.5".
std::string frequencyInUnit(Hertz hz, FrequencyUnit unit);
// The same written on to `out`.
void appendFrequencyInUnit(std::string& out, Hertz hz, FrequencyUnit unit);

// The forms accepted, for messages and the usage text (one line, no line feed).
extern const std::string_view kFrequencyFormsText;
// The rule for a bare number, as one sentence (no line feed).
extern const std::string_view kBareNumberRuleText;

}  // namespace tavrimon
