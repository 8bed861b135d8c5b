#include "bands/files/plan_formats.h"

#include <array>

#include "bands/files/tavrimon_plan.h"

namespace tavrimon::plans {

namespace {

// In the order a file's content is tried against them: the formats whose
// content says most surely what they are first.
constexpr std::array kPlanFormats = {
    PlanFormat{"tavrimon", "tavrimon TOML", fitsTavrimonPlan, readTavrimonPlan, writeTavrimonPlan},
};

}  // namespace

std::span<const PlanFormat> planFormats() {
  return kPlanFormats;
}

const PlanFormat* findPlanFormat(std::string_view name) {
  for (const PlanFormat& format : kPlanFormats) {
    if (format.name == name) return &format;
  }
  return nullptr;
}

}  // namespace tavrimon::plans
