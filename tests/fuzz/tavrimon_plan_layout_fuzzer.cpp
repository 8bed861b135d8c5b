// Fuzzes the own format's layout reader against toml++'s: any bytes the
// layout reader takes must be read by toml++'s reader into the same plan
// (each entry's line and column too), with the same messages. Bytes it does not
// take are toml++'s alone, as the loader reads them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "bands/files/tavrimon_plan.h"
#include "bands/files/tavrimon_plan_layout.h"

namespace {

using namespace tavrimon::plans;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "tavrimon_plan_layout_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::optional<PlanFileReading> layout = readTavrimonPlanLayout(bytes);
  if (!layout) return 0;
  require(layout->plan.has_value(), "the layout reader took a file and gave no plan");
  const PlanFileReading toml = readTavrimonPlanThroughToml(bytes);
  require(toml.messages == layout->messages, "toml++'s reader says something else");
  require(toml.plan.has_value(), "toml++'s reader gives no plan for a file the layout took");
  require(*toml.plan == *layout->plan, "toml++'s reader gives another plan");
  return 0;
}
