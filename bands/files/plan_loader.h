// A plan file loaded from its bytes (the pure part: no file system): the
// bytes checked, the format told by the content (and by the name where the
// content leaves a doubt), the format's reader, then the checks every plan
// gets. The plan, if any, knows its file and format.
#pragma once

#include <string_view>

#include "bands/files/plan_formats.h"

namespace tavrimon::plans {

struct PlanLoad {
  PlanFileReading reading;
  const PlanFormat* format = nullptr;  // none when no format fits
};

// What a file plan that gives no edition is said to be of.
inline constexpr std::string_view kFileEditionNotStated = "no edition stated";

// `bytes` of the file `fileName` (as messages name it); the plan's id is the
// name without directory or extension, and its title too where it gives none.
PlanLoad loadPlanFile(std::string_view fileName, std::string_view bytes);

}  // namespace tavrimon::plans
