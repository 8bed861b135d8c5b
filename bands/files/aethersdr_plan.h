// AetherSDR's band plan JSON, as AetherSDR reads it.
//
//   plan    = { "name": string, "description": string, "version": string | number,
//               "segments": [ segment* ], "spots": [ spot* ], "license_classes": any }
//   segment = { "low": number, "high": number, "label": string,
//               "license": string, "color": string }
//   spot    = { "freq": number, "label": string }
//
// Frequencies are megahertz, read from the number's text, so that 1.838 is
// exactly 1838000 Hz (a value finer than a hertz is an error). low and high
// and freq are needed; the other members may be left out. license is a list
// of licence class codes parted by commas ("E,G"); color is "#RRGGBB".
// license_classes is taken as it is and passed over; keys AetherSDR does not
// know are warnings.
//
// A segment is [low, high); low equal to high is a single frequency. The
// segments become segments grouped into bands as entry_bands.h says; each
// spot is a single frequency placed in the band that holds it. The plan's
// title is name, its edition version, its source document description.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

PlanFileReading readAethersdrPlan(std::string_view bytes);
std::string writeAethersdrPlan(const Plan& plan, std::vector<std::string>& lost);
// A JSON object with a "segments" member whose entries have "low".
bool fitsAethersdrPlan(std::string_view bytes, std::string_view fileName);

}  // namespace tavrimon::plans
