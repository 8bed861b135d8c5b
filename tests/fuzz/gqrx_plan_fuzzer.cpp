// Fuzzes gqrx's plan reader and writer with any bytes (see plan_format_fuzzing.h).
#include <cstddef>
#include <cstdint>

#include "bands/files/gqrx_plan.h"
#include "tests/fuzz/plan_format_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrimon::plans;
  // gqrx draws an entry from min to max, so one of no width shows nothing.
  static constexpr tavrimon::fuzzing::PlanFormatUnderTest kFormat = {
      "gqrx", readGqrxPlan, writeGqrxPlan, true, "gqrx CSV shows no single frequency"};
  return tavrimon::fuzzing::fuzzPlanFormat(kFormat, data, size);
}
