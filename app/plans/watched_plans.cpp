/*
 * Holds the plans and, for each that came from a file, the stamp last seen. Each plansNow compares
 * stamps and replaces a plan in place only after a good read, so indices stay valid and the
 * returned span shows the newer plan. Calling it before leftOutAt makes the warnings match the
 * plans in force.
 */
#include "app/plans/watched_plans.h"

#include "app/plans/file_stamp.h"
#include "app/plans/plan_file_reading.h"

namespace tavrimon {

WatchedPlans::WatchedPlans(std::vector<plans::Plan> plans, std::vector<LeftOutWarning> leftOut)
    : plans_(std::move(plans)), leftOut_(std::move(leftOut)) {
  for (std::size_t i = 0; i < plans_.size(); ++i) {
    if (!plans_[i].origin.builtIn()) files_.push_back({i, planFileStamp(plans_[i].origin.file)});
  }
}

std::span<const plans::Plan> WatchedPlans::plansNow(std::vector<std::string>& messages) {
  for (WatchedFile& file : files_) {
    plans::Plan& plan = plans_[file.plan];
    const std::optional<FileStamp> stamp = planFileStamp(plan.origin.file);
    if (stamp == file.stamp) continue;
    // Kept before the outcome is known, so a deletion or a broken edit is said once. The stamp
    // also predates the read, so a later change still differs from it.
    file.stamp = stamp;
    // A copy, as the plan that owns the name is overwritten below while the path is still needed.
    const std::string path = plan.origin.file;
    // Gone, perhaps for a moment while an editor replaces it: said once, and
    // read again when it is back.
    if (!stamp) {
      messages.push_back(path + ": deleted; following on with the version read before");
      continue;
    }
    plans::PlanLoad load = readPlanFile(path);
    for (std::string& message : planLoadMessages(path, load, MessagesFor::Following))
      messages.push_back(std::move(message));
    if (!load.reading.plan) {
      messages.push_back(path + ": the edit has errors; following on with the last good version");
      continue;
    }
    plan = std::move(*load.reading.plan);
    std::erase_if(leftOut_, [&](const LeftOutWarning& warning) { return warning.file == path; });
    for (LeftOutWarning& warning : leftOutWarnings(path, load))
      leftOut_.push_back(std::move(warning));
    messages.push_back(path + ": read again; following on with it");
  }
  return plans_;
}

void WatchedPlans::leftOutAt(Hertz hz, std::vector<std::string>& messages) {
  const auto holds = [hz](const LeftOutWarning& warning) {
    return warning.lowerHz <= hz && hz <= warning.upperHz;
  };
  for (const LeftOutWarning& warning : leftOut_) {
    if (holds(warning)) messages.push_back(warning.text);
  }
  // Said warnings go, and come back only when their file is read again.
  std::erase_if(leftOut_, holds);
}

}  // namespace tavrimon
