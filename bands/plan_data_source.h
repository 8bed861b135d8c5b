// The C++ source that holds plans as the constant data of
// built_in_plan_data.h, written by the build from the plans read from the
// screens (write_plan_data.cpp).
#pragma once

#include <span>
#include <string>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// The source defining built_in::planData() as `plans`, every text as a
// string literal of its bytes. Throws std::logic_error for a plan holding
// what the constant data has no place for (a plan file's fields: modes,
// colours, licence classes, a band's own source line, the plan's document).
std::string planDataSource(std::span<const Plan> plans);

}  // namespace tavrimon::plans
