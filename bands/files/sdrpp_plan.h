// SDR++'s band plan JSON, as its band plan module reads it.
//
//   plan  = { "name": string, "country_name": string, "country_code": string,
//             "author_name": string, "author_url": string, "bands": [ band* ] }
//   band  = { "name": string, "type": string, "start": number, "end": number }
//
// start and end are hertz, integers or decimals (read from their text, so
// that a decimal is the exact hertz it writes). Every band member is needed,
// as SDR++ needs it; keys SDR++ does not know are warnings; a key given twice
// is taken at its last, as nlohmann-json takes it.
//
// SDR++'s loader (core/src/gui/widgets/bandplan.cpp) parses the file with
// nlohmann-json and takes each member with json::at and get_to: a syntax
// error, a band without name, type, start or end, or one of the wrong type
// fails the whole file (errors here too). It asks the plan's five details
// too; here a missing one is only not read. It keeps every band, in the
// file's order, and draws each from start to end, edges included, over the
// waterfall, overlapping bands over each other; a band whose end is below
// its start covers no frequency and is left out here with a warning.
//
// Each entry is a band of the plan, [start, end], named as the entry is; its
// type ("amateur", "broadcast") is the use of one segment spanning the band.
// An entry whose start equals its end is a single frequency of that type, in
// a band at that one frequency. The plan's title is name, its country
// country_name, its author author_name; the country's code and the author's
// address are passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

PlanFileReading readSdrppPlan(std::string_view bytes);
std::string writeSdrppPlan(const Plan& plan, std::vector<std::string>& lost);
// A JSON object with a "bands" member and SDR++'s "country_name" or
// "author_name".
bool fitsSdrppPlan(std::string_view bytes, std::string_view fileName);

}  // namespace tavrimon::plans
