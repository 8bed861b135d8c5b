#include "bands/files/plan_formats.h"

#include <array>

#include "bands/files/aethersdr_plan.h"
#include "bands/files/gqrx_plan.h"
#include "bands/files/openwebrx_plan.h"
#include "bands/files/sdrpp_plan.h"
#include "bands/files/sdrsharp_plan.h"
#include "bands/files/tavrimon_plan.h"

namespace tavrimon::plans {

namespace {

// In the order a file's content is tried against them: the formats whose
// content says most surely what they are first.
constexpr std::array kPlanFormats = {
    PlanFormat{"tavrimon", "tavrimon TOML", fitsTavrimonPlan, readTavrimonPlan, writeTavrimonPlan,
               true},
    PlanFormat{"sdrsharp", "SDR# BandPlan.xml", fitsSdrsharpPlan, readSdrsharpPlan,
               writeSdrsharpPlan, false},
    PlanFormat{"sdrpp", "SDR++ plan JSON", fitsSdrppPlan, readSdrppPlan, writeSdrppPlan, true},
    PlanFormat{"openwebrx", "OpenWebRX bands.json", fitsOpenwebrxPlan, readOpenwebrxPlan,
               writeOpenwebrxPlan, true},
    PlanFormat{"aethersdr", "AetherSDR plan JSON", fitsAethersdrPlan, readAethersdrPlan,
               writeAethersdrPlan, false},
    PlanFormat{"gqrx", "gqrx bandplan.csv", fitsGqrxPlan, readGqrxPlan, writeGqrxPlan, false},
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
