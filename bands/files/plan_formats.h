// The plan-file formats the program reads and writes, one row each: its
// name (for --export and --list), whether a file's content fits it, its
// reader and its writer. Each format's own header gives its grammar.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"

namespace tavrimon::plans {

struct PlanFormat {
  std::string_view name;   // "tavrimon", "gqrx", "sdrpp", "openwebrx", "sdrsharp", "aethersdr"
  std::string_view title;  // "gqrx bandplan.csv", for messages and --help
  // Whether `bytes` (and, where the content leaves a doubt, the file's name)
  // look like this format.
  bool (*fits)(std::string_view bytes, std::string_view fileName);
  // The bytes as checked and cleaned by the loader: valid UTF-8, no NUL,
  // no byte order mark, within the size and line limits.
  PlanFileReading (*read)(std::string_view bytes);
  // The reader of a file over kPlanFileByteLimit (up to
  // kLaidOutPlanFileByteLimit), in memory in proportion to its plan: none
  // where the format has none; it gives no reading for a file it does not take.
  std::optional<PlanFileReading> (*readLarge)(std::string_view bytes);
  // The plan in this format; what it cannot hold is said in `lost`, one
  // sentence each ("gqrx CSV keeps no notes: 12 notes left out").
  std::string (*write)(const Plan& plan, std::vector<std::string>& lost);
  // Whether a file of it keeps the plan's bands (gqrx's keeps entries only,
  // which a reader groups again).
  bool keepsBands;
};

std::span<const PlanFormat> planFormats();
// The format named `name`, or none.
const PlanFormat* findPlanFormat(std::string_view name);

}  // namespace tavrimon::plans
