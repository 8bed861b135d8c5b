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
// AetherSDR's loader (src/models/BandPlanManager.cpp) reads the file with
// QJsonDocument: a syntax error, or a missing or empty name, fails the whole
// file (errors here too; a key given twice is taken at its last, as Qt takes
// it). It keeps a segment only when low is below high and its color is one
// QColor takes (plan_colour.h: an empty or missing one is not), and a spot
// only when freq is above 0; the others it passes over without a word, and
// they are left out here with a warning. A number it cannot read it takes
// as 0; here that is an error. Segments may overlap; a segment holds low
// and high both.
//
// A segment is [low, high]. The segments become segments grouped into
// assembled bands as entry_bands.h says; each spot is a single frequency
// placed in the band that holds it. The plan's title is name, its edition
// version, its source document description.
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
