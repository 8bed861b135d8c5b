#include "bands/band_plans.h"

namespace tavrimon {

// Not yet written: an empty screen.
std::span<const Step> band1200MHzPlan() { return {}; }

}  // namespace tavrimon
