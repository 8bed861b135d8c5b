// The messages a foreign format's reader collects, and its reading.
#include "bands/files/plan_reading.h"

#include <algorithm>
#include <string>
#include <utility>

namespace tavrimon::plans {

void PlanMessages::error(std::size_t line, std::size_t column, std::string text) {
  messages_.push_back({PlanSeverity::Error, line, column, std::move(text)});
  // Never cleared again: one error is enough for finish to hold back the plan, whatever is added
  // after it.
  failed_ = true;
}

void PlanMessages::warning(std::size_t line, std::size_t column, std::string text) {
  messages_.push_back({PlanSeverity::Warning, line, column, std::move(text)});
}

void PlanMessages::leftOut(std::size_t line, std::size_t column, std::string text, Hertz lowerHz,
                           Hertz upperHz) {
  // The lower frequency is stored first, in whichever order the file gave the two.
  messages_.push_back({PlanSeverity::Warning, line, column, std::move(text),
                       std::min(lowerHz, upperHz), std::max(lowerHz, upperHz)});
}

void PlanMessages::note(std::size_t line, std::size_t column, std::string text) {
  messages_.push_back({PlanSeverity::Note, line, column, std::move(text)});
}

// Moves the messages out, so the collector is spent afterwards, which is why it must be called on
// an rvalue. They keep the order they were added in; sorting is left to the loader.
PlanFileReading PlanMessages::finish(Plan plan) && {
  PlanFileReading reading;
  if (!failed_) reading.plan = std::move(plan);
  reading.messages = std::move(messages_);
  return reading;
}

void UnknownNames::check(std::string_view name, std::size_t line, std::size_t column,
                         std::initializer_list<std::string_view> known, std::string_view where,
                         PlanMessages& messages) {
  if (std::find(known.begin(), known.end(), name) != known.end()) return;
  // The place is part of the key, so the same name is noted again elsewhere. The NUL between them
  // keeps place "ab" with name "c" apart from "a" with "bc".
  if (!warned_.insert(std::string(where) + '\0' + std::string(name)).second) return;
  messages.note(line, column,
                "unknown " + std::string(kind_) + " " + inQuotes(name) + " in " +
                    std::string(where) + ", passed over");
}

// Sets the line and column alone; the other fields of a SourceLine keep their defaults.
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
