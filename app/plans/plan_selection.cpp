#include "app/plans/plan_selection.h"

#include <algorithm>

#include "app/answers/plan_names.h"
#include "app/plans/plan_file_reading.h"
#include "app/plans/plan_folder.h"
#include "bands/plan_data.h"

namespace tavrimon {

namespace {

// Reads the file into `selection`; false when it has errors.
bool addPlanFile(PlanSelection& selection, const std::string& file, std::span<const Hertz> asked) {
  plans::PlanLoad load = readPlanFile(file);
  for (std::string& message : planLoadMessages(file, load, MessagesFor::Answers, asked))
    selection.messages.push_back(std::move(message));
  if (!load.reading.plan) return false;
  selection.plans.push_back(std::move(*load.reading.plan));
  return true;
}

// Whether a message is said to the modes answering for `asked`.
bool mattersToAnswers(const plans::PlanMessage& message, std::span<const Hertz> asked) {
  if (message.severity == plans::PlanSeverity::Note) return false;
  if (asked.empty() || (message.leftOutLowerHz == 0 && message.leftOutUpperHz == 0)) return true;
  return std::any_of(asked.begin(), asked.end(), [&](Hertz hz) {
    return message.leftOutLowerHz <= hz && hz <= message.leftOutUpperHz;
  });
}

}  // namespace

std::vector<std::string> planLoadMessages(std::string_view file, const plans::PlanLoad& load,
                                          MessagesFor use, std::span<const Hertz> asked) {
  std::vector<std::string> messages;
  for (const plans::PlanMessage& message : load.reading.messages) {
    if (use == MessagesFor::Answers && !mattersToAnswers(message, asked)) continue;
    messages.push_back(plans::planMessageText(file, message));
  }
  return messages;
}

PlanSelection selectPlans(std::span<const std::string> choices, const std::string& folder,
                          std::span<const Hertz> asked) {
  PlanSelection selection;
  if (choices.empty()) {
    selection.plans = plans::allPlans();
    for (const std::string& file : planFolderFiles(folder)) {
      if (!addPlanFile(selection, file, asked))
        selection.messages.push_back(file + ": left out, as it has errors");
    }
    return selection;
  }
  for (const std::string& choice : choices) {
    const std::vector<const plans::Plan*> named = plansNamed(choice);
    if (!named.empty()) {
      for (const plans::Plan* plan : named) selection.plans.push_back(*plan);
    } else if (!addPlanFile(selection, choice, asked)) {
      selection.refused = true;
    }
  }
  return selection;
}

}  // namespace tavrimon
