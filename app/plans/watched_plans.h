// The plans of a selection kept up with their files: before each lookup
// every plan file's stamp (times, size, inode) is looked at, and a changed file
// is read again. An edit that breaks the file leaves the last good version in
// force, said once until the file changes again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/plans/file_stamp.h"
#include "app/plans/plan_selection.h"
#include "app/plans/plan_source.h"

namespace tavrimon {

class WatchedPlans final : public PlanSource {
 public:
  // `leftOut`: the files' warnings about entries left out, said only where
  // the radio comes (a file read again brings its own in their place).
  explicit WatchedPlans(std::vector<plans::Plan> plans, std::vector<LeftOutWarning> leftOut = {});

  std::span<const plans::Plan> plansNow(std::vector<std::string>& messages) override;
  void leftOutAt(Hertz hz, std::vector<std::string>& messages) override;

 private:
  struct WatchedFile {
    std::size_t plan;                // index into plans_
    std::optional<FileStamp> stamp;  // none when it could not be looked at
  };

  std::vector<plans::Plan> plans_;
  std::vector<WatchedFile> files_;
  std::vector<LeftOutWarning> leftOut_;  // those not yet said
};

}  // namespace tavrimon
