/*
 * Turns durations into milliseconds and lists of timings into medians and table text, with NaN
 * standing for a figure that could not be had.
 */
#include "bench/perf/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tavrimon::perf {

double millis(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
  // NaN compares false with every number, which would break the ordering std::sort relies on, so
  // it goes before the sort.
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return std::isnan(v); }),
               values.end());
  if (values.empty()) return std::nan("");
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  // With an even count the middle pair is averaged: 3, 1, 2, 10 sorts to 1, 2, 3, 10 and gives
  // 2.5.
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::size_t countValid(const std::vector<double>& values) {
  return static_cast<std::size_t>(
      std::count_if(values.begin(), values.end(), [](double v) { return !std::isnan(v); }));
}

std::string format(const char* pattern, double value) {
  if (std::isnan(value)) return "n/a";
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string yesNo(bool met, double value) {
  if (std::isnan(value)) return "no";
  return met ? "yes" : "no";
}

std::string runsOf(const std::vector<double>& values) {
  return std::to_string(countValid(values));
}

}  // namespace tavrimon::perf
