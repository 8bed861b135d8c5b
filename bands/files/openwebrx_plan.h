// OpenWebRX's bands.json, as OpenWebRX reads it.
//
//   plan        = [ band* ]
//   band        = { "name": string, "lower_bound": number, "upper_bound": number,
//                   "frequencies": { mode: frequencies }, "tags": [ string* ] }
//   frequencies = frequency | [ frequency* ]
//   frequency   = number | { "frequency": number, "underlying": string }
//
// Bounds and frequencies are hertz; frequencies and tags may be left out.
// Keys OpenWebRX does not know are warnings; a key given twice is taken at
// its last.
//
// OpenWebRX's loader (owrx/bands.py) takes the file whole or not at all: it
// fails on JSON it cannot parse and on an entry without name, lower_bound or
// upper_bound (errors here too, as is a bound that is not a number). Within
// an entry it passes over, each with a log line, a frequencies key that is
// no modulation it knows (openwebrx_modulations.h) and a frequency outside
// lower_bound <= f <= upper_bound: both are left out here with a warning.
// Its look-up names every band with lower_bound <= f <= upper_bound, in the
// file's order; so an entry whose upper_bound is below its lower_bound is
// found nowhere, and is left out with a warning. Bands may overlap.
//
// Each entry is a band of the plan, [lower_bound, upper_bound], named as the
// entry is (an entry whose bounds are equal is a band at one frequency); its
// frequencies are its single frequencies, named by their mode, in frequency
// order (the file keys them by mode, so its order says nothing). A
// frequency's underlying mode and the tags are passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

PlanFileReading readOpenwebrxPlan(std::string_view bytes);
std::string writeOpenwebrxPlan(const Plan& plan, std::vector<std::string>& lost);
// A JSON array whose entries have "lower_bound".
bool fitsOpenwebrxPlan(std::string_view bytes, std::string_view fileName);

}  // namespace tavrimon::plans
