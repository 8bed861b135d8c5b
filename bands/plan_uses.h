// What the built-in plans' segments allow, kept beside the plans as data:
// the screens word each segment's use ("Digimode, CW", "Repeater output")
// and give no modes or bandwidths, so a table says which classes of emission
// each use stands for. And a segment's classes, from its modes where a plan
// file names them and from this table for the built-in plans.
#pragma once

#include <optional>
#include <string_view>

#include "bands/mode_classes.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

// The classes a built-in plan's use stands for; none for a use the table
// does not hold or one that says nothing of modes ("(blank)").
std::optional<ModeClasses> classesOfUse(std::string_view use);

// The classes `segment` of `plan` allows: from its modes, else (built-in
// plans) from its use; none where the plan does not say.
std::optional<ModeClasses> segmentModeClasses(const Plan& plan, const Segment& segment);

}  // namespace tavrimon::plans
