// The error a plan reader raises on a table line its layout does not allow.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bands/plan_model.h"

namespace tavrimon::plans {

class PlanReadError : public std::runtime_error {
 public:
  PlanReadError(SourceLine where, const std::string& problem)
      : std::runtime_error(std::string(where.table) + " line " + std::to_string(where.index + 1) +
                           ": " + problem),
        where_(where) {}

  // The table and the entry (0-based) that could not be read.
  SourceLine where() const { return where_; }

 private:
  SourceLine where_;
};

[[noreturn]] inline void failAt(SourceLine where, const std::string& problem) {
  throw PlanReadError(where, problem);
}

}  // namespace tavrimon::plans
