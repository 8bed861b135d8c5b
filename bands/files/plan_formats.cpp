#include "bands/files/plan_formats.h"

#include <array>

#include "bands/files/aethersdr_plan.h"
#include "bands/files/gqrx_plan.h"
#include "bands/files/openwebrx_plan.h"
#include "bands/files/plan_utf8.h"
#include "bands/files/sdrpp_plan.h"
#include "bands/files/sdrsharp_plan.h"
#include "bands/files/tavrimon_plan.h"

namespace tavrimon::plans {

namespace {

// `write` handed the plan in UTF-8, as every writer takes it.
template <std::string (*write)(const Plan&, std::vector<std::string>&)>
std::string inUtf8(const Plan& plan, std::vector<std::string>& lost) {
  return write(plan.origin.builtIn() ? planInUtf8(plan) : plan, lost);
}

// In the order a file's content is tried against them: the formats whose
// content says most surely what they are first.
constexpr std::array kPlanFormats = {
    PlanFormat{"tavrimon", "tavrimon TOML", fitsTavrimonPlan, readTavrimonPlan,
               inUtf8<writeTavrimonPlan>, true},
    PlanFormat{"sdrsharp", "SDR# BandPlan.xml", fitsSdrsharpPlan, readSdrsharpPlan,
               inUtf8<writeSdrsharpPlan>, false},
    PlanFormat{"sdrpp", "SDR++ plan JSON", fitsSdrppPlan, readSdrppPlan, inUtf8<writeSdrppPlan>,
               true},
    PlanFormat{"openwebrx", "OpenWebRX bands.json", fitsOpenwebrxPlan, readOpenwebrxPlan,
               inUtf8<writeOpenwebrxPlan>, true},
    PlanFormat{"aethersdr", "AetherSDR plan JSON", fitsAethersdrPlan, readAethersdrPlan,
               inUtf8<writeAethersdrPlan>, false},
    PlanFormat{"gqrx", "gqrx bandplan.csv", fitsGqrxPlan, readGqrxPlan, inUtf8<writeGqrxPlan>,
               false},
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
