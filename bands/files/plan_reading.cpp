// The messages a foreign format's reader collects, and its reading.
#include "bands/files/plan_reading.h"

#include <string>
#include <utility>

namespace tavrimon::plans {

void PlanMessages::error(std::size_t line, std::size_t column, std::string text) {
  messages_.push_back({PlanSeverity::Error, line, column, std::move(text)});
  failed_ = true;
}

void PlanMessages::warning(std::size_t line, std::size_t column, std::string text) {
  messages_.push_back({PlanSeverity::Warning, line, column, std::move(text)});
}

PlanFileReading PlanMessages::finish(Plan plan) && {
  PlanFileReading reading;
  if (!failed_) reading.plan = std::move(plan);
  reading.messages = std::move(messages_);
  return reading;
}

SourceLine fileLine(std::size_t line, std::size_t column) {
  SourceLine source;
  source.line = line;
  source.column = column;
  return source;
}

std::string inQuotes(std::string_view text) {
  return "'" + std::string(text) + "'";
}

}  // namespace tavrimon::plans
