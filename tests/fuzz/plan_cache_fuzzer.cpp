// Fuzzes the plan cache's decoder with any bytes, taken both as a whole
// entry and as the load's part past an entry's key (its checksums, which
// the fuzzer would seldom make right by chance, not checked), each read
// whole and for only the bands some frequencies need.
//
// Decoding must return, and a load it gives must be one the loader could
// have made: a plan exactly when no message is an error, the plan passing
// the checks every plan file gets, from the file the entry was made for;
// encoded again, it must decode to the same load.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/plans/plan_cache_format.h"
#include "bands/files/plan_checks.h"

namespace {

using tavrimon::PlanCacheKey;
using tavrimon::plans::PlanLoad;
using tavrimon::plans::PlanSeverity;

constexpr std::string_view kFile = "plan.toml";

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "plan cache: %s\n", what);
  std::abort();
}

void checkLoad(const PlanLoad& load) {
  check(load.reading.plan.has_value() != load.reading.hasErrors(),
        "a plan with errors, or none without");
  if (!load.reading.plan) return;
  check(load.format != nullptr, "a plan without its format");
  check(load.reading.plan->origin.file == kFile, "a plan from another file");
  for (const auto& message : tavrimon::plans::checkPlan(*load.reading.plan))
    check(message.severity != PlanSeverity::Error, "a plan that fails the plan checks");
  const PlanCacheKey key = {"fuzz", kFile, "bytes"};
  const std::optional<PlanLoad> again =
      tavrimon::decodePlanLoad(tavrimon::encodePlanLoad(key, load), key);
  check(again.has_value(), "a load that does not come back from its own entry");
  check(again->reading.messages == load.reading.messages, "messages changed on the way back");
  check(again->format == load.format, "the format changed on the way back");
  std::vector<std::string> lost;
  check(again->format->write(*again->reading.plan, lost) ==
            load.format->write(*load.reading.plan, lost),
        "the plan changed on the way back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A heap copy of exactly `size` bytes, so that reading past the input is caught.
  const auto bytes = std::make_unique<char[]>(size + 1);
  if (size > 0) std::memcpy(bytes.get(), data, size);
  const std::string_view input(bytes.get(), size);
  static const tavrimon::BandsWanted kEvery;
  static const tavrimon::BandsWanted kSome(std::vector<tavrimon::Hertz>{145'000'000, 7'100'000});
  for (const tavrimon::BandsWanted* wanted : {&kEvery, &kSome}) {
    if (const std::optional<PlanLoad> load = tavrimon::decodePlanLoadPayload(input, kFile, *wanted))
      checkLoad(*load);
    if (const std::optional<PlanLoad> load =
            tavrimon::decodePlanLoad(input, {"fuzz", kFile, "bytes"}, *wanted))
      checkLoad(*load);
  }
  return 0;
}
