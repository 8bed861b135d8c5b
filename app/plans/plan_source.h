// Where a mode that runs on (the follower) gets its plans: asked again
// before each lookup, so that a source can take up an edited plan file.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "bands/plan_model.h"

namespace tavrimon {

class PlanSource {
 public:
  // The plans now; what changed since the last call (a file read again, or
  // an edit left aside) is added to `messages`, one line each.
  virtual std::span<const plans::Plan> plansNow(std::vector<std::string>& messages) = 0;
  // The warnings about entries left out of a plan file that would have held
  // `hz`, added to `messages`: each said once, where the radio comes.
  virtual void leftOutAt(Hertz /*hz*/, std::vector<std::string>& /*messages*/) {}

 protected:
  ~PlanSource() = default;
};

// A source whose plans stay as they were given.
class FixedPlans final : public PlanSource {
 public:
  explicit FixedPlans(std::span<const plans::Plan> plans) : plans_(plans) {}
  std::span<const plans::Plan> plansNow(std::vector<std::string>& /*messages*/) override {
    return plans_;
  }

 private:
  std::span<const plans::Plan> plans_;
};

}  // namespace tavrimon
