// What the readers of the foreign formats share while they read a file: the
// messages they collect, and the reading they hand back (no plan when any
// message is an error).
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bands/files/plan_file.h"
#include "bands/plan_model.h"

namespace tavrimon::plans {

class PlanMessages {
 public:
  void error(std::size_t line, std::size_t column, std::string text);
  void warning(std::size_t line, std::size_t column, std::string text);
  // A warning that an entry holding [lowerHz, upperHz] (in either order) is
  // left out.
  void leftOut(std::size_t line, std::size_t column, std::string text, Hertz lowerHz,
               Hertz upperHz);
  // What does not change what the plan answers (plan_file.h's notes).
  void note(std::size_t line, std::size_t column, std::string text);
  bool failed() const { return failed_; }
  // The reading: `plan` when no message is an error, else no plan.
  PlanFileReading finish(Plan plan) &&;

 private:
  std::vector<PlanMessage> messages_;
  bool failed_ = false;
};

// The names a format does not know (keys, attributes, elements): a note for
// each the first time it turns up in one place ("an entry of 'bands'"), as
// the formats' programs pass over them without a word.
class UnknownNames {
 public:
  explicit UnknownNames(std::string_view kind) : kind_(kind) {}  // "key", "attribute"
  void check(std::string_view name, std::size_t line, std::size_t column,
             std::initializer_list<std::string_view> known, std::string_view where,
             PlanMessages& messages);

 private:
  std::string_view kind_;
  std::set<std::string, std::less<>> warned_;
};

// A SourceLine for a file's line and column.
SourceLine fileLine(std::size_t line, std::size_t column = 0);

// `text` in single quotes, for messages: 'uper'.
std::string inQuotes(std::string_view text);

}  // namespace tavrimon::plans
