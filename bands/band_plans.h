// The six band-plan screens. Each is a fixed list of console steps over its
// own constant text; it begins with clear and ends with a pause.
#pragma once

#include <span>
#include <string_view>

#include "console/steps/screen_steps.h"

namespace tavrimon {

std::span<const Step> hfBandPlan();
std::span<const Step> band50MHzPlan();
std::span<const Step> band70MHzPlan();
std::span<const Step> band144MHzPlan();
std::span<const Step> band432MHzPlan();
std::span<const Step> band1200MHzPlan();

// The line tables of the box-drawn plans, line n at index n - 1, for checks
// that read a table by its lines.
std::span<const std::string_view> band50MHzPlanLines();
std::span<const std::string_view> band70MHzPlanLines();
std::span<const std::string_view> band144MHzPlanLines();
std::span<const std::string_view> band432MHzPlanLines();

}  // namespace tavrimon
