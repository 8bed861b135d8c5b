// SDR#'s BandPlan.xml, read as SDR# reads it (a serialized list of range
// entries), with expat, or where a file keeps to plain XML by a reader of
// our own that expat's reading holds to (xml_quick_reader.h).
//
//   document = [ "<?xml ...?>" ] ArrayOfRangeEntry
//   ArrayOfRangeEntry = "<ArrayOfRangeEntry" attributes ">" { RangeEntry | comment }
//   "</ArrayOfRangeEntry>" RangeEntry = "<RangeEntry" minFrequency= maxFrequency= [mode=] [step=]
//   [color=] ">" name "</RangeEntry>" minFrequency, maxFrequency, step = digits    (hertz) color =
//   8 hex digits                         (AARRGGBB; 6 or a '#' are taken too)
//
// The root's attributes (its namespaces) are passed over; other elements and
// unknown attributes are warnings, as SDR#'s reader passes over them. Only
// XML's five predefined entities and character references are taken: a
// DOCTYPE is refused at once, so no DTD is read, no external entity fetched
// and no entity expanded. Elements nest at most 32 deep.
//
// SDR#'s own source is not public; its files are read by .NET's
// XmlSerializer into a list of RangeEntry (minFrequency and maxFrequency
// long, step int, mode a detector name, color a hexadecimal ARGB string):
// XML that is not well-formed (a "--" inside a comment too) or a number it
// cannot read fails the whole file, as here. It draws each entry from
// minFrequency to maxFrequency, edges included, overlapping ones over each
// other; an entry whose maxFrequency is below its minFrequency holds no
// frequency and is left out with a warning.
//
// An entry is [minFrequency, maxFrequency], edges included; equal ones are
// a single frequency. Entries become segments and single frequencies
// grouped into assembled bands as entry_bands.h says; the name is trimmed
// of white space.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

PlanFileReading readSdrsharpPlan(std::string_view bytes);
// The two readings it chooses between, for the tests that hold them
// together: the quick reader's (xml_quick_reader.h), none where it gives
// up, and expat's.
std::optional<PlanFileReading> readSdrsharpPlanQuickly(std::string_view bytes);
PlanFileReading readSdrsharpPlanWithExpat(std::string_view bytes);
std::string writeSdrsharpPlan(const Plan& plan, std::vector<std::string>& lost);
// XML whose root element is ArrayOfRangeEntry.
bool fitsSdrsharpPlan(std::string_view bytes, std::string_view fileName);

}  // namespace tavrimon::plans
