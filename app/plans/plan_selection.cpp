#include "app/plans/plan_selection.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "app/answers/plan_names.h"
#include "app/plans/plan_file_reading.h"
#include "app/plans/plan_folder.h"
#include "bands/ascii_case.h"
#include "bands/plan_data.h"

namespace tavrimon {

namespace {

// Whether the load is of a file that could not be read at all: its one
// message says why, on no line.
bool unreadable(const plans::PlanLoad& load) {
  return !load.reading.plan && load.reading.messages.size() == 1 &&
         load.reading.messages.front().line == 0 &&
         load.reading.messages.front().text.starts_with(kCannotReadIt);
}

// Reads the file into `selection`; false when it has errors. A folder's
// file that has them is left out, and said to be.
// How the files' messages are chosen: for the answers to `asked`, or to
// follow the radio.
struct MessageChoice {
  MessagesFor use = MessagesFor::Answers;
  std::span<const Hertz> asked;
  const BandsWanted& wanted;
};

bool addPlanFile(PlanSelection& selection, const std::string& file, bool fromFolder,
                 MessageChoice choice) {
  plans::PlanLoad load = readPlanFile(file, choice.wanted);
  std::vector<std::string> messages = planLoadMessages(file, load, choice.use, choice.asked);
  if (choice.use == MessagesFor::Following) {
    for (LeftOutWarning& warning : leftOutWarnings(file, load))
      selection.leftOut.push_back(std::move(warning));
  }
  if (fromFolder && !load.reading.plan) {
    if (unreadable(load)) {
      messages.back() += "; left out";
    } else {
      messages.push_back(file + ": left out, as it has errors");
    }
  }
  for (std::string& message : messages) selection.messages.push_back(std::move(message));
  if (!load.reading.plan) return false;
  selection.plans.push_back(std::move(*load.reading.plan));
  return true;
}

// The folder's files whose plans go by `name` (in any case), for a choice
// that is no built-in plan's name and no file.
std::vector<std::string> folderFilesNamed(const PlanFolderFiles& folder, std::string_view name) {
  std::vector<std::string> named;
  for (const std::string& file : folder.files) {
    if (sameIgnoringCase(planFileStem(file), name)) named.push_back(file);
  }
  return named;
}

bool exists(const std::string& path) {
  std::error_code failure;
  return std::filesystem::exists(std::filesystem::symlink_status(path, failure));
}

// Plans of the same name told apart by their file: each plan file's plan
// that shares its name with another plan goes by its file's name, or where
// that is shared too, by the file's path.
void tellApartByFile(std::vector<plans::Plan>& plans) {
  const auto shared = [&plans](const plans::Plan& plan) {
    return std::count_if(plans.begin(), plans.end(), [&](const plans::Plan& other) {
             return sameIgnoringCase(other.id, plan.id);
           }) > 1;
  };
  std::vector<std::size_t> renamed;
  for (std::size_t i = 0; i < plans.size(); ++i) {
    if (!plans[i].origin.builtIn() && shared(plans[i])) renamed.push_back(i);
  }
  for (const std::size_t i : renamed)
    plans[i].id = std::filesystem::path(plans[i].origin.file).filename().string();
  for (const std::size_t i : renamed) {
    if (shared(plans[i])) plans[i].id = plans[i].origin.file;
  }
}

bool isLeftOut(const plans::PlanMessage& message) {
  return message.leftOutLowerHz != 0 || message.leftOutUpperHz != 0;
}

// Whether a message is said to the modes answering for `asked`.
bool mattersToAnswers(const plans::PlanMessage& message, std::span<const Hertz> asked) {
  if (message.severity == plans::PlanSeverity::Note) return false;
  if (asked.empty() || !isLeftOut(message)) return true;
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
    if (use == MessagesFor::Following &&
        (message.severity == plans::PlanSeverity::Note || isLeftOut(message)))
      continue;
    messages.push_back(plans::planMessageText(file, message));
  }
  return messages;
}

std::vector<LeftOutWarning> leftOutWarnings(std::string_view file, const plans::PlanLoad& load) {
  std::vector<LeftOutWarning> warnings;
  for (const plans::PlanMessage& message : load.reading.messages) {
    if (message.severity == plans::PlanSeverity::Note || !isLeftOut(message)) continue;
    warnings.push_back({std::string(file), plans::planMessageText(file, message),
                        message.leftOutLowerHz, message.leftOutUpperHz});
  }
  return warnings;
}

namespace {

PlanSelection selectPlansFor(std::span<const std::string> choices, const std::string& folder,
                             MessageChoice said) {
  PlanSelection selection;
  if (choices.empty()) {
    selection.plans = plans::allPlans();
    const PlanFolderFiles files = planFolderFiles(folder);
    selection.messages = files.messages;
    for (const std::string& file : files.files) addPlanFile(selection, file, true, said);
    tellApartByFile(selection.plans);
    return selection;
  }
  std::optional<PlanFolderFiles> folderFiles;  // listed once, when a choice needs them
  for (const std::string& choice : choices) {
    const std::vector<const plans::Plan*> named = plansNamed(choice);
    if (!named.empty()) {
      for (const plans::Plan* plan : named) selection.plans.push_back(*plan);
      continue;
    }
    std::vector<std::string> files;
    if (!exists(choice)) {
      if (!folderFiles) folderFiles = planFolderFiles(folder);
      files = folderFilesNamed(*folderFiles, choice);
    }
    if (files.empty()) files.push_back(choice);
    for (const std::string& file : files) {
      if (!addPlanFile(selection, file, false, said)) selection.refused = true;
    }
  }
  tellApartByFile(selection.plans);
  return selection;
}

}  // namespace

PlanSelection selectPlans(std::span<const std::string> choices, const std::string& folder,
                          std::span<const Hertz> asked, const BandsWanted& wanted) {
  return selectPlansFor(choices, folder, {MessagesFor::Answers, asked, wanted});
}

PlanSelection selectPlansToFollow(std::span<const std::string> choices, const std::string& folder) {
  const BandsWanted every;
  return selectPlansFor(choices, folder, {MessagesFor::Following, {}, every});
}

}  // namespace tavrimon
