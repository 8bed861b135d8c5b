// The farewell screen, the program's only way out: the author's particulars,
// a sign-off line and the closing tune, heard to its end.
#pragma once

#include <span>

#include "console/steps/screen_steps.h"

namespace tavrimon {

// The steps that draw the farewell screen and start the closing tune.
std::span<const Step> farewellSteps();
// Shows the farewell screen and returns once the closing tune has been heard.
void runFarewell(Console& console);

}  // namespace tavrimon
