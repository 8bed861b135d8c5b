#include "bands/band_plans.h"

namespace tavrimon {

// Not yet written: an empty screen.
std::span<const Step> band432MHzPlan() { return {}; }

}  // namespace tavrimon
