/*
 * Answers whether a reading's messages include a severity, words one message for display, and puts
 * a list of messages in file order. The answers are not stored: each call looks through the
 * messages as they stand, so one added later counts at once.
 */
#include "bands/files/plan_file.h"

#include <algorithm>

namespace tavrimon::plans {

namespace {

bool hasSeverity(const std::vector<PlanMessage>& messages, PlanSeverity severity) {
  return std::any_of(messages.begin(), messages.end(),
                     [severity](const PlanMessage& m) { return m.severity == severity; });
}

}  // namespace

bool PlanFileReading::hasErrors() const {
  return hasSeverity(messages, PlanSeverity::Error);
}

bool PlanFileReading::hasWarnings() const {
  return hasSeverity(messages, PlanSeverity::Warning);
}

std::string planMessageText(std::string_view file, const PlanMessage& message) {
  std::string text(file);
  if (message.line != 0) {
    text += ":" + std::to_string(message.line);
    if (message.column != 0) text += ":" + std::to_string(message.column);
  }
  text += ": ";
  if (message.severity == PlanSeverity::Warning) text += "warning: ";
  if (message.severity == PlanSeverity::Note) text += "note: ";
  return text + message.text;
}

void sortPlanMessages(std::vector<PlanMessage>& messages) {
  // Stable, so messages on the same line and column stay in the order they were added.
  std::stable_sort(messages.begin(), messages.end(),
                   [](const PlanMessage& a, const PlanMessage& b) {
                     return a.line != b.line ? a.line < b.line : a.column < b.column;
                   });
}

}  // namespace tavrimon::plans
