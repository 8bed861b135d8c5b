// Fuzzes OpenWebRX's plan reader and writer with any bytes (see plan_format_fuzzing.h).
#include <cstddef>
#include <cstdint>

#include "bands/files/openwebrx_plan.h"
#include "tests/fuzz/plan_format_fuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavrimon::plans;
  static constexpr tavrimon::fuzzing::PlanFormatUnderTest kFormat = {"openwebrx", readOpenwebrxPlan,
                                                                     writeOpenwebrxPlan, false};
  return tavrimon::fuzzing::fuzzPlanFormat(kFormat, data, size);
}
