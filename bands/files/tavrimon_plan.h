// The program's own plan format, in TOML (read by toml++): it holds all that
// the built-in plans hold and what the other formats cannot, so a plan
// written and read back gives the same answers, notes and all.
//
//   file        = top-level keys, [source], [[band]] with [[band.segment]]
//                 and [[band.frequency]] under it, and [[note]]
//   top level   : title (string, required), edition, region, country,
//                 author (strings)
//   [source]    : document, address (strings), date (a string or a TOML
//                 date: the document the plan follows, where to find it, the
//                 date it is in force from)
//   [[band]]    : name (string, required; a second band of a name is a
//                 warning, as other formats' files have them), lower, upper (frequencies,
//                 required: the band holds [lower, upper], both edges),
//                 grouped (boolean: the band only groups its entries, as a
//                 file without bands is read, and holds what they hold)
//   [[band.segment]] : lower, upper (frequencies, required; [lower, upper];
//                 equal edges make a single frequency), use (string),
//                 modes (array of strings), max_bandwidth (frequency),
//                 licence_classes (array of strings), step (frequency),
//                 colour ("#RRGGBB" or "#AARRGGBB")
//   [[band.frequency]] : at (frequency, required), use, mode (strings)
//   segment = [{...}, ...], frequency = [{...}, ...] : the same tables
//                 inline, one a line, as a plan of many entries is written
//                 (a table of lines each would make its file too large); at
//                 the top level, entries outside any band, grouped into bands
//                 in their order as a gqrx file's are (grouped = true)
//   [[note]]    : heading (string), text (a string, its lines split at line
//                 feeds, or an array of lines), bands (array of band names it
//                 belongs to), plan (boolean: a note of the whole plan)
//   frequency   = integer of hertz, not negative | string of a number and
//                 its unit, read as --at reads it ("7.040 MHz", "14074 kHz",
//                 "1296M"); a bare decimal (7.04) is refused as ambiguous
//
// Every key is checked: one the table does not take is an error that names
// the key meant ("unknown key 'uper' (did you mean 'upper'?)"). Strings may
// hold control characters, escaped ("A\u0009B"), as other formats' files
// do; the answers print them as "?". Messages give the line and column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

// A file in the layout the writer writes is read without toml++
// (tavrimon_plan_layout.h), any other through it: the same reading either way.
PlanFileReading readTavrimonPlan(std::string_view bytes);
// The reading through toml++ alone, which the differential fuzz target and
// the tests hold the other reader to.
PlanFileReading readTavrimonPlanThroughToml(std::string_view bytes);

// The plan as a file of this format, in UTF-8; it keeps everything. A note
// names its bands by name, so where two bands share a name the note is read
// back on both: said in `lost`.
std::string writeTavrimonPlan(const Plan& plan, std::vector<std::string>& lost);

// Whether `bytes` look like this format: a .toml name, or a top-level
// `title = ` line with a `[[band]]` table.
bool fitsTavrimonPlan(std::string_view bytes, std::string_view fileName);

}  // namespace tavrimon::plans
