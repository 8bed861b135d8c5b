// The own format in the layout its writer lays it out in, read without
// toml++: toml++ takes over 15,000 instructions an entry, most of a start's
// time for a plan of 10,000 entries, and keeps the whole parsed document in
// memory beside the plan.
//
// It takes a strict part of TOML, the part the writer writes:
//   lines       : blank, a comment of printable ASCII, a header, or
//                 key = value (blanks and tabs around the '=')
//   headers     : [source], [[band]], [[band.segment]], [[band.frequency]],
//                 [[note]], each alone on its line
//   keys        : the format's own (tavrimon_plan.h), bare, each once a table
//   values      : a basic string ("...", with the escapes \b \t \n \f \r \"
//                 \\ \uXXXX \UXXXXXXXX, UTF-8 without control characters), a
//                 decimal integer without sign, underscore or leading zero,
//                 true or false, an array of strings, and for segment and
//                 frequency an array of inline tables ({key=value,...} on one
//                 line); arrays may run over lines
// and only a file without a fault: every required key there, every value of
// its type and in range, every note's band found (a band named as one before
// it is said, as toml++'s reader says it). Anything else (a date, a literal
// or multi-line string, a comment after a value, an error of any kind) is
// no reading here, and toml++'s reader reads the file: so a reading this
// gives is exactly the one toml++'s reader gives (the differential fuzz
// target checks it).
#pragma once

#include <optional>
#include <string_view>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

std::optional<PlanFileReading> readTavrimonPlanLayout(std::string_view bytes);

}  // namespace tavrimon::plans
