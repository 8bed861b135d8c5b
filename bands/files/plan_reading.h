// What the readers of the foreign formats share while they read a file: the
// messages they collect, and the reading they hand back (no plan when any
// message is an error).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

class PlanMessages {
 public:
  void error(std::size_t line, std::size_t column, std::string text);
  void warning(std::size_t line, std::size_t column, std::string text);
  bool failed() const { return failed_; }
  // The reading: `plan` when no message is an error, else no plan.
  PlanFileReading finish(Plan plan) &&;

 private:
  std::vector<PlanMessage> messages_;
  bool failed_ = false;
};

// A SourceLine for a file's line and column.
SourceLine fileLine(std::size_t line, std::size_t column = 0);

// `text` in single quotes, for messages: 'uper'.
std::string inQuotes(std::string_view text);

}  // namespace tavrimon::plans
