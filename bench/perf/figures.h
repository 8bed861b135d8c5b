// What every part of the performance bench shares: the clock, the fixed
// figures it measures against, and medians and their formatting.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace tavrimon::perf {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr int kColours = 256;                             // xterm-256color
constexpr double kClosingTuneMs = 1736 * 2048 / 1193.18;  // 2979.71 ms
constexpr double kTickMs = 2048 / 1193.18;                // 1.716 ms
constexpr auto kQuiet = 100ms;     // no byte for this long ends a response's output
constexpr auto kToneWait = 700ms;  // the menu tone lasts 513 ms; keys wait for its end
constexpr auto kLimit = 5s;        // longest wait for a screen

double millis(Clock::duration d);
// The median of the values that are numbers; NaN when none is.
double median(std::vector<double> values);
std::size_t countValid(const std::vector<double>& values);
// `value` printed by `pattern`, or "n/a" for NaN.
std::string format(const char* pattern, double value);
// How many of `values` are numbers, as the table's runs column.
std::string runsOf(const std::vector<double>& values);
// "yes" or "no"; "no" for NaN.
std::string yesNo(bool met, double value);

}  // namespace tavrimon::perf
