// What the screens' tables say that their grammar cannot carry, or print by
// a slip, kept as data beside their lines (entries counted from 0, as
// SourceLine counts them). The screens stay as they are printed.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "bands/read_scale_diagram.h"

namespace tavrimon::plans {

// 50 MHz: "FM" in the left column (line 31) stands beside the 51.410 to
// 51.590 bracket (opened on line 30), which has no use of its own; it names
// that bracket, not the segment from 51.000 up, which is "All mode".
inline constexpr std::array<NameOfBracket, 1> k50MHzExceptions = {{{30, 29}}};

// The names of brackets each diagram gives in its left column, by plan id.
struct DiagramExceptions {
  std::string_view planId;
  std::span<const NameOfBracket> namesOfBrackets;
};

inline constexpr std::array<DiagramExceptions, 1> kDiagramExceptions = {{{"50", k50MHzExceptions}}};

// A number a table entry prints where another is meant: the plans' data
// reads the entry with `meant` in place of the word `printed`, and the plan
// gets a note headed kSlipNoteHeading that gives `reason`.
struct PrintedSlip {
  std::string_view table;
  std::size_t index;
  std::string_view printed;
  std::string_view meant;
  std::string_view reason;
};

inline constexpr std::string_view kSlipNoteHeading = "Screen misprint corrected";

inline constexpr std::array<PrintedSlip, 2> kPrintedSlips = {{
    // Every other beacon window is 2 kHz wide and starts where Digimode ends.
    {"HF plan, 24 MHz", 2, "24921", "24929",
     "24921 is printed on the screen where 24929 is meant: the beacon window (IBP) starts where "
     "the Digimode segment below it ends, 24929 kHz, and is 2 kHz wide, as on 14, 18 and 21 MHz "
     "(14099, 18109, 21149 kHz); 24921 would overlap that segment."},
    // The output rows repeat the input rows 6 MHz up: 1291.481 there.
    {"1200 MHz plan, blank above NBFM output", 0, "1297.491", "1297.481",
     "1297.491 is printed on the screen where 1297.481 is meant: the blank segment starts where "
     "the NBFM repeater output ends, 1297.481 MHz, as the one 6 MHz below starts where the "
     "repeater input ends (1291.481 MHz); 1297.491 would leave 1297.481 to 1297.491 MHz in no "
     "segment."},
}};

}  // namespace tavrimon::plans
