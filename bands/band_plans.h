// The six band-plan screens. Each is a fixed list of console steps over its
// own constant text; it begins with clear and ends with a pause.
#pragma once

#include <span>

#include "console/steps/screen_steps.h"

namespace tavrimon {

std::span<const Step> hfBandPlan();
std::span<const Step> band50MHzPlan();
std::span<const Step> band70MHzPlan();
std::span<const Step> band144MHzPlan();
std::span<const Step> band432MHzPlan();
std::span<const Step> band1200MHzPlan();

}  // namespace tavrimon
