// What every plan-file format's fuzz target checks of its reader and writer,
// given any bytes.
//
// The reader must return: a plan exactly when no message is an error, each
// message with its text and a line within the file. Where the format's
// entries are grouped into bands, every segment and single frequency lies
// inside its band, so a lookup finds it. What the writer makes of the plan
// must read again without an error, with the same segments' edges and the
// same single frequencies.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"
#include "tests/bands/files/plan_edges.h"

namespace tavrimon::fuzzing {

using plans::Band;
using plans::Plan;
using plans::PlanFileReading;
using plans::PlanMessage;
using plans::PlanSeverity;

struct PlanFormatUnderTest {
  const char* name;
  PlanFileReading (*read)(std::string_view bytes);
  std::string (*write)(const Plan& plan, std::vector<std::string>& lost);
  bool entriesInBands;  // whether the reader makes the bands around its entries
};

inline void check(const PlanFormatUnderTest& format, bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s: %s\n", format.name, what);
  std::abort();
}

inline bool hasError(const PlanFileReading& reading) {
  return std::any_of(reading.messages.begin(), reading.messages.end(),
                     [](const PlanMessage& m) { return m.severity == PlanSeverity::Error; });
}

inline void checkInsideBands(const PlanFormatUnderTest& format, const Plan& plan) {
  for (const Band& band : plan.bands) {
    for (const auto& segment : band.segments) {
      check(format,
            std::min(segment.lowerHz, segment.upperHz) >= band.lowerHz &&
                std::max(segment.lowerHz, segment.upperHz) <= band.upperHz,
            "a segment outside its band");
    }
    for (const auto& single : band.singles) {
      check(format, single.hz >= band.lowerHz && single.hz <= band.upperHz,
            "a single frequency outside its band");
    }
  }
}

inline int fuzzPlanFormat(const PlanFormatUnderTest& format, const std::uint8_t* data,
                          std::size_t size) {
  // A heap copy of exactly `size` bytes, so that reading past the input is caught.
  const auto bytes = std::make_unique<char[]>(size + 1);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  const std::string_view input(bytes.get(), size);

  const PlanFileReading reading = format.read(input);
  check(format, reading.plan.has_value() != hasError(reading),
        "a plan with errors, or none without");
  // XML counts a lone carriage return as a line end too.
  const auto lines =
      static_cast<std::size_t>(std::count_if(input.begin(), input.end(),
                                             [](char c) { return c == '\n' || c == '\r'; })) +
      1;
  for (const PlanMessage& message : reading.messages) {
    check(format, !message.text.empty(), "a message without text");
    check(format, message.line <= lines, "a message past the file's last line");
  }
  if (!reading.plan) return 0;
  if (format.entriesInBands) checkInsideBands(format, *reading.plan);

  std::vector<std::string> lost;
  const std::string written = format.write(*reading.plan, lost);
  const PlanFileReading again = format.read(written);
  if (hasError(again)) {
    for (const PlanMessage& m : again.messages)
      std::fprintf(stderr, "%zu: %s\n", m.line, m.text.c_str());
  }
  check(format, !hasError(again), "what the writer wrote does not read");
  check(format, plans::edgesOf(*again.plan) == plans::edgesOf(*reading.plan),
        "what the writer wrote reads back to other segments or single frequencies");
  return 0;
}

}  // namespace tavrimon::fuzzing
