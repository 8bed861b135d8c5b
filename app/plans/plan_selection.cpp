#include "app/plans/plan_selection.h"

#include "app/answers/plan_names.h"
#include "app/plans/plan_file_reading.h"
#include "app/plans/plan_folder.h"
#include "bands/plan_data.h"

namespace tavrimon {

namespace {

// Reads the file into `selection`; false when it has errors.
bool addPlanFile(PlanSelection& selection, const std::string& file) {
  plans::PlanLoad load = readPlanFile(file);
  for (std::string& message : planLoadMessages(file, load, MessagesFor::Answers))
    selection.messages.push_back(std::move(message));
  if (!load.reading.plan) return false;
  selection.plans.push_back(std::move(*load.reading.plan));
  return true;
}

}  // namespace

std::vector<std::string> planLoadMessages(std::string_view file, const plans::PlanLoad& load,
                                          MessagesFor use) {
  std::vector<std::string> messages;
  for (const plans::PlanMessage& message : load.reading.messages) {
    if (message.severity == plans::PlanSeverity::Note && use == MessagesFor::Answers) continue;
    messages.push_back(plans::planMessageText(file, message));
  }
  return messages;
}

PlanSelection selectPlans(std::span<const std::string> choices, const std::string& folder) {
  PlanSelection selection;
  if (choices.empty()) {
    selection.plans = plans::allPlans();
    for (const std::string& file : planFolderFiles(folder)) {
      if (!addPlanFile(selection, file))
        selection.messages.push_back(file + ": left out, as it has errors");
    }
    return selection;
  }
  for (const std::string& choice : choices) {
    const std::vector<const plans::Plan*> named = plansNamed(choice);
    if (!named.empty()) {
      for (const plans::Plan* plan : named) selection.plans.push_back(*plan);
    } else if (!addPlanFile(selection, choice)) {
      selection.refused = true;
    }
  }
  return selection;
}

}  // namespace tavrimon
