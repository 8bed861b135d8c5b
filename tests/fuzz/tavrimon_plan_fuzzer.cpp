// Fuzzes the plan file loader with the program's own format: any bytes, as a
// file named *.toml, go through the byte checks, the TOML reader and the
// shared checks.
//
// A load must return, with a plan exactly when no message is an error; every
// message has a text. A plan that loads, written in the format again, must
// load again and give the same file once more: the writer keeps everything
// the reader takes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_loader.h"
#include "bands/files/tavrimon_plan.h"

namespace {

using namespace tavrimon::plans;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "tavrimon_plan_fuzzer: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const PlanLoad load = loadPlanFile("fuzz.toml", bytes);
  require(load.reading.plan.has_value() == !load.reading.hasErrors(),
          "a plan with an error, or none without one");
  for (const PlanMessage& message : load.reading.messages)
    require(!message.text.empty(), "a message without text");
  if (!load.reading.plan) return 0;
  std::vector<std::string> lost;
  const std::string written = writeTavrimonPlan(*load.reading.plan, lost);
  require(lost.empty(), "the own format lost something");
  const PlanLoad again = loadPlanFile("fuzz.toml", written);
  require(again.reading.plan.has_value(), "a written plan does not load again");
  require(writeTavrimonPlan(*again.reading.plan, lost) == written,
          "a written plan, read and written again, differs");
  return 0;
}
