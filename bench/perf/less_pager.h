// less turning pages of the 70 MHz plan's text, for the response beside the program's.
#pragma once

#include <string>
#include <vector>

namespace tavrimon::perf {

// The path of less in PATH; empty when it is not installed.
std::string findLess();
// A file of the 70 MHz plan's text, many times over; its path.
std::string writeLessText();
// Page turns of less by space, each timed to the last byte of its output.
std::vector<double> lessRun(const std::string& less, const std::string& file, int turns);

}  // namespace tavrimon::perf
