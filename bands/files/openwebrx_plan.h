// OpenWebRX's bands.json, as OpenWebRX reads it.
//
//   plan        = [ band* ]
//   band        = { "name": string, "lower_bound": number, "upper_bound": number,
//                   "frequencies": { mode: frequencies }, "tags": [ string* ] }
//   frequencies = frequency | [ frequency* ]
//   frequency   = number | { "frequency": number, "underlying": string }
//
// Bounds and frequencies are hertz; frequencies and tags may be left out.
// Keys OpenWebRX does not know are warnings.
//
// Each entry is a band of the plan, [lower_bound, upper_bound), named as the
// entry is (an entry whose bounds are equal is a band of one hertz); its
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
