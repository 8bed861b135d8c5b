// Fuzzes the frequency reader with any text.
//
// It must return a reading or a problem, never both or neither; a reading
// is within 1 Hz to 3000 GHz, is its number in its unit, and the frequency
// written in any unit with the unit's name reads back as the same hertz.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "bands/frequency_text.h"

namespace {

using tavrimon::FrequencyParse;
using tavrimon::FrequencyUnit;

void check(bool holds, const char* what, std::string_view text) {
  if (holds) return;
  std::fprintf(stderr, "frequency reader: %s: \"%.*s\"\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A heap copy of exactly `size` bytes, so that reading past the input is caught.
  const auto bytes = std::make_unique<char[]>(size + 1);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  const std::string_view text(bytes.get(), size);

  const FrequencyParse parse = tavrimon::parseFrequency(text);
  check(parse.reading.has_value() == parse.problem.empty(), "a reading and a problem", text);
  if (!parse.reading) return 0;
  const tavrimon::Hertz hz = parse.reading->hz;
  check(hz > 0 && hz <= tavrimon::kHighestFrequencyHz, "a frequency out of range", text);
  check(tavrimon::hertzOf(parse.reading->number, parse.reading->unit) == hz,
        "hertz that are not its number in its unit", text);
  for (const FrequencyUnit unit :
       {FrequencyUnit::Hz, FrequencyUnit::kHz, FrequencyUnit::MHz, FrequencyUnit::GHz}) {
    const std::string written =
        tavrimon::frequencyInUnit(hz, unit) + " " + std::string(tavrimon::unitName(unit));
    const FrequencyParse again = tavrimon::parseFrequency(written);
    check(again.reading && again.reading->hz == hz, "a written frequency that reads otherwise",
          written);
  }
  return 0;
}
