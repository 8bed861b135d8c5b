/*
 * Runs a benchmark executable through a shell pipe and picks the medians out of its JSON report
 * line by line, without a JSON parser. Each "name" line closes the entry in progress and opens a
 * new one only if the name ends in _median. The lines after it fill that entry through jsonField
 * until the next name comes.
 */
#include "bench/perf/micro_results.h"

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace tavrimon::perf {
namespace {

// The value of `"key": value` on `line`, unquoted; empty when the line has another key.
std::string jsonField(const std::string& line, const std::string& key) {
  // The opening quote is part of the search, so the key name does not match a "run_name" field.
  const std::string quoted = "\"" + key + "\": ";
  const std::size_t at = line.find(quoted);
  if (at == std::string::npos) return {};
  // What follows the key still has its quotes, comma and newline: "us", with a comma becomes us.
  std::string value = line.substr(at + quoted.size());
  while (!value.empty() && (value.back() == ',' || value.back() == '\n')) value.pop_back();
  if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
  return value;
}

}  // namespace

std::vector<Micro> runMicro(const std::string& path, int repetitions) {
  std::vector<Micro> results;
  const std::string command = path + " --benchmark_repetitions=" + std::to_string(repetitions) +
                              " --benchmark_report_aggregates_only=true"
                              " --benchmark_format=json 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return results;
  const std::string suffix = "_median";
  std::optional<Micro> current;
  char buffer[1024];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
    const std::string line = buffer;
    if (const std::string name = jsonField(line, "name"); !name.empty()) {
      if (current) results.push_back(*current);
      current.reset();
      // The name must be longer than the suffix, or the unsigned subtraction would wrap;
      // BM_Draw_median is stored as BM_Draw.
      if (name.size() > suffix.size() &&
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        current = Micro{};
        current->name = name.substr(0, name.size() - suffix.size());
      }
      continue;
    }
    // Skips fields that come before the first name and those of other aggregates, such as the
    // mean.
    if (!current) continue;
    // A field that is absent leaves the member at NaN, which tells it apart from a measured 0.
    if (const std::string v = jsonField(line, "real_time"); !v.empty())
      current->realTime = std::atof(v.c_str());
    if (const std::string v = jsonField(line, "time_unit"); !v.empty()) current->unit = v;
    if (const std::string v = jsonField(line, "items_per_second"); !v.empty()) {
      current->itemsPerSecond = std::atof(v.c_str());
    }
    if (const std::string v = jsonField(line, "bytes"); !v.empty())
      current->bytes = std::atof(v.c_str());
  }
  // No further name line follows the last entry, so it is stored here.
  if (current) results.push_back(*current);
  pclose(pipe);
  return results;
}

double toNanoseconds(double value, const std::string& unit) {
  // 2.5 us becomes 2500; any unit not listed, ns among them, returns the value unchanged.
  if (unit == "us") return value * 1e3;
  if (unit == "ms") return value * 1e6;
  if (unit == "s") return value * 1e9;
  return value;
}

}  // namespace tavrimon::perf
