#include "bands/band_plans.h"

namespace tavrimon {

// Not yet written: an empty screen.
std::span<const Step> band144MHzPlan() { return {}; }

}  // namespace tavrimon
