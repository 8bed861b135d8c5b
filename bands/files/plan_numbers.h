// Frequencies as plan files write them: decimal numbers in hertz or in
// megahertz, read from their text so that 1.838 MHz is exactly 1838000 Hz,
// and written back the same way.
#pragma once

#include <string>
#include <string_view>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// The hertz `text` means in units of `unit` hertz (1 or 1000000), or why it
// means none: problem is then "is not a number", "is negative", "is above
// 3000 GHz" (the highest frequency of hertz.h) or "is not a whole number of
// hertz". The text is JSON's number
// grammar: an optional minus, digits, an optional fraction and exponent.
inline constexpr std::string_view kNotWholeHertz = "is not a whole number of hertz";
struct HertzReading {
  Hertz hz = 0;
  std::string_view problem;
  bool ok() const { return problem.empty(); }
};
HertzReading hertzFromDecimal(std::string_view text, Hertz unit);

// The hertz an integer's text means (gqrx and SDR# write only integers):
// as hertzFromDecimal, and a number with a fraction or an exponent "is not
// a whole number of hertz".
HertzReading hertzFromInteger(std::string_view text);

// `hz` in units of `unit` hertz, with no trailing zeros: 1838000 Hz in
// megahertz is "1.838", 7000000 is "7".
std::string decimalFromHertz(Hertz hz, Hertz unit);

}  // namespace tavrimon::plans
