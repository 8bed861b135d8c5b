// The six band-plan screens. Each is a fixed list of console steps over its
// own constant text, beginning with clear and ending with a pause, and the
// named tables of that text that the plans' data is read from; each is
// defined beside its screen's text. The box-drawn plans are one table each.
#pragma once

#include <span>

#include "bands/table_line.h"
#include "console/steps/screen_steps.h"

namespace tavrimon {

struct PlanScreen {
  std::span<const Step> steps;
  std::span<const plans::NamedTable> tables;
};

extern const PlanScreen kHfPlanScreen;
extern const PlanScreen k50MHzPlanScreen;
extern const PlanScreen k70MHzPlanScreen;
extern const PlanScreen k144MHzPlanScreen;
extern const PlanScreen k432MHzPlanScreen;
extern const PlanScreen k1200MHzPlanScreen;

// Each screen's steps.
inline std::span<const Step> hfBandPlan() {
  return kHfPlanScreen.steps;
}
inline std::span<const Step> band50MHzPlan() {
  return k50MHzPlanScreen.steps;
}
inline std::span<const Step> band70MHzPlan() {
  return k70MHzPlanScreen.steps;
}
inline std::span<const Step> band144MHzPlan() {
  return k144MHzPlanScreen.steps;
}
inline std::span<const Step> band432MHzPlan() {
  return k432MHzPlanScreen.steps;
}
inline std::span<const Step> band1200MHzPlan() {
  return k1200MHzPlanScreen.steps;
}

}  // namespace tavrimon
