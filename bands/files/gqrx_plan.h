// gqrx's band plan, bandplan.csv: one entry per line, as gqrx reads it.
//
//   file    = { line "\n" }                 (a "\r" before "\n" is dropped)
//   line    = blank | comment | entry
//   comment = [blanks] "#" { any }
//   entry   = min "," max "," mode "," step "," color "," name { "," any }
//   min, max, step = digits                 (hertz; a step of 0, or none, is none)
//   color   = "#" 6 or 8 hex digits         (#RRGGBB or #AARRGGBB)
//
// Fields are split on every comma, with no quoting, and trimmed of blanks;
// the name is the sixth field, so a name with a comma keeps only its text up
// to the comma, as in gqrx (a warning says what is left out). An entry is
// [min, max); min equal to max is a single frequency. Entries become
// segments and single frequencies grouped into bands as entry_bands.h says.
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
