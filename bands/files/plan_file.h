// A plan file read into the plans' model, or why it could not be: every
// reader of a format is a pure function from the file's bytes to a Plan and
// the messages that name the line (and column, where the format gives it)
// each one is about. A reading with an error holds no plan: a file is taken
// whole or not at all.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bands/plan_model.h"

namespace tavrimon::plans {

// A note is what the file's own program takes without a word (entries out
// of order, gaps, an entry given twice): --check lists it, without changing
// its status; the modes that answer from the plan do not say it.
enum class PlanSeverity { Note, Warning, Error };

// One finding about a file: "FILE:LINE[:COLUMN]: text" when shown; line and
// column count from 1, and 0 means the file as a whole (or no column).
struct PlanMessage {
  PlanSeverity severity = PlanSeverity::Error;
  std::size_t line = 0;
  std::size_t column = 0;
  std::string text;
  // For an entry left out, the frequencies it would have held, which the
  // modes answering for a frequency say it only at; both 0 for the others.
  Hertz leftOutLowerHz = 0;
  Hertz leftOutUpperHz = 0;
  bool operator==(const PlanMessage&) const = default;
};

struct PlanFileReading {
  std::optional<Plan> plan;  // none when any message is an error
  std::vector<PlanMessage> messages;
  bool hasErrors() const;
  bool hasWarnings() const;
};

// The message as shown: "FILE:LINE[:COLUMN]: text", with "warning: " or
// "note: " before the text of a warning or a note; the line and column are left out where they are
// 0.
std::string planMessageText(std::string_view file, const PlanMessage& message);

// The messages in the file's order, by line and column; those about the
// whole file (line 0) first.
void sortPlanMessages(std::vector<PlanMessage>& messages);

}  // namespace tavrimon::plans
