#include "bands/files/plan_formats.h"

#include <array>

#include "bands/files/aethersdr_plan.h"
#include "bands/files/gqrx_plan.h"
#include "bands/files/openwebrx_plan.h"
#include "bands/files/sdrpp_plan.h"
#include "bands/files/sdrsharp_plan.h"
#include "bands/files/tavrimon_plan.h"
#include "bands/files/tavrimon_plan_layout.h"

namespace tavrimon::plans {

namespace {

// In the order every text of the program lists them (--help, the man page,
// the completion, the READMEs, the package), which is also the order a
// file's content is tried against them: the program's own first, claiming a
// .toml file; the others' content tests exclude one another (a CSV line of
// numbers, a JSON array, a JSON object by its keys, an XML root), and gqrx's
// guess by a .csv name is left for a file of no CSV line, which no other
// fits.
constexpr std::array kPlanFormats = {
    PlanFormat{"tavrimon", "tavrimon TOML", fitsTavrimonPlan, readTavrimonPlan,
               readTavrimonPlanLayout, writeTavrimonPlan, true},
    PlanFormat{"gqrx", "gqrx bandplan.csv", fitsGqrxPlan, readGqrxPlan, nullptr, writeGqrxPlan,
               false},
    PlanFormat{"sdrpp", "SDR++ plan JSON", fitsSdrppPlan, readSdrppPlan, nullptr, writeSdrppPlan,
               true},
    PlanFormat{"openwebrx", "OpenWebRX bands.json", fitsOpenwebrxPlan, readOpenwebrxPlan, nullptr,
               writeOpenwebrxPlan, true},
    PlanFormat{"sdrsharp", "SDR# BandPlan.xml", fitsSdrsharpPlan, readSdrsharpPlan, nullptr,
               writeSdrsharpPlan, false},
    PlanFormat{"aethersdr", "AetherSDR plan JSON", fitsAethersdrPlan, readAethersdrPlan, nullptr,
               writeAethersdrPlan, false},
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
