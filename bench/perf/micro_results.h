// The micro benchmarks' medians, from their JSON report (one field a line).
#pragma once

#include <cmath>
#include <string>
#include <vector>

namespace tavrimon::perf {

struct Micro {
  std::string name;
  double realTime = std::nan("");
  std::string unit;
  double itemsPerSecond = std::nan("");
  double bytes = std::nan("");
};

std::vector<Micro> runMicro(const std::string& path, int repetitions);
double toNanoseconds(double value, const std::string& unit);

}  // namespace tavrimon::perf
