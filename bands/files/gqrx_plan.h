// gqrx's band plan, bandplan.csv: one entry per line, as gqrx reads it.
//
//   file    = { line "\n" }                 (a "\r" before "\n" is dropped)
//   line    = blank | comment | entry
//   comment = [blanks] "#" { any }
//   entry   = min "," max "," mode "," step "," color "," name { "," any }
//   min, max, step = digits                 (hertz; a step of 0, or none, is none)
//   color   = "#" 6 or 8 hex digits         (#RRGGBB or #AARRGGBB)
//
// gqrx's loader (src/qtgui/bandplan.cpp) reads the file line by line, each
// trimmed of white space; it skips a blank line and one starting with "#",
// and passes over, with a log line, a line of fewer than six fields (left
// out here with a warning). Fields are split on every comma, with no
// quoting; min and max are read with toLongLong, step with toInt, color with
// QColor (an invalid one draws black: a warning here) and mode and name
// trimmed. A number gqrx cannot read it takes as 0; here that is an error.
// The name is the sixth field, so a name with a comma keeps only its text
// up to the comma, as in gqrx (a warning says what is left out). Nothing
// else fails the file; it keeps every entry, in the file's order, and its
// look-up (getBandsEncompassing) names each entry with min <= f <= max, in
// the file's order: overlapping entries are all named, and an entry whose
// max is below its min is found nowhere (left out here with a warning). A
// file with no entries at all holds no plan. A lone CR ends a line too.
//
// An entry is [min, max], edges included; min equal to max is a single
// frequency. Entries become segments and single frequencies grouped into
// assembled bands as entry_bands.h says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

PlanFileReading readGqrxPlan(std::string_view bytes);
std::string writeGqrxPlan(const Plan& plan, std::vector<std::string>& lost);
// A first entry of six or more fields whose first two are numbers; or, for
// a file of only comments, a name ending in ".csv".
bool fitsGqrxPlan(std::string_view bytes, std::string_view fileName);

}  // namespace tavrimon::plans
